#pragma once
// The frame's drawing: every camera in increasing depth (world renderers back to front), then the overlay (the
// user interface), onto a window through SDL's accelerated renderer or, headless, onto a memory surface through
// SDL's software renderer (no display needed). The picture keeps its size; a window letterboxes it, at any size
// the user gives it, and pointer positions in the window map back through that same letterbox.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Geometry.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Texture2D.h"

struct SDL_Window;

namespace engine {

struct RenderSettings {
  int width = 2048;  // the picture, in pixels
  int height = 1536;
  bool headless = true;
  std::string windowTitle = "Gearlings";
  bool vsync = true;
  // The window's first size; 0 opens it at the largest size of the picture's shape that fits about nine tenths
  // of the display's usable area, centred there.
  int windowWidth = 0;
  int windowHeight = 0;
};

class RenderSystem;

// Drawing in screen pixels (y upwards), handed to the overlay while a frame is drawn.
class RenderContext {
 public:
  int width() const;
  int height() const;
  // A quad with corners bottom-left, bottom-right, top-right, top-left; uv (0, 0) is the texture's top-left.
  // A null texture fills the quad with the colour.
  void DrawQuad(Texture2D* aTexture, const Vector2 (&aCorners)[4], const Vector2 (&aUv)[4],
                const Color& aColor, float aFlash = 0.0f);
  // An axis-aligned rectangle; with a texture, the whole texture stretched over it.
  void DrawRect(Texture2D* aTexture, const Rect& aRect, const Color& aColor);
  // Later draws show only inside aClip (screen pixels); null lifts the clip.
  void SetClip(const Rect* aClip);

 private:
  friend class RenderSystem;
  explicit RenderContext(RenderSystem& aSystem) : system_(aSystem) {}
  RenderSystem& system_;
};

// Draws after every camera, in screen space: the user interface plugs in here.
class OverlayRenderer {
 public:
  virtual ~OverlayRenderer() = default;
  virtual void DrawOverlay(RenderContext& aContext) = 0;
  // Each picture the next DrawOverlay would draw, in drawing order.
  virtual void ForEachPicture(const std::function<void(const std::shared_ptr<Texture2D>&)>& aVisit) = 0;
};

class RenderSystem : public RuntimeSystem {
 public:
  explicit RenderSystem(Runtime& aRuntime);
  ~RenderSystem() override;

  // Opens the window or the memory surface; a window that cannot open falls back to headless with a warning.
  // False (logged) when nothing could be opened.
  bool Open(const RenderSettings& aSettings);
  bool isOpen() const;
  bool headless() const;
  int width() const;
  int height() const;
  SDL_Window* window() const;

  void OnInput() override;  // the frame begins
  void OnRender() override;
  // After a scene load, also uploads that scene's first pictures while the frame has time to spare.
  void OnFrameEnd() override;
  void OnSceneLoaded(Scene& aScene) override;
  // Uploads the pictures of every active world renderer and of the overlay now rather than at their first draw
  // (readable ones keep to their first draw, as they keep their pixels too). For before the first frame, which
  // would otherwise carry every upload of the first scene.
  void UploadShown();

  // True while the previous picture is kept for a camera's motion blur (a copy the size of the screen); it goes
  // after the first frame in which no camera blurs.
  bool keepsMotionHistory() const;
  // The memory in textures kept for new pictures of their size to take (of pictures freed, or copies gone idle).
  size_t spareTextureBytes() const;
  // The last rendered frame as RGBA8, top row first.
  std::vector<uint8_t> ReadScreenPixels();
  // Writes the last rendered frame as PNG; false (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& aFile);
  // A window position (pixels, y downwards) to a screen position (pixels of the picture, y upwards), through the
  // letterbox of the last presented frame; headless, only y is turned.
  Vector2 WindowToScreen(const Vector2& aWindowPixel) const;
  // The inverse of WindowToScreen.
  Vector2 ScreenToWindow(const Vector2& aScreenPixel) const;
  // Where the picture was last drawn in the window, in the renderer's output pixels (headless: the whole picture).
  Letterbox letterbox() const;

  // Windowed: switches between a window and the desktop's full screen (the picture letterboxed on it).
  void ToggleFullscreen();
  bool fullscreen() const;
  // Windowed: the icon the desktop shows for the window.
  void SetWindowIcon(const Texture2D& aIcon);

  void SetOverlay(OverlayRenderer* aOverlay) { overlay_ = aOverlay; }

 private:
  friend class RenderContext;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  OverlayRenderer* overlay_ = nullptr;
};

// Opens rendering for the run (see RenderSystem::Open) and returns the system.
RenderSystem& InstallRender(Runtime& aRuntime, const RenderSettings& aSettings);
// Registers the render components and the sprite and texture loaders (idempotent).
void RegisterRenderTypes();

}  // namespace engine
