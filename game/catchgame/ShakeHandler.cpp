#include "game/catchgame/ShakeHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/catchgame/CatchZorbitController.h"

ENGINE_DEFINE_TYPE(ShakeHandler, "ShakeHandler", engine::Behaviour)

void ShakeHandler::Describe(engine::TypeBuilder<ShakeHandler>& t) {
  t.Field("shakeAnimator", &ShakeHandler::shakeAnimator);
  t.Field("canvas", &ShakeHandler::canvas);
  t.Field("slider", &ShakeHandler::slider);
  t.Field("timeToWait", &ShakeHandler::timeToWait);
  t.Field("currentTime", &ShakeHandler::currentTime);
  t.Field("shakeDetectionThreshold", &ShakeHandler::shakeDetectionThreshold);
  t.Field("minShakeInterval", &ShakeHandler::minShakeInterval);
  t.Field("sqrDetectionThreshold", &ShakeHandler::sqrDetectionThreshold);
  t.Field("timeSinceLastShake", &ShakeHandler::timeSinceLastShake);
  t.Operation("Reset", &ShakeHandler::Reset);
}

void ShakeHandler::Awake() {
  instance = this;
  ShowCanvas(false);
  // Only a device with a gyroscope can switch it on: left on without one, the steering would take it for a
  // working gyroscope when it starts.
  if (engine::Input::isGyroAvailable()) engine::Input::gyro().enabled = true;
  sqrDetectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold;
}

void ShakeHandler::ShowCanvas(bool aShown) {
  if (canvas) canvas->SetEnabled(aShown);
}

void ShakeHandler::Open() {
  SetEnabled(true);
  ShowCanvas(true);
  if (shakeAnimator) shakeAnimator->SetTrigger("Shake-Enter");
}

// The rules are tried in order and the first that holds counts; the gyroscope rule compares the plain length
// of the user acceleration with the squared threshold.
bool ShakeHandler::ShakeCounted() const {
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) return true;
  if (engine::Time::realtimeSinceStartup() < timeSinceLastShake + minShakeInterval) return false;
  const engine::Vector3 acceleration = engine::Input::acceleration();
  return glm::dot(acceleration, acceleration) >= sqrDetectionThreshold ||
         glm::length(engine::Input::gyro().userAcceleration) >= sqrDetectionThreshold;
}

void ShakeHandler::Update() {
  if (ShakeCounted()) {
    if (slider) slider->SetValue(slider->value() + 1.0f);
    timeSinceLastShake = engine::Time::realtimeSinceStartup();
  }
  currentTime += engine::Time::deltaTime();
  CatchZorbitController* game = CatchZorbitController::instance.Get();
  if (currentTime >= static_cast<float>(timeToWait)) {
    engine::Log::Info("Zorbit escaped: the shake meter's time ran out");
    Reset();
    if (game != nullptr) game->ReleaseEnemy();
  }
  if (slider && slider->value() >= slider->maxValue) {
    Reset();
    if (game != nullptr) game->IncrementPoint();
  }
}

void ShakeHandler::Reset() {
  currentTime = 0.0f;
  if (slider) slider->SetValue(0.0f);
  ShowCanvas(false);
}
