#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/PictureSettings.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_DEFINE_TYPE(MotionBlur, "MotionBlur", Behaviour)
void MotionBlur::Describe(TypeBuilder<MotionBlur>& t) { t.Field("blurAmount", &MotionBlur::blurAmount); }

// [SECTION] backend state ---------------------------------------------------------------------------------------

namespace {

SDL_Color ToSdl(const Color& aColor) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(aColor.r), byte(aColor.g), byte(aColor.b), byte(aColor.a)};
}

// Every picture the renderer holds (screen, textures, targets) is in the one format SDL 2.26's software blitters
// have fast paths for; with any other, each scaled or tinted draw takes its generic per-pixel blitter.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// One uploaded texture and, when a flash needed it, its white silhouette.
struct GpuTexture {
  SDL_Texture* texture = nullptr;
  SDL_Texture* silhouette = nullptr;
  uint64_t version = 0;
  uint64_t silhouetteVersion = 0;
  uint64_t lastUsedFrame = 0;
  bool opaque = false;  // no alpha below 255: drawn without blending when untinted in alpha
  // The texture's own pixels are gone (it is not readable): this copy stays as long as the texture lives, with
  // the alpha a silhouette needs (none when opaque).
  bool sole = false;
  bool fromRuns = false;  // expanded from the texture's upload form, which stays with the texture
  std::vector<uint8_t> alpha;
  // Headless, of a texture with clear pixels: where each row's other pixels lie, so blends skip the rest.
  std::vector<softblit::RowSpan> spans;
};

}  // namespace

struct RenderSystem::Impl {
  RenderSettings settings;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless: the picture itself
  SDL_Texture* frame = nullptr;    // windowed: the picture, copied letterboxed to the window
  SDL_Texture* history = nullptr;  // motion blur: the previous picture, kept while a camera blurs
  bool historyValid = false;
  bool blurred = false;  // a camera blurred in the frame being drawn
  bool videoStarted = false;
  // Keyed by the texture's instance id, which is never reused; entries unused for a while are released.
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, SDL_Texture*> targets;  // render textures' off-screen targets
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<uint32_t> block;  // a few converted rows on their way to a texture
  std::vector<SDL_Vertex> prepared;  // a camera's screen vertices, item after item
  uint64_t frame_ = 0;
  int targetHeight = 0;  // height of what is drawn now (screen or render texture), to turn y upwards into SDL's
  // Windowed: where the picture goes in the window's output, and output pixels per window coordinate (above 1 on
  // a high-density display). Worked out only while the window itself is the render target.
  Letterbox letterbox;
  Vector2 outputPerWindow{1.0f, 1.0f};
  Texture2D white{1, 1};

  Impl() {
    white.SetPixel(0, 0, Color::white());
    Texture2D::AddFreedListener(this, [this](uint64_t aId) { Release(aId); });
  }

  // Textures whose pictures were freed, or whose copies went idle, kept for new pictures of the same size to take
  // rather than fresh ones (most of what making a large texture costs is the operating system handing over new
  // memory, ~9 ms for a full-screen one): those of this frame and the last all, so that a scene's pictures, which
  // go once the next scene is built, pass to that scene's first pictures; older ones for up to two seconds, one
  // screen's worth of them, so that a set that follows another through a fade to black takes its backdrop's.
  struct Spare {
    SDL_Texture* texture;
    int width, height;
    uint64_t frame;
    int64_t bytes() const { return int64_t{4} * width * height; }
  };
  std::vector<Spare> spares;
  static constexpr uint64_t kSpareFrames = 120;

