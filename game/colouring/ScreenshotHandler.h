#pragma once
// Saves what the colouring scene's camera shows to the photo gallery: asked for a capture, the camera renders the
// next frame into an off-screen target; at the end of that frame the band at the bottom of the screen is cut
// away, the rest is encoded as PNG and stored in the album "Screenshots" under a time-stamped name.

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

// One requested capture; done once the gallery has it or it failed.
class ScreenshotSave : public engine::AsyncOperation {
 public:
  std::string path;  // where the gallery stored the picture; empty when it was not stored
};
using ScreenshotSavePtr = std::shared_ptr<ScreenshotSave>;

class ScreenshotHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(ScreenshotHandler)
  static void Describe(engine::TypeBuilder<ScreenshotHandler>& t);

  static engine::Ref<ScreenshotHandler> instance;
  engine::Ref<engine::Camera> myCamera;
  bool takeScreenshotOnNextFrame = false;

  static constexpr const char* kAlbum = "Screenshots";

  void Awake() override;
  void OnDestroy() override;

  // instance.TakeScreenshot; null (logged) without a handler.
  static ScreenshotSavePtr TakeScreenshot_Static(int width, int height);
  // Renders the next frame into a width × height target and saves it at that frame's end. Asked again before
  // then, it gives the capture already armed.
  ScreenshotSavePtr TakeScreenshot(int width, int height);
  // "Bot_WxH_yyyy-MM-dd_HH-mm-ss.png" at the local time now, or at aLocalTime.
  static std::string ScreenShotName(int width, int height);
  static std::string ScreenShotName(int width, int height, const std::tm& aLocalTime);
  // The rows cut from the bottom of a screen aHeight pixels tall: aHeight × 118/768, truncated.
  static int BottomBand(int aHeight);

 private:
  engine::Routine CaptureAtFrameEnd();
  void Capture();

  ScreenshotSavePtr pending_;
};
