// The headless renderer's own copies give what SDL's software renderer gives for the same copy, to the bit: a
// table of tinted, faded, scaled and clipped copies, each drawn both ways over the same noisy picture, the own
// copies skipping the clear parts of the picture's rows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/SoftBlit.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Noise with every kind of alpha a picture has: clear, opaque and in between.
std::vector<uint32_t> Noise(int aWidth, int aHeight, uint32_t aSeed, bool aOpaque) {
  std::mt19937 random(aSeed);
  std::vector<uint32_t> pixels(static_cast<size_t>(aWidth) * aHeight);
  for (uint32_t& p : pixels) {
    p = random();
    if (aOpaque || (p >> 24) > 180) p |= 0xff000000u;
    if (!aOpaque && (p >> 24) < 60) p &= 0x00ffffffu;
  }
  return pixels;
}

TEST(SoftBlit, CopiesMatchSdlsSoftwareRenderer) {
  const struct Case {
    const char* name;
    softblit::Box source, dest;
    uint8_t r, g, b, a;
    bool blend;
    bool clipped;  // a clip rectangle of 40..280 × 30..170
    int tolerance = 0;
  } cases[] = {
      {"tinted, own size", {0, 0, 96, 64}, {10, 12, 96, 64}, 200, 180, 160, 255, true, false},
      {"faded, own size", {5, 7, 80, 50}, {100, 50, 80, 50}, 255, 255, 255, 128, true, false},
      {"tinted without blending", {0, 0, 96, 64}, {3, 4, 96, 64}, 90, 90, 90, 255, false, false},
      {"tinted and faded, cut by the edges", {0, 0, 96, 64}, {260, 170, 96, 64}, 10, 250, 30, 77, true, false},
      {"tinted, cut by the clip", {0, 0, 96, 64}, {20, 10, 96, 64}, 255, 128, 0, 255, true, true},
      {"scaled down, tinted", {0, 0, 96, 64}, {50, 40, 58, 39}, 200, 180, 160, 255, true, false},
      {"scaled up, faded", {10, 10, 40, 30}, {60, 60, 133, 97}, 255, 255, 255, 99, true, false},
      {"scaled, untinted blend", {0, 0, 96, 64}, {70, 20, 61, 41}, 255, 255, 255, 255, true, false},
      // SDL blends an untinted copy at its own size with a SIMD routine that rounds its own way.
      {"untinted blend, own size", {0, 0, 96, 64}, {30, 40, 96, 64}, 255, 255, 255, 255, true, false, 2},
      {"scaled, tinted without blending", {0, 0, 96, 64}, {0, 0, 307, 190}, 120, 130, 140, 255, false, false},
      {"stretched, nothing else", {3, 2, 90, 60}, {11, 9, 277, 181}, 255, 255, 255, 255, false, false},
      {"shrunk, nothing else", {0, 0, 96, 64}, {100, 80, 71, 45}, 255, 255, 255, 255, false, false},
      // Past the target's edges SDL scales the whole copy first, then copies the part on the target.
      {"stretched past every edge", {0, 0, 96, 64}, {-37, -21, 401, 247}, 255, 255, 255, 255, false, false},
      {"scaled past the edges, tinted and faded", {4, 4, 80, 50}, {-5, 150, 150, 90}, 200, 90, 255, 140, true, false},
      {"scaled past the edges and clipped", {0, 0, 96, 64}, {250, -13, 120, 80}, 60, 255, 255, 255, false, true},
      {"past the edges, untinted blend", {0, 0, 96, 64}, {-20, -30, 150, 100}, 255, 255, 255, 255, true, false, 2},
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const std::vector<uint32_t> backdrop = Noise(kWidth, kHeight, 1, true);
  std::vector<uint32_t> picture = Noise(96, 64, 2, false);
  // A clear band across the top and a clear margin on the left, so that blends skip rows and parts of rows.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (y < 10 || x < 7 + y % 5) picture[static_cast<size_t>(y) * 96 + x] &= 0x00ffffffu;
    }
  }
  std::vector<softblit::RowSpan> spans(64);
  std::vector<uint8_t> rgba(picture.size() * 4);
  for (size_t i = 0; i < picture.size(); ++i) rgba[i * 4 + 3] = static_cast<uint8_t>(picture[i] >> 24);
  softblit::FindSpans(rgba.data(), 96, 64, spans.data());
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 96, 64);
  SDL_UpdateTexture(texture, nullptr, picture.data(), 96 * 4);
  const size_t bytes = backdrop.size() * 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const softblit::Box clip = c.clipped ? softblit::Box{40, 30, 240, 140} : softblit::Box{0, 0, kWidth, kHeight};
    softblit::Copy copy{c.source, c.dest, clip, c.r, c.g, c.b, c.a, c.blend};
    const softblit::Target target{static_cast<uint8_t*>(surface->pixels), kWidth, kHeight, surface->pitch};
    ASSERT_TRUE(softblit::Handles(copy, target));

    std::memcpy(surface->pixels, backdrop.data(), bytes);
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, c.clipped ? &sdlClip : nullptr);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect source{c.source.x, c.source.y, c.source.w, c.source.h};
    const SDL_Rect dest{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    SDL_RenderCopy(renderer, texture, &source, &dest);
    SDL_RenderFlush(renderer);
    const std::vector<uint8_t> bySdl(static_cast<uint8_t*>(surface->pixels), static_cast<uint8_t*>(surface->pixels) + bytes);

    std::memcpy(surface->pixels, backdrop.data(), bytes);
    softblit::Draw({reinterpret_cast<const uint8_t*>(picture.data()), 96, 64, 96 * 4, spans.data()}, target, copy);
    size_t differing = 0;
    for (size_t i = 0; i < bytes; ++i) {
      differing += std::abs(bySdl[i] - static_cast<uint8_t*>(surface->pixels)[i]) > c.tolerance;
    }
    EXPECT_EQ(differing, 0u);
  }
  // Plain copies, which SDL already does fast, and scaled ones that only the clip cuts, which SDL samples anew
  // from the clipped rectangle, stay with SDL.
  const softblit::Target target{static_cast<uint8_t*>(surface->pixels), kWidth, kHeight, surface->pitch};
  const softblit::Box all{0, 0, kWidth, kHeight};
  EXPECT_FALSE(softblit::Handles({{0, 0, 96, 64}, {0, 0, 96, 64}, all, 255, 255, 255, 255, false}, target));
  EXPECT_FALSE(
      softblit::Handles({{0, 0, 96, 64}, {20, 10, 150, 90}, {40, 30, 240, 140}, 200, 255, 255, 255, true}, target));
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// See-through fills, by SDL's software renderer and by the own fill, over the same noisy backdrop (with alpha of
// every kind: a fill blends alpha too): to the bit.
TEST(SoftBlit, FillsMatchSdlsSoftwareRenderer) {
  const struct Case {
    const char* name;
    softblit::Box rect;
    uint8_t r, g, b, a;
    bool clipped;  // a clip rectangle of 40..280 × 30..170
  } cases[] = {
      {"a black fade over everything", {0, 0, kWidth, kHeight}, 0, 0, 0, 77, false},
      {"a tinted veil, odd widths", {13, 7, 203, 151}, 250, 128, 3, 201, false},
      {"nearly opaque, past the edges", {-20, 150, 400, 90}, 90, 200, 255, 254, false},
      {"faint, clipped", {0, 0, kWidth, kHeight}, 255, 255, 255, 1, true},
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const std::vector<uint32_t> backdrop = Noise(kWidth, kHeight, 3, false);
  const size_t bytes = backdrop.size() * 4;
  const softblit::Target target{static_cast<uint8_t*>(surface->pixels), kWidth, kHeight, surface->pitch};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const softblit::Box clip = c.clipped ? softblit::Box{40, 30, 240, 140} : softblit::Box{0, 0, kWidth, kHeight};
    std::memcpy(surface->pixels, backdrop.data(), bytes);
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, c.clipped ? &sdlClip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderFlush(renderer);
    const std::vector<uint8_t> bySdl(static_cast<uint8_t*>(surface->pixels),
                                     static_cast<uint8_t*>(surface->pixels) + bytes);

    std::memcpy(surface->pixels, backdrop.data(), bytes);
    softblit::Fill(target, c.rect, clip, c.r, c.g, c.b, c.a);
    EXPECT_EQ(std::memcmp(bySdl.data(), surface->pixels, bytes), 0);
    EXPECT_NE(std::memcmp(backdrop.data(), surface->pixels, bytes), 0);  // it did draw
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A quad seen in perspective, drawn by the own rasteriser, against SDL's triangles over a fine grid of the same
// quad. SDL rounds each vertex's place on the picture to whole picture pixels, so its pixels may show a
// neighbouring picture pixel; the picture is a gradient, one step a pixel, so that showing a neighbour is a small
// difference and a wrong place (no perspective, mirrored, shifted) a large one. Only the outline may differ in
// which pixels are drawn.
TEST(SoftBlit, QuadsInPerspectiveMatchSdlsTriangles) {
  struct Point {
    float x, y, z;  // in front of the eye, y upwards; the target's centre looks along +z
  };
  const struct Case {
    const char* name;
    Point corners[4];      // bottom-left, bottom-right, top-right, top-left of the picture: a parallelogram
    float u0, v0, u1, v1;  // the part of the picture shown, 0..1 (v downwards)
    uint8_t r, g, b, a;
    bool blend;
    bool clipped;  // a clip rectangle of 40..280 × 30..170
  } cases[] = {
      {"face on, rotated", {{-1.2f, -0.6f, 4}, {0.6f, -1.0f, 4}, {1.0f, 0.8f, 4}, {-0.8f, 1.2f, 4}},
       0, 0, 1, 1, 255, 255, 255, 255, false, false},
      {"a panel at a slant, blended", {{-2.0f, -1.0f, 3}, {1.0f, -1.0f, 6}, {1.0f, 1.4f, 6}, {-2.0f, 1.4f, 3}},
       0, 0, 1, 1, 255, 255, 255, 255, true, false},
      {"tilted away, tinted and faded", {{-1.5f, -1.5f, 2.5f}, {1.5f, -1.5f, 2.5f}, {1.5f, 1.0f, 7}, {-1.5f, 1.0f, 7}},
       0.1f, 0.2f, 0.9f, 0.8f, 200, 120, 255, 160, true, false},
      {"mirrored, cut by the clip", {{2.0f, -1.2f, 5}, {-2.0f, -1.2f, 3}, {-2.0f, 1.2f, 3}, {2.0f, 1.2f, 5}},
       0, 0, 1, 1, 255, 255, 255, 255, true, true},
      {"past the target's edges, tinted", {{-4.0f, -2.0f, 3}, {3.0f, -2.0f, 4}, {3.0f, 2.5f, 4}, {-4.0f, 2.5f, 3}},
       0, 0, 1, 1, 90, 200, 255, 255, false, false},
  };
  constexpr int kSide = 40;  // picture pixels, each a few target pixels across
  constexpr int kCells = 64;
  constexpr float kFocal = 160.0f;
  constexpr uint32_t kBackdrop = 0xff141e00u;  // no blue: every drawn pixel has some
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  std::vector<uint32_t> picture(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) picture[y * kSide + x] = (100 + 3 * x) << 24 | (40 + 5 * x) << 16 | (40 + 5 * y) << 8 | 200;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  SDL_UpdateTexture(texture, nullptr, picture.data(), kSide * 4);
  const size_t pixels = static_cast<size_t>(kWidth) * kHeight;
  auto project = [&](const Point& p) {
    return SDL_FPoint{kWidth / 2.0f + kFocal * p.x / p.z, kHeight / 2.0f - kFocal * p.y / p.z};
  };
  uint32_t* drawn = static_cast<uint32_t*>(surface->pixels);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const softblit::Box clip = c.clipped ? softblit::Box{40, 30, 240, 140} : softblit::Box{0, 0, kWidth, kHeight};
    // SDL's grid: each vertex the projection of its point on the quad.
    std::vector<SDL_Vertex> grid;
    std::vector<int> indices;
    for (int row = 0; row <= kCells; ++row) {
      for (int col = 0; col <= kCells; ++col) {
        const float s = static_cast<float>(col) / kCells, t = static_cast<float>(row) / kCells;
        auto mix = [](const Point& a, const Point& b, float f) {
          return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
        };
        const Point at = mix(mix(c.corners[0], c.corners[1], s), mix(c.corners[3], c.corners[2], s), t);
        grid.push_back(SDL_Vertex{project(at), SDL_Color{c.r, c.g, c.b, c.a},
                                  SDL_FPoint{c.u0 + (c.u1 - c.u0) * s, c.v1 + (c.v0 - c.v1) * t}});
        if (row < kCells && col < kCells) {
          const int a = row * (kCells + 1) + col, b = a + 1, d = a + kCells + 2, e = a + kCells + 1;
          indices.insert(indices.end(), {a, b, d, a, d, e});
        }
      }
    }
    std::fill(drawn, drawn + pixels, kBackdrop);
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, c.clipped ? &sdlClip : nullptr);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture, grid.data(), static_cast<int>(grid.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderFlush(renderer);
    const std::vector<uint32_t> bySdl(drawn, drawn + pixels);

    std::fill(drawn, drawn + pixels, kBackdrop);
    softblit::Quad quad{{}, clip, c.r, c.g, c.b, c.a, c.blend};
    const float us[4] = {c.u0, c.u1, c.u1, c.u0}, vs[4] = {c.v1, c.v1, c.v0, c.v0};
    float outline = 0;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint p = project(c.corners[i]), q = project(c.corners[(i + 1) % 4]);
      quad.corners[i] = {p.x, p.y, c.corners[i].z, us[i] * kSide, vs[i] * kSide};
      outline += std::abs(q.x - p.x) + std::abs(q.y - p.y);
    }
    const softblit::Target target{reinterpret_cast<uint8_t*>(drawn), kWidth, kHeight, surface->pitch};
    softblit::DrawQuad({reinterpret_cast<const uint8_t*>(picture.data()), kSide, kSide, kSide * 4}, target, quad);

    size_t both = 0, either = 0, outsideClip = 0;
    int largest = 0;  // difference of a channel, where both drew
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        const bool bySdlDrawn = bySdl[i] != kBackdrop, ownDrawn = drawn[i] != kBackdrop;
        const bool inside = x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h;
        outsideClip += ownDrawn && !inside;
        if (bySdlDrawn != ownDrawn) ++either;
        if (!bySdlDrawn || !ownDrawn) continue;
        ++both;
        for (int shift = 0; shift < 32; shift += 8) {
          largest = std::max(largest, std::abs(static_cast<int>((bySdl[i] >> shift) & 255) -
                                               static_cast<int>((drawn[i] >> shift) & 255)));
        }
      }
    }
    EXPECT_GT(both, pixels / 20);
    EXPECT_LE(largest, 7);  // one step of the gradient, and rounding
    EXPECT_LT(static_cast<float>(either), outline);
    EXPECT_EQ(outsideClip, 0u);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