  void KeepSpare(SDL_Texture* aTexture) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(aTexture, nullptr, nullptr, &w, &h) == 0) {
      spares.push_back({aTexture, w, h, frame_});
    } else {
      SDL_DestroyTexture(aTexture);
    }
  }
  std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now();
  bool sceneLoaded = false;  // during this frame

  void Release(uint64_t aTextureId) {
    const auto found = textures.find(aTextureId);
    if (found == textures.end()) return;
    if (SDL_Texture* texture = found->second.texture) KeepSpare(texture);
    if (found->second.silhouette) SDL_DestroyTexture(found->second.silhouette);
    textures.erase(found);
  }

  // The texture of another picture held in runs, of that size, that this frame has not drawn (yet): the picture
  // that takes it is most often the one shown in its place (the next page's backdrop), and the one it came from
  // is expanded again from its runs if it is drawn after all. Null when there is none.
  SDL_Texture* TakeIdleCopy(int aWidth, int aHeight, uint64_t aFor) {
    for (auto it = textures.begin(); it != textures.end(); ++it) {
      GpuTexture& idle = it->second;
      if (it->first == aFor || !idle.fromRuns || idle.lastUsedFrame >= frame_ || idle.texture == nullptr) continue;
      int w = 0, h = 0;
      if (SDL_QueryTexture(idle.texture, nullptr, nullptr, &w, &h) != 0 || w != aWidth || h != aHeight) continue;
      SDL_Texture* texture = idle.texture;
      if (idle.silhouette) SDL_DestroyTexture(idle.silhouette);
      textures.erase(it);
      return texture;
    }
    return nullptr;
  }

  // A spare texture of that size, or null.
  SDL_Texture* TakeSpare(int aWidth, int aHeight) {
    const auto found = std::find_if(spares.begin(), spares.end(), [&](const Spare& aSpare) {
      return aSpare.width == aWidth && aSpare.height == aHeight;
    });
    if (found == spares.end()) return nullptr;
    SDL_Texture* texture = found->texture;
    spares.erase(found);
    return texture;
  }

  // Uploads the pictures of the active world renderers, in creation order, then those of the overlay, that are
  // not up to date; within a budget, each only if the frame's time so far plus what it should cost (by its size)
  // fits in it.
  void UploadShown(double aBudgetMs, OverlayRenderer* aOverlay) {
    std::vector<std::shared_ptr<Texture2D>> shown;
    for (Renderer* renderer : Registry<Renderer>::members()) {
      if (renderer->IsDestroyed() || !renderer->gameObject() || !renderer->isActiveAndEnabled()) continue;
      RenderQuad quad;
      if (renderer->GetQuad(quad) && quad.texture) shown.push_back(std::move(quad.texture));
    }
    if (aOverlay)
      aOverlay->ForEachPicture([&](const std::shared_ptr<Texture2D>& aPicture) { shown.push_back(aPicture); });
    // Milliseconds per megabyte: into a fresh texture (mostly new memory), into a spare one.
    constexpr double kFreshMsPerMb = 0.6, kSpareMsPerMb = 0.25;
    for (const std::shared_ptr<Texture2D>& picture : shown) {
      Texture2D& texture = *picture;
      if (texture.isReadable()) continue;
      const auto found = textures.find(texture.GetInstanceID());
      if (found != textures.end() && found->second.texture && found->second.version == texture.version()) continue;
      const bool spare = std::any_of(spares.begin(), spares.end(), [&](const Spare& aSpare) {
        return aSpare.width == texture.width() && aSpare.height == texture.height();
      });
      const double megabytes = 4.0 * texture.width() * texture.height() / (1 << 20);
      const double spent =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
      if (spent + megabytes * (spare ? kSpareMsPerMb : kFreshMsPerMb) > aBudgetMs) continue;  // a smaller may fit
      Upload(texture, false);
    }
  }

  void DropOldSpares() {
    // Newest first: the older ones go when the screen's worth is full.
    std::stable_sort(spares.begin(), spares.end(), [](const Spare& a, const Spare& b) { return a.frame > b.frame; });
    const int64_t screen = int64_t{4} * settings.width * settings.height;
    int64_t kept = 0;
    std::erase_if(spares, [&](const Spare& aSpare) {
      if (aSpare.frame + 1 >= frame_) return false;
      kept += aSpare.bytes();
      if (frame_ - aSpare.frame <= kSpareFrames && kept <= screen) return false;
      SDL_DestroyTexture(aSpare.texture);
      return true;
    });
  }

  ~Impl() {
    Texture2D::RemoveFreedListener(this);
    for (auto& [id, gpu] : textures) {
      if (gpu.texture) SDL_DestroyTexture(gpu.texture);
      if (gpu.silhouette) SDL_DestroyTexture(gpu.silhouette);
    }
    for (auto& [id, target] : targets) SDL_DestroyTexture(target);
    for (const Spare& spare : spares) SDL_DestroyTexture(spare.texture);
    if (history) SDL_DestroyTexture(history);
    if (frame) SDL_DestroyTexture(frame);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool OpenHeadless() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, kPixelFormat);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
      Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  bool OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warning(std::string("no display, rendering headless: ") + SDL_GetError());
      return false;
    }
    videoStarted = true;
    const SDL_Rect place = WindowPlace();
    window = SDL_CreateWindow(settings.windowTitle.c_str(), place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    // Without a GPU, SDL's software renderer still draws into the window.
    if (renderer == nullptr && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    frame = renderer ? SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, settings.width,
                                         settings.height)
                     : nullptr;
    if (frame == nullptr) {
      Log::Warning(std::string("cannot open a window, rendering headless: ") + SDL_GetError());
      if (renderer) SDL_DestroyRenderer(renderer);
      if (window) SDL_DestroyWindow(window);
      renderer = nullptr;
      window = nullptr;
      return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    // Smooth scaling of the picture into the window.
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    return true;
  }

  // The window's first place: the size asked for, centred on the display; or else the largest size of the
  // picture's shape inside nine tenths of the display's usable area (without panels and docks), centred there.
  SDL_Rect WindowPlace() const {
    if (settings.windowWidth > 0 && settings.windowHeight > 0) {
      return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.windowWidth,
              settings.windowHeight};
    }
    SDL_Rect usable{0, 0, settings.width, settings.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
      return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.width,
              settings.height};
    }
    constexpr double kShare = 0.9;
    const Letterbox fit = Letterbox::Fit(settings.width, settings.height, static_cast<int>(usable.w * kShare),
                                         static_cast<int>(usable.h * kShare));
    return {usable.x + (usable.w - fit.width) / 2, usable.y + (usable.h - fit.height) / 2, std::max(fit.width, 1),
            std::max(fit.height, 1)};
  }

  // Asks the window's output size, which SDL reports only while no texture is the target (with one, it reports
  // that texture's size).
  void UpdateLetterbox() {
    int outW = 0, outH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_GetWindowSize(window, &windowW, &windowH);
    letterbox = Letterbox::Fit(settings.width, settings.height, outW, outH);
    outputPerWindow = {windowW > 0 ? static_cast<float>(outW) / windowW : 1.0f,
                       windowH > 0 ? static_cast<float>(outH) / windowH : 1.0f};
  }

  // The picture's own drawing target: the surface (headless) or the frame texture.
  void TargetScreen() {
    SDL_SetRenderTarget(renderer, frame);
    targetHeight = settings.height;
  }

  // The current target's pixels, RGBA8 unless another format is asked for.
  std::vector<uint8_t> ReadTarget(int aWidth, int aHeight, Uint32 aFormat = SDL_PIXELFORMAT_RGBA32) {
    std::vector<uint8_t> pixels(static_cast<size_t>(aWidth) * aHeight * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, aFormat, pixels.data(), aWidth * 4) != 0) {
      Log::Error(std::string("cannot read the rendered picture: ") + SDL_GetError());
    }
    return pixels;
  }

  // Converts rows [aTop, aTop + aCount) of RGBA8 pixels, a block at a time, into the texture; returns the AND of
  // their alpha bytes and copies those into aAlpha (one byte a pixel, the whole picture) when given.
  uint8_t UpdateRows(SDL_Texture* aHandle, const uint8_t* aRgba, int aWidth, int aTop, int aCount, uint8_t* aAlpha) {
    constexpr int kBlockPixels = 1 << 16;
    const int blockRows = std::max(1, kBlockPixels / aWidth);
    block.resize(static_cast<size_t>(blockRows) * aWidth);
    uint8_t allAlpha = 255;
    for (int y = aTop; y < aTop + aCount; y += blockRows) {
      const int rows = std::min(blockRows, aTop + aCount - y);
      const size_t first = static_cast<size_t>(y) * aWidth;
      allAlpha &= softblit::ToArgb(aRgba + first * 4, block.data(), static_cast<size_t>(rows) * aWidth,
                                   aAlpha ? aAlpha + first : nullptr);
      const SDL_Rect rect{0, y, aWidth, rows};
      SDL_UpdateTexture(aHandle, &rect, block.data(), aWidth * 4);
    }
    return allAlpha;
  }

  // Expands a picture held in runs into the texture: in place when SDL lends its pixels (a streaming texture),
  // else a block of rows at a time.
  void ExpandRuns(SDL_Texture* aHandle, const PixelRuns& aRuns) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(aHandle, nullptr, &pixels, &pitch) == 0) {
      aRuns.Expand(0, aRuns.height(), static_cast<uint8_t*>(pixels), static_cast<size_t>(pitch));
      SDL_UnlockTexture(aHandle);
      return;
    }
    const int w = aRuns.width();
    constexpr int kBlockPixels = 1 << 16;
    const int blockRows = std::max(1, kBlockPixels / w);
    block.resize(static_cast<size_t>(blockRows) * w);
    for (int y = 0; y < aRuns.height(); y += blockRows) {
      const int rows = std::min(blockRows, aRuns.height() - y);
      aRuns.Expand(y, rows, reinterpret_cast<uint8_t*>(block.data()), static_cast<size_t>(w) * 4);
      const SDL_Rect rect{0, y, w, rows};
      SDL_UpdateTexture(aHandle, &rect, block.data(), w * 4);
    }
  }

  GpuTexture* Upload(Texture2D& aTexture, bool aSilhouette) {
    GpuTexture& gpu = textures[aTexture.GetInstanceID()];
    gpu.lastUsedFrame = frame_;
    const int w = aTexture.width(), h = aTexture.height();
    auto fresh = [&](SDL_Texture*& aHandle, SDL_BlendMode aMode) {
      int tw = 0, th = 0;
      if (aHandle && SDL_QueryTexture(aHandle, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
      if (aHandle) SDL_DestroyTexture(aHandle);
      // Headless, streaming textures let the own copies below read SDL's pixels in place.
      aHandle = TakeSpare(w, h);
      if (aHandle == nullptr && aMode == SDL_BLENDMODE_BLEND && aTexture.uploadForm()) {
        aHandle = TakeIdleCopy(w, h, aTexture.GetInstanceID());
      }
      if (aHandle == nullptr) {
        aHandle = SDL_CreateTexture(renderer, kPixelFormat,
                                    surface ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
      }
      if (aHandle == nullptr) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return false;
      }
      SDL_SetTextureBlendMode(aHandle, aMode);
      return true;
    };
    const uint8_t* pixels = aTexture.pixelsForUpload();
    const Texture2D::UploadForm* form = aTexture.uploadForm();
    if (form && (gpu.version != aTexture.version() || gpu.texture == nullptr)) {
      // The texture keeps its runs, so this copy is one that may go while the picture is not drawn.
      if (!fresh(gpu.texture, SDL_BLENDMODE_BLEND)) return nullptr;
      ExpandRuns(gpu.texture, form->argb);
      gpu.opaque = form->opaque;
      gpu.spans = surface ? form->spans : std::vector<softblit::RowSpan>{};
      std::vector<uint8_t>().swap(gpu.alpha);
      gpu.version = aTexture.version();
      gpu.sole = false;
      gpu.fromRuns = true;
    } else if (!form && (gpu.version != aTexture.version() || gpu.texture == nullptr)) {
      if (pixels == nullptr) {
        // Only a renderer of an earlier run can have taken them.
        Log::Error("texture '" + aTexture.name + "' cannot be drawn: its pixels went to another renderer");
        textures.erase(aTexture.GetInstanceID());
        return nullptr;
      }
      // Holding the version before a change of a few rows, only those rows go up again.
      const SDL_Texture* before = gpu.texture;
      if (!fresh(gpu.texture, SDL_BLENDMODE_BLEND)) return nullptr;
      const bool sole = !aTexture.isReadable();
      if (before == gpu.texture && gpu.version + 1 == aTexture.version()) {
        if (aTexture.appliedRowCount() > 0) {
          gpu.opaque = (UpdateRows(gpu.texture, pixels, w, aTexture.appliedTopRow(), aTexture.appliedRowCount(),
                                   nullptr) == 255) &&
                       gpu.opaque;
          if (!gpu.spans.empty()) {
            softblit::FindSpans(pixels + static_cast<size_t>(aTexture.appliedTopRow()) * w * 4, w,
                                aTexture.appliedRowCount(), gpu.spans.data() + aTexture.appliedTopRow());
          }
        }
      } else {
        gpu.alpha.assign(sole ? static_cast<size_t>(w) * h : 0, 0);
        gpu.opaque = UpdateRows(gpu.texture, pixels, w, 0, h, sole ? gpu.alpha.data() : nullptr) == 255;
        if (gpu.opaque) std::vector<uint8_t>().swap(gpu.alpha);
        gpu.spans.assign(surface && !gpu.opaque ? static_cast<size_t>(h) : 0, {});
        if (!gpu.spans.empty()) softblit::FindSpans(pixels, w, h, gpu.spans.data());
      }
      gpu.version = aTexture.version();
      gpu.sole = sole;
      gpu.fromRuns = false;
      aTexture.ReleasePixelsIfNotReadable();
      pixels = nullptr;
    }
    if (aSilhouette && (gpu.silhouetteVersion != aTexture.version() || gpu.silhouette == nullptr)) {
      if (!fresh(gpu.silhouette, SDL_BLENDMODE_ADD)) return nullptr;
      // White in the texture's own alpha.
      std::vector<uint32_t> white(static_cast<size_t>(w) * h, 0xffffffffu);
      const uint8_t* rgba = aTexture.pixelsForUpload();
      if (rgba) {
        for (size_t i = 0; i < white.size(); ++i) white[i] = uint32_t{rgba[4 * i + 3]} << 24 | 0xffffffu;
      } else if (form) {
        form->argb.Expand(0, h, reinterpret_cast<uint8_t*>(white.data()), static_cast<size_t>(w) * 4);
        for (uint32_t& texel : white) texel |= 0xffffffu;
      } else if (!gpu.alpha.empty()) {
        for (size_t i = 0; i < white.size(); ++i) white[i] = uint32_t{gpu.alpha[i]} << 24 | 0xffffffu;
      }
      SDL_UpdateTexture(gpu.silhouette, nullptr, white.data(), w * 4);
      gpu.silhouetteVersion = aTexture.version();
    }
    return &gpu;
  }

  // Triangles of a grid of (aCells + 1)² vertices, row by row.
  void GridIndices(int aCells) {
    indices.clear();
    for (int row = 0; row < aCells; ++row) {
      for (int col = 0; col < aCells; ++col) {
        const int a = row * (aCells + 1) + col, b = a + 1, c = a + aCells + 2, d = a + aCells + 1;
        indices.insert(indices.end(), {a, b, c, a, c, d});
      }
    }
  }

  // Draws the prepared vertices: the texture tinted by the colour, then white over it by the flash amount.
  // Together: lerp(texel × tint, white, flash), so the flash keeps the sprite's outline.
  // aDepths, for a quad of a camera, are its corners' distances from the eye (bottom-left, bottom-right, top-right,
  // top-left).
  void Submit(Texture2D* aTexture, const Color& aColor, float aFlash, const float* aDepths = nullptr) {
    // Flat colours are rectangle fills when upright, else triangles of a white texel, so that every quad takes
    // the same path.
    const bool flat = aTexture == nullptr;
    if (flat) aTexture = &white;
    // Blending at alpha 0 leaves every pixel as it was (a faded-out curtain over the whole screen would still
    // cost a full-screen pass); the texture is still uploaded, so that it is ready when it fades in.
    if (ToSdl(aColor).a == 0) {
      Upload(*aTexture, false);
      return;
    }
    GpuTexture* gpu = Upload(*aTexture, aFlash > 0.0f);
    if (gpu == nullptr) return;
    const float keep = 1.0f - aFlash;
    const SDL_Color color = ToSdl({aColor.r * keep, aColor.g * keep, aColor.b * keep, aColor.a});
    // Blending an opaque texel at full alpha gives the texel itself: the copy without blending is the same
    // picture at a fraction of the cost.
    const bool solid = gpu->opaque && color.a == 255;
    if (solid && color.r == 0 && color.g == 0 && color.b == 0) {
      // Tinted all the way to black (the end of a fade): a black fill is the same and cheaper still.
      Draw(gpu->texture, *aTexture, color, true, SDL_BLENDMODE_NONE, nullptr, aDepths);
    } else {
      Draw(gpu->texture, *aTexture, color, flat, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
           gpu->spans.empty() ? nullptr : gpu->spans.data(), aDepths);
    }
    if (aFlash > 0.0f) Draw(gpu->silhouette, *aTexture, ToSdl({1, 1, 1, aColor.a * aFlash}), flat, SDL_BLENDMODE_ADD);
  }

  // The whole-pixel rectangle of an upright one-cell quad (vertices in grid order: bottom row first), as Draw
  // copies it; none for a quad at a slant.
  static std::optional<SDL_Rect> UprightRect(const SDL_Vertex* aQuad) {
    const SDL_Vertex &bl = aQuad[0], &br = aQuad[1], &tl = aQuad[2], &tr = aQuad[3];
    // Projection leaves rounding noise far below a pixel; a thousandth of one still counts as upright.
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const bool upright = same(bl.position.y, br.position.y) && same(tl.position.y, tr.position.y) &&
                         same(bl.position.x, tl.position.x) && same(br.position.x, tr.position.x) &&
                         same(bl.tex_coord.y, br.tex_coord.y) && same(tl.tex_coord.y, tr.tex_coord.y) &&
                         same(bl.tex_coord.x, tl.tex_coord.x) && same(br.tex_coord.x, tr.tex_coord.x);
    if (!upright) return std::nullopt;
    // Whole pixels: a sprite drawn at its own size is then a straight copy, which SDL does many times faster
    // than a scaled one.
    const int x0 = static_cast<int>(std::lround(std::min(bl.position.x, br.position.x)));
    const int x1 = static_cast<int>(std::lround(std::max(bl.position.x, br.position.x)));
    const int y0 = static_cast<int>(std::lround(std::min(bl.position.y, tl.position.y)));
    const int y1 = static_cast<int>(std::lround(std::max(bl.position.y, tl.position.y)));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // An upright quad is one texture copy (exact and fast on every backend); anything else goes as triangles, or,
  // headless and with its corners' depths known, through our own quad rasteriser.
  // aFill draws the quad's colour without the texture.
  // aSpans, when known, tell where each row of the texture has pixels that are not clear.
  void Draw(SDL_Texture* aTexture, const Texture2D& aSource, const SDL_Color& aColor, bool aFill, SDL_BlendMode aMode,
            const softblit::RowSpan* aSpans = nullptr, const float* aDepths = nullptr) {
    if (vertices.size() == 4) {
      // Grid order: bottom row first.
      const SDL_Vertex &bl = vertices[0], &br = vertices[1], &tl = vertices[2];
      if (const std::optional<SDL_Rect> rect = UprightRect(vertices.data())) {
        const float w = static_cast<float>(aSource.width()), h = static_cast<float>(aSource.height());
        const float u0 = std::min(bl.tex_coord.x, br.tex_coord.x), u1 = std::max(bl.tex_coord.x, br.tex_coord.x);
        const float v0 = std::min(bl.tex_coord.y, tl.tex_coord.y), v1 = std::max(bl.tex_coord.y, tl.tex_coord.y);
        const SDL_Rect source{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
                              static_cast<int>(std::lround((u1 - u0) * w)), static_cast<int>(std::lround((v1 - v0) * h))};
        const SDL_Rect dest = *rect;
        if (aFill) {
          if (FillOnSurface(dest, aColor, aMode)) return;
          SDL_SetRenderDrawBlendMode(renderer, aMode);
          SDL_SetRenderDrawColor(renderer, aColor.r, aColor.g, aColor.b, aColor.a);
          SDL_RenderFillRect(renderer, &dest);
          return;
        }
        // Mirrored when the texture runs against the screen: u falling to the right, v falling downwards.
        const bool mirrorX = (br.tex_coord.x - bl.tex_coord.x) * (br.position.x - bl.position.x) < 0;
        const bool mirrorY = (bl.tex_coord.y - tl.tex_coord.y) * (bl.position.y - tl.position.y) < 0;
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0 && CopyOnSurface(aTexture, source, dest, aColor, aMode, aSpans)) return;
        SDL_SetTextureBlendMode(aTexture, aMode);
        SDL_SetTextureColorMod(aTexture, aColor.r, aColor.g, aColor.b);
        SDL_SetTextureAlphaMod(aTexture, aColor.a);
        // The plain copy is the software renderer's fast path; the mirrored one goes through a rotation step.
        if (flip == 0) {
          SDL_RenderCopy(renderer, aTexture, &source, &dest);
        } else {
          SDL_RenderCopyEx(renderer, aTexture, &source, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
      }
    }
    if (aDepths && QuadOnSurface(aTexture, aColor, aMode, aDepths)) return;
    SDL_SetTextureBlendMode(aTexture, aMode);
    SDL_SetTextureColorMod(aTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(aTexture, 255);
    SetColor(aColor);
    SDL_RenderGeometry(renderer, aTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }

  // Headless, the tinted, faded and scaled copies that SDL would send down its generic per-pixel blitter are
  // drawn by our own, which gives the same pixels several times faster. False when SDL should draw it.
  bool CopyOnSurface(SDL_Texture* aTexture, const SDL_Rect& aSource, const SDL_Rect& aDest, const SDL_Color& aColor,
                     SDL_BlendMode aMode, const softblit::RowSpan* aSpans) {
    if (surface == nullptr || SDL_GetRenderTarget(renderer) != nullptr) return false;
    if (aMode != SDL_BLENDMODE_NONE && aMode != SDL_BLENDMODE_BLEND) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    const softblit::Copy copy{{aSource.x, aSource.y, aSource.w, aSource.h}, {aDest.x, aDest.y, aDest.w, aDest.h},
                              {clip.x, clip.y, clip.w, clip.h}, aColor.r, aColor.g, aColor.b, aColor.a,
                              aMode == SDL_BLENDMODE_BLEND};
    const softblit::Target target{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
    int w = 0, h = 0;
    if (!softblit::Handles(copy, target) || SDL_QueryTexture(aTexture, nullptr, nullptr, &w, &h) != 0) return false;
    if (aSource.x < 0 || aSource.y < 0 || aSource.x + aSource.w > w || aSource.y + aSource.h > h) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(aTexture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer);  // what SDL has queued lands on the surface first
    softblit::Draw({static_cast<const uint8_t*>(pixels), w, h, pitch, aSpans}, target, copy);
    SDL_UnlockTexture(aTexture);
    return true;
  }

  // Headless, a see-through colour over a rectangle (a fade over the whole screen) is blended by our own fill,
  // four pixels at a time where SDL's goes one by one. False when SDL should draw it.
  bool FillOnSurface(const SDL_Rect& aRect, const SDL_Color& aColor, SDL_BlendMode aMode) {
    if (surface == nullptr || SDL_GetRenderTarget(renderer) != nullptr || aMode != SDL_BLENDMODE_BLEND) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderFlush(renderer);  // what SDL has queued lands on the surface first
    const softblit::Target target{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
    softblit::Fill(target, {aRect.x, aRect.y, aRect.w, aRect.h}, {clip.x, clip.y, clip.w, clip.h}, aColor.r, aColor.g,
                   aColor.b, aColor.a);
    return true;
  }

  // Headless, a camera's quad at a slant is drawn by our own rasteriser, exact in perspective, instead of SDL's
  // triangles with their generic per-pixel blending. The vertices are a grid of the quad; its corners and
  // aDepths (in the quad's corner order) are what it takes. False when SDL should draw it.
  bool QuadOnSurface(SDL_Texture* aTexture, const SDL_Color& aColor, SDL_BlendMode aMode, const float* aDepths) {
    if (surface == nullptr || SDL_GetRenderTarget(renderer) != nullptr) return false;
    if (aMode != SDL_BLENDMODE_NONE && aMode != SDL_BLENDMODE_BLEND) return false;
    const auto side = static_cast<size_t>(std::lround(std::sqrt(static_cast<double>(vertices.size()))));
    if (side < 2 || side * side != vertices.size()) return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(aTexture, nullptr, nullptr, &w, &h) != 0) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    softblit::Quad quad{{}, {clip.x, clip.y, clip.w, clip.h}, aColor.r, aColor.g, aColor.b, aColor.a,
                        aMode == SDL_BLENDMODE_BLEND};
    // The grid's corners, bottom row first: bottom-left, bottom-right, top-right, top-left.
    const size_t gridCorners[4] = {0, side - 1, side * side - 1, side * (side - 1)};
    for (int i = 0; i < 4; ++i) {
      const SDL_Vertex& v = vertices[gridCorners[i]];
      quad.corners[i] = {v.position.x, v.position.y, aDepths[i], v.tex_coord.x * w, v.tex_coord.y * h};
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(aTexture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer);  // what SDL has queued lands on the surface first
    const softblit::Target target{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
    softblit::DrawQuad({static_cast<const uint8_t*>(pixels), w, h, pitch}, target, quad);
    SDL_UnlockTexture(aTexture);
    return true;
  }

  void SetColor(const SDL_Color& aColor) {
    for (SDL_Vertex& v : vertices) v.color = aColor;
  }

  // A quad given in screen pixels (y upwards).
  void DrawScreenQuad(Texture2D* aTexture, const Vector2 (&aCorners)[4], const Vector2 (&aUv)[4],
                      const Color& aColor, float aFlash) {
    // As a one-cell grid: bottom-left, bottom-right, top-left, top-right.
    static constexpr int kGridOrder[4] = {0, 1, 3, 2};
    vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
      const int corner = kGridOrder[i];
      vertices[i].position = {aCorners[corner].x, static_cast<float>(targetHeight) - aCorners[corner].y};
      vertices[i].tex_coord = {aUv[corner].x, aUv[corner].y};
    }
    GridIndices(1);
    Submit(aTexture, aColor, aFlash);
  }

  void DrawCamera(Camera& aCamera);
  void ApplyMotionBlur(const MotionBlur& aBlur, int aWidth, int aHeight);
};

// [SECTION] cameras ---------------------------------------------------------------------------------------------

namespace {

struct DrawItem {
  Renderer* renderer;
  RenderQuad quad;
  Matrix4 toView;  // the quad's local space to camera space
  float distance;
};

}  // namespace

// Whether the rectangles together cover the whole aWidth × aHeight picture as side-by-side strips: those that
// span its height covering its width, or those that span its width covering its height. (Full-screen layers and
// the tiles of scrolling ones do.)
bool Covers(const std::vector<SDL_Rect>& aRects, int aWidth, int aHeight) {
  auto strips = [&](bool aAcross) {
    std::vector<std::pair<int, int>> ranges;
    for (const SDL_Rect& r : aRects) {
      if (aAcross && r.x <= 0 && r.x + r.w >= aWidth) ranges.emplace_back(r.y, r.y + r.h);
      if (!aAcross && r.y <= 0 && r.y + r.h >= aHeight) ranges.emplace_back(r.x, r.x + r.w);
    }
    std::sort(ranges.begin(), ranges.end());
    int reach = 0;
    for (const auto& [from, to] : ranges) {
      if (from > reach) return false;
      reach = std::max(reach, to);
    }
    return reach >= (aAcross ? aHeight : aWidth);
  };
  return strips(false) || strips(true);
}

void RenderSystem::Impl::DrawCamera(Camera& aCamera) {
  const int w = aCamera.pixelWidth(), h = aCamera.pixelHeight();
  targetHeight = h;

  const Matrix4 toCamera = aCamera.worldToCameraMatrix();
  std::vector<DrawItem> items;
  for (Renderer* renderer : Registry<Renderer>::members()) {
    if (renderer->IsDestroyed() || !renderer->gameObject() || !renderer->isActiveAndEnabled()) continue;
    DrawItem item{renderer, {}, {}, 0};
    if (!renderer->GetQuad(item.quad)) continue;
    item.toView = toCamera * renderer->transform()->localToWorldMatrix();
    item.distance = item.toView[3].z;
    items.push_back(std::move(item));
  }
  // Back to front: sorting order first, then the farther first; ties keep creation order.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });

  // Each item's screen vertices, one run after another in `prepared`.
  struct Placed {
    DrawItem* item;
    size_t first;
    int cells;
    float depths[4];  // of the quad's corners, from the eye (all 1 in an orthographic view)
  };
  std::vector<Placed> placed;
  prepared.clear();
  const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  for (DrawItem& item : items) {
    Vector3 view[4];
    bool inRange = true;
    for (int i = 0; i < 4; ++i) {
      view[i] = Vector3(item.toView * Vector4(item.quad.corners[i], 1.0f));
      if (view[i].z < aCamera.nearClipPlane || view[i].z > aCamera.farClipPlane) inRange = false;
    }
    if (!inRange) continue;
    // SDL interpolates texture coordinates linearly on screen: a quad seen at a slant is cut into a grid so
    // that the error stays small.
    float zMin = view[0].z, zMax = view[0].z;
    for (const Vector3& v : view) {
      zMin = std::min(zMin, v.z);
      zMax = std::max(zMax, v.z);
    }
    const int cells = (!aCamera.orthographic && zMax - zMin > 0.01f * zMin) ? 8 : 1;
    vertices.resize(static_cast<size_t>(cells + 1) * (cells + 1));
    Vector2 lo(1e30f), hi(-1e30f);
    for (int row = 0; row <= cells; ++row) {
      const float t = static_cast<float>(row) / cells;
      for (int col = 0; col <= cells; ++col) {
        const float s = static_cast<float>(col) / cells;
        const Vector3 bottom = glm::mix(item.quad.corners[0], item.quad.corners[1], s);
        const Vector3 top = glm::mix(item.quad.corners[3], item.quad.corners[2], s);
        const Vector3 local = glm::mix(bottom, top, t);
        const Vector2 uv = glm::mix(glm::mix(item.quad.uv[0], item.quad.uv[1], s),
                                    glm::mix(item.quad.uv[3], item.quad.uv[2], s), t);
        const Vector3 p = aCamera.CameraToScreenPoint(Vector3(item.toView * Vector4(local, 1.0f)));
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
        SDL_Vertex& v = vertices[static_cast<size_t>(row) * (cells + 1) + col];
        v.position = {p.x, static_cast<float>(h) - p.y};
        v.tex_coord = {uv.x, uv.y};
      }
    }
    if (!screen.Overlaps(Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) continue;
    item.renderer->MarkVisible(frame_);
    placed.push_back({&item, prepared.size(), cells, {}});
    for (int i = 0; i < 4; ++i) placed.back().depths[i] = aCamera.orthographic ? 1.0f : view[i].z;
    prepared.insert(prepared.end(), vertices.begin(), vertices.end());
  }

  // Opaque layers that together cover the picture hide the clear and everything drawn before them: drawing
  // starts at the last such set (scanning from the front).
  size_t start = 0;
  bool covered = false;
  std::vector<SDL_Rect> solid;
  for (size_t i = placed.size(); i-- > 0;) {
    const Placed& p = placed[i];
    const RenderQuad& quad = p.item->quad;
    if (p.cells != 1 || !quad.texture || quad.flash > 0.0f || ToSdl(quad.color).a != 255) continue;
    const auto gpu = textures.find(quad.texture->GetInstanceID());
    if (gpu == textures.end() || !gpu->second.opaque || gpu->second.version != quad.texture->version()) continue;
    std::optional<SDL_Rect> rect = UprightRect(&prepared[p.first]);
    if (!rect) continue;
    solid.push_back(*rect);
    if (Covers(solid, w, h)) {
      start = i;
      covered = true;
      break;
    }
  }
  if (!covered &&
      (aCamera.clearFlags == CameraClearFlags::SolidColor || aCamera.clearFlags == CameraClearFlags::Skybox)) {
    const SDL_Color c = ToSdl(aCamera.backgroundColor);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
  }
  for (size_t i = start; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const size_t count = static_cast<size_t>(p.cells + 1) * (p.cells + 1);
    vertices.assign(prepared.begin() + static_cast<std::ptrdiff_t>(p.first),
                    prepared.begin() + static_cast<std::ptrdiff_t>(p.first + count));
    GridIndices(p.cells);
    Submit(p.item->quad.texture.get(), p.item->quad.color, p.item->quad.flash, p.depths);
  }

  const auto* blur = aCamera.GetComponent<MotionBlur>();
  if (blur && blur->isActiveAndEnabled() && QualitySettings::GetQualityLevel() > 0 && !aCamera.targetTexture) {
    ApplyMotionBlur(*blur, w, h);
  } else if (!aCamera.targetTexture) {
    historyValid = false;
  }
}

void RenderSystem::Impl::ApplyMotionBlur(const MotionBlur& aBlur, int aWidth, int aHeight) {
  blurred = true;
  if (history == nullptr) {
    history = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, aWidth, aHeight);
    if (history == nullptr) return;
    SDL_SetTextureBlendMode(history, SDL_BLENDMODE_BLEND);
  }
  if (historyValid) {
    SDL_SetTextureAlphaMod(history, static_cast<Uint8>(std::lround(std::clamp(aBlur.blurAmount, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(renderer, history, nullptr, nullptr);
  }
  // The blended picture becomes the next frame's history, so older frames fade out geometrically.
  const std::vector<uint8_t> pixels = ReadTarget(aWidth, aHeight, kPixelFormat);
  SDL_UpdateTexture(history, nullptr, pixels.data(), aWidth * 4);
  historyValid = true;
}

// [SECTION] the system ------------------------------------------------------------------------------------------

RenderSystem::RenderSystem(Runtime& /*aRuntime*/) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Open(const RenderSettings& aSettings) {
  impl_ = std::make_unique<Impl>();
  impl_->settings = aSettings;
  impl_->settings.width = std::max(1, aSettings.width);
  impl_->settings.height = std::max(1, aSettings.height);
  const bool windowed = !aSettings.headless && impl_->OpenWindow();
  impl_->settings.headless = !windowed;
  if (!windowed && !impl_->OpenHeadless()) {
    impl_.reset();
    return false;
  }
  Screen::SetSize(impl_->settings.width, impl_->settings.height);
  if (windowed) impl_->UpdateLetterbox();
  impl_->TargetScreen();
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  return true;
}

bool RenderSystem::isOpen() const { return impl_ != nullptr; }
bool RenderSystem::headless() const { return !impl_ || impl_->settings.headless; }
int RenderSystem::width() const { return impl_ ? impl_->settings.width : Screen::width(); }
int RenderSystem::height() const { return impl_ ? impl_->settings.height : Screen::height(); }
SDL_Window* RenderSystem::window() const { return impl_ ? impl_->window : nullptr; }
bool RenderSystem::keepsMotionHistory() const { return impl_ && impl_->history != nullptr; }
size_t RenderSystem::spareTextureBytes() const {
  size_t bytes = 0;
  if (impl_) {
    for (const Impl::Spare& spare : impl_->spares) bytes += static_cast<size_t>(spare.bytes());
  }
  return bytes;
}

void RenderSystem::OnRender() {
  if (!impl_) return;
  Impl& impl = *impl_;
  impl.frame_ = Time::frameCount();
  const std::vector<Camera*> cameras = Camera::allCameras();
  impl.TargetScreen();
  impl.blurred = false;
  if (std::none_of(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; })) {
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
  }
  for (Camera* camera : cameras) {
    if (const auto& target = camera->targetTexture) {
      SDL_Texture*& texture = impl.targets[target->GetInstanceID()];
      if (texture == nullptr) {
        texture = SDL_CreateTexture(impl.renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, target->width(),
                                    target->height());
      }
      if (texture == nullptr || SDL_SetRenderTarget(impl.renderer, texture) != 0) {
        Log::Error(std::string("cannot render into a render texture: ") + SDL_GetError());
        continue;
      }
      impl.DrawCamera(*camera);
      target->pixels() = impl.ReadTarget(target->width(), target->height());
      impl.TargetScreen();
    } else {
      impl.DrawCamera(*camera);
    }
  }
  // A frame drawn without blurring lets the previous picture go: it is as large as the screen and belongs to the
  // scene that blurred.
  if (!impl.blurred && impl.history) {
    SDL_DestroyTexture(impl.history);
    impl.history = nullptr;
    impl.historyValid = false;
  }
  Renderer::SetRenderedFrame(impl.frame_);
  impl.targetHeight = impl.settings.height;
  if (overlay_) {
    RenderContext context(*this);
    overlay_->DrawOverlay(context);
    SDL_RenderSetClipRect(impl.renderer, nullptr);
  }
}

void RenderSystem::UploadShown() {
  if (impl_ && impl_->renderer) impl_->UploadShown(std::numeric_limits<double>::infinity(), overlay_);
}

void RenderSystem::OnInput() {
  if (impl_) impl_->frameStart = std::chrono::steady_clock::now();
}

void RenderSystem::OnSceneLoaded(Scene& /*aScene*/) {
  if (impl_) impl_->sceneLoaded = true;
}

void RenderSystem::OnFrameEnd() {
  if (!impl_) return;
  Impl& impl = *impl_;
  // A scene loaded in this frame: its first pictures go up now as far as the frame has time for, so that the
  // next frame, its first, does not carry them all.
  if (impl.sceneLoaded) {
    impl.sceneLoaded = false;
    constexpr double kLoadFrameBudgetMs = 11.0;
    impl.UploadShown(kLoadFrameBudgetMs, overlay_);
  }
  impl.DropOldSpares();
  if (impl.window) {
    SDL_SetRenderTarget(impl.renderer, nullptr);
    impl.UpdateLetterbox();
    const SDL_Rect dest{impl.letterbox.x, impl.letterbox.y, impl.letterbox.width, impl.letterbox.height};
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
    SDL_RenderCopy(impl.renderer, impl.frame, nullptr, &dest);
    SDL_RenderPresent(impl.renderer);
    impl.TargetScreen();
  }
  // Textures not drawn for a while are released (to the spares); the next draw uploads them again. A picture held in
  // runs is expanded again within a few milliseconds, so its copy goes after a few frames; others after two seconds.
  constexpr uint64_t kRunsIdleFrames = 4;
  constexpr uint64_t kIdleFrames = 120;
  // A texture whose only copy is here keeps it until the texture itself is freed.
  for (auto it = impl.textures.begin(); it != impl.textures.end();) {
    const uint64_t idle = it->second.fromRuns ? kRunsIdleFrames : kIdleFrames;
    if (!it->second.sole && impl.frame_ - it->second.lastUsedFrame > idle) {
      if (it->second.texture) impl.KeepSpare(it->second.texture);
      if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
      it = impl.textures.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<uint8_t> RenderSystem::ReadScreenPixels() {
  if (!impl_) return {};
  Impl& impl = *impl_;
  if (impl.surface) {
    std::vector<uint8_t> pixels(static_cast<size_t>(impl.surface->w) * impl.surface->h * 4);
    SDL_ConvertPixels(impl.surface->w, impl.surface->h, kPixelFormat, impl.surface->pixels, impl.surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, pixels.data(), impl.surface->w * 4);
    return pixels;
  }
  impl.TargetScreen();
  return impl.ReadTarget(impl.settings.width, impl.settings.height);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& aFile) {
  if (!impl_) {
    Log::Error("cannot save a screenshot: nothing is rendered");
    return false;
  }
  if (SDL_Surface* surface = impl_->surface) {
    // Headless, the picture is encoded from the surface itself: no full-size copy for each screenshot.
    static_assert(kPixelFormat == SDL_PIXELFORMAT_ARGB8888 && SDL_BYTEORDER == SDL_LIL_ENDIAN);
    return WritePng(aFile, static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch, true);
  }
  const std::vector<uint8_t> pixels = ReadScreenPixels();
  return WritePng(aFile, pixels.data(), width(), height(), width() * 4);
}

Letterbox RenderSystem::letterbox() const {
  if (!impl_ || !impl_->window) return {0, 0, width(), height()};
  return impl_->letterbox;
}

Vector2 RenderSystem::WindowToScreen(const Vector2& aWindowPixel) const {
  const Vector2 output = impl_ && impl_->window ? aWindowPixel * impl_->outputPerWindow : aWindowPixel;
  return letterbox().ToPicture(output, width(), height());
}

Vector2 RenderSystem::ScreenToWindow(const Vector2& aScreenPixel) const {
  const Vector2 output = letterbox().ToOutput(aScreenPixel, width(), height());
  return impl_ && impl_->window ? output / impl_->outputPerWindow : output;
}

void RenderSystem::ToggleFullscreen() {
  if (!impl_ || !impl_->window) return;
  const Uint32 flags = fullscreen() ? 0 : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(impl_->window, flags) != 0) {
    Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
  }
}

bool RenderSystem::fullscreen() const {
  return impl_ && impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderSystem::SetWindowIcon(const Texture2D& aIcon) {
  if (!impl_ || !impl_->window) return;
  // SDL copies the pixels it needs; the surface only borrows them for the call. Like a draw, this takes the
  // pixels whether or not the texture is readable.
  const uint8_t* pixels = aIcon.pixelsForUpload();
  if (pixels == nullptr) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels),
                                                         aIcon.width(), aIcon.height(), 32, aIcon.width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    Log::Warning(std::string("cannot set the window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(impl_->window, icon);
  SDL_FreeSurface(icon);
}

// [SECTION] overlay drawing -------------------------------------------------------------------------------------

int RenderContext::width() const { return system_.width(); }
int RenderContext::height() const { return system_.height(); }

void RenderContext::DrawQuad(Texture2D* aTexture, const Vector2 (&aCorners)[4], const Vector2 (&aUv)[4],
                             const Color& aColor, float aFlash) {
  system_.impl_->DrawScreenQuad(aTexture, aCorners, aUv, aColor, aFlash);
}

void RenderContext::DrawRect(Texture2D* aTexture, const Rect& aRect, const Color& aColor) {
  const Vector2 corners[4] = {{aRect.xMin(), aRect.yMin()},
                              {aRect.xMax(), aRect.yMin()},
                              {aRect.xMax(), aRect.yMax()},
                              {aRect.xMin(), aRect.yMax()}};
  static constexpr Vector2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  system_.impl_->DrawScreenQuad(aTexture, corners, kUv, aColor, 0.0f);
}

void RenderContext::SetClip(const Rect* aClip) {
  SDL_Renderer* renderer = system_.impl_->renderer;
  if (aClip == nullptr) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  const int h = system_.height();
  const SDL_Rect clip{static_cast<int>(std::floor(aClip->x)), static_cast<int>(std::floor(h - aClip->yMax())),
                      static_cast<int>(std::ceil(aClip->width)), static_cast<int>(std::ceil(aClip->height))};
  SDL_RenderSetClipRect(renderer, &clip);
}

// [SECTION] installation ----------------------------------------------------------------------------------------

RenderSystem& InstallRender(Runtime& aRuntime, const RenderSettings& aSettings) {
  RegisterRenderTypes();
  RenderSystem& system = aRuntime.System<RenderSystem>();
  if (!system.isOpen()) system.Open(aSettings);
  return system;
}

void RegisterRenderTypes() {
  static const bool registered = [] {
    (void)Renderer::StaticType();
    (void)SpriteRenderer::StaticType();
    (void)Camera::StaticType();
    (void)MotionBlur::StaticType();
    // In two steps, so that a scene's pictures can be decoded ahead on the loading thread.
    Assets::RegisterLoader<Sprite>({".png"}, &Texture2D::ReadContentFile,
                                   std::function([](const std::filesystem::path& aFile, std::any&& aRead) {
                                     return Sprite::FromTexture(aFile, Texture2D::FromRead(std::move(aRead)));
                                   }));
    Assets::RegisterLoader<Texture2D>({".png"}, &Texture2D::ReadContentFile,
                                      std::function([](const std::filesystem::path& aFile, std::any&& aRead) {
                                        auto texture = Texture2D::FromRead(std::move(aRead));
                                        if (texture) texture->SetReadable(ReadableSetting(ReadPictureSettings(aFile)));
                                        return texture;
                                      }));
    return true;
  }();
  (void)registered;
}

}  // namespace engine
