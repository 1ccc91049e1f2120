/*
 * Turns one camera's next rendered frame into a PNG in the gallery. A request borrows a temporary
 * render texture, hangs it on the camera and starts a coroutine; at the end of the frame the
 * pixels are read back, encoded and stored, and the texture is handed back. The shared pending_
 * handle is both the caller's answer and the guard that keeps a single capture armed at a time. It
 * is completed even when there was nothing to store, so a caller must look at its path to learn
 * the outcome.
 */
#include "game/colouring/ScreenshotHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

ENGINE_DEFINE_TYPE(ScreenshotHandler, "ScreenshotHandler", engine::Behaviour)

engine::Ref<ScreenshotHandler> ScreenshotHandler::instance;

void ScreenshotHandler::Describe(engine::TypeBuilder<ScreenshotHandler>& t) {
  t.Field("takeScreenshotOnNextFrame", &ScreenshotHandler::takeScreenshotOnNextFrame);
}

void ScreenshotHandler::Awake() {
  // The handler that woke last takes over the static entry point.
  instance = this;
  myCamera = GetComponent<engine::Camera>();
}

void ScreenshotHandler::OnDestroy() {
  // A capture armed but never taken still answers, so that nobody waits on it for ever.
  if (pending_) {
    pending_->Complete();
    pending_.reset();
  }
  // Without this an armed camera would go on drawing into the borrowed texture after the handler
  // is gone.
  if (engine::Camera* camera = myCamera.Get(); camera != nullptr && camera->targetTexture) {
    engine::RenderTexture::ReleaseTemporary(camera->targetTexture);
    camera->targetTexture = nullptr;
  }
}

ScreenshotSavePtr ScreenshotHandler::TakeScreenshot_Static(int width, int height) {
  ScreenshotHandler* handler = instance.Get();
  if (handler == nullptr) {
    engine::Log::Warning("ScreenshotHandler: no camera to capture the picture with");
    return nullptr;
  }
  return handler->TakeScreenshot(width, height);
}

ScreenshotSavePtr ScreenshotHandler::TakeScreenshot(int width, int height) {
  // The size given with this second request is ignored: the caller shares the picture at the size
  // first asked for.
  if (pending_) return pending_;
  engine::Camera* camera = myCamera.Get();
  auto save = std::make_shared<ScreenshotSave>();
  if (camera == nullptr || width <= 0 || height <= 0) {
    engine::Log::Warning("ScreenshotHandler: cannot capture without a camera and a size");
    // Completed at once with an empty path, so the caller can wait on it as on a real capture.
    save->Complete();
    return save;
  }
  camera->targetTexture = engine::RenderTexture::GetTemporary(width, height, 16);
  takeScreenshotOnNextFrame = true;
  pending_ = save;
  StartCoroutine(CaptureAtFrameEnd());
  return save;
}

engine::Routine ScreenshotHandler::CaptureAtFrameEnd() {
  // The camera has drawn into its target only by the end of the frame; reading earlier would miss
  // this frame's picture.
  co_await engine::WaitForEndOfFrame();
  if (takeScreenshotOnNextFrame) Capture();
}

// A height of 1080 gives 165.9375, so 165 rows are cut and 915 remain.
int ScreenshotHandler::BottomBand(int aHeight) { return static_cast<int>(aHeight * 0.15364583333333334); }

void ScreenshotHandler::Capture() {
  takeScreenshotOnNextFrame = false;
  // Emptying pending_ first lets a new request arm its own capture, while the local handle keeps
  // this one alive until it is completed.
  ScreenshotSavePtr save = std::move(pending_);
  engine::Camera* camera = myCamera.Get();
  const std::shared_ptr<engine::RenderTexture> target = camera != nullptr ? camera->targetTexture : nullptr;
  if (target) {
    const int width = target->width(), height = target->height();
    const int band = BottomBand(height);
    engine::Texture2D picture(width, height - band);
    // ReadPixels reads from the active render texture, so the target is made active for the read
    // and the previous one is put back afterwards.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target.get());
    picture.ReadPixels({0, static_cast<float>(band), static_cast<float>(width), static_cast<float>(height - band)}, 0,
                       0);
    engine::RenderTexture::SetActive(previous);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    if (engine::PlatformServices* platform = engine::PlatformServices::Current()) {
      // The file name carries the size of the screen, not that of the cropped picture.
      save->path =
          platform->gallery().SaveImage(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), kAlbum,
                                        ScreenShotName(engine::Screen::width(), engine::Screen::height()));
    } else {
      engine::Log::Error("ScreenshotHandler: there is no gallery to save the picture to");
    }
    engine::RenderTexture::ReleaseTemporary(target);
    camera->targetTexture = nullptr;
  }
  save->Complete();
}

std::string ScreenshotHandler::ScreenShotName(int width, int height) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ScreenShotName(width, height, local);
}

std::string ScreenshotHandler::ScreenShotName(int width, int height, const std::tm& aLocalTime) {
  // The stamp takes 19 characters and a terminator with a four-digit year, so 32 bytes hold it.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &aLocalTime);
  return "Bot_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp + ".png";
}
