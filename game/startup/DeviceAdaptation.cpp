/*
 * Three independent behaviours that fit the app to its device: one changes the camera on wide
 * screens, one lowers the quality level on little memory, and one measures the frame rate across
 * scenes.
 */
#include "game/startup/DeviceAdaptation.h"

#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

ENGINE_DEFINE_TYPE(CameraAdjuster, "CameraAdjuster", engine::Behaviour)
ENGINE_DEFINE_TYPE(Optimize, "Optimize", engine::Behaviour)
ENGINE_DEFINE_TYPE(FPS, "FPS", engine::Behaviour)

engine::Ref<FPS> FPS::instance;

namespace {
constexpr int kLargeScreenWidth = 2048;
constexpr int kSmallMemoryMB = 600;
constexpr size_t kFrames = 30;
}  // namespace

void CameraAdjuster::Describe(engine::TypeBuilder<CameraAdjuster>& t) {
  t.Field("orthoSizeAdj", &CameraAdjuster::orthoSizeAdj);
  t.Field("fovAdj", &CameraAdjuster::fovAdj);
}

void CameraAdjuster::Start() {
  // A width of exactly 2048 still counts as normal.
  if (engine::Screen::width() <= kLargeScreenWidth) return;
  engine::Log::Info("Large screen detected. Adjusting...");
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  if (camera->orthographic) {
    camera->orthographicSize = orthoSizeAdj;
  } else {
    camera->fieldOfView = float(fovAdj);
  }
}

void Optimize::Start() {
  engine::PlatformServices* services = engine::PlatformServices::Current();
  if (services != nullptr && services->application().systemMemorySize() < kSmallMemoryMB) {
    engine::QualitySettings::SetQualityLevel(0);
  }
}

void FPS::Describe(engine::TypeBuilder<FPS>& t) {
  t.Field("frameRate", &FPS::frameRate);
  t.Field("index", &FPS::index);
}

void FPS::Awake() {
  // The first object stays; a later one removes itself whole.
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  deltaTimes.assign(kFrames, 0.0f);
  engine::DontDestroyOnLoad(gameObject());
}

void FPS::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the one that stays.
  if (instance.Get() == this) instance.Reset();
}

void FPS::Update() {
  // A duplicate has no filled buffer, so it must not write to it.
  if (instance.Get() != this || deltaTimes.size() != kFrames) return;
  deltaTimes[size_t(index)] = engine::Time::unscaledDeltaTime();
  // Wraps from 29 to 0, overwriting the oldest frame time.
  index = (index + 1) % int32_t(kFrames);
  const float mean = std::accumulate(deltaTimes.begin(), deltaTimes.end(), 0.0f) / float(kFrames);
  // Thirty frames of 0.03125 seconds give 32; fractions are cut off. A mean of 0 gives 0 instead
  // of a division by zero.
  frameRate = mean > 0.0f ? int32_t(1.0f / mean) : 0;
}
