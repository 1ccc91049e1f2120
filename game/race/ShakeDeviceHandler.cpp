/*
 * Counts shakes from the keyboard, accelerometer or gyroscope and adds them to a meter. Awake
 * prepares the sensor and threshold, Update tests the sources in order, and CountShake raises the
 * meter and restarts the interval.
 */
#include "game/race/ShakeDeviceHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

ENGINE_DEFINE_TYPE(ShakeDeviceHandler, "ShakeDeviceHandler", engine::Behaviour)
ENGINE_DEFINE_TYPE(RaceSuccessfulShake, "RaceSuccessfulShake", engine::Behaviour)

ShakeDeviceHandler* ShakeDeviceHandler::instance = nullptr;

void ShakeDeviceHandler::Describe(engine::TypeBuilder<ShakeDeviceHandler>& t) {
  t.Field("slider", &ShakeDeviceHandler::slider);
  t.Field("timeToWait", &ShakeDeviceHandler::timeToWait);
  t.Field("shakeDetectionThreshold", &ShakeDeviceHandler::shakeDetectionThreshold);
  t.Field("minShakeInterval", &ShakeDeviceHandler::minShakeInterval);
}

void RaceSuccessfulShake::Describe(engine::TypeBuilder<RaceSuccessfulShake>& t) {
  t.Field("winSFX", &RaceSuccessfulShake::winSFX);
  t.Field("shakeValue", &RaceSuccessfulShake::shakeValue);
}

void ShakeDeviceHandler::Awake() {
  instance = this;
  engine::Input::gyro().enabled = true;
  // Computed once, so a threshold changed after Awake has no effect on Update. The default 1.2
  // gives 1.44, which the accelerometer rule compares with a squared length to spare a square
  // root.
  sqrDetectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold;
}

void ShakeDeviceHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The first rule that holds counts one shake. The gyroscope rule compares the plain length of the user
// acceleration with the squared threshold, and only while the meter is showing.
void ShakeDeviceHandler::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  // timeSinceLastShake holds the moment of the last shake, not a duration: after a shake at 10.0
  // with interval 0.2, the next may count from 10.2.
  const bool intervalPassed = now >= timeSinceLastShake + minShakeInterval;
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
    CountShake();
  } else if (glm::dot(engine::Input::acceleration(), engine::Input::acceleration()) >= sqrDetectionThreshold &&
             intervalPassed) {
    CountShake();
  } else if (glm::length(engine::Input::gyro().userAcceleration) >= sqrDetectionThreshold && intervalPassed && slider &&
             slider->gameObject()->activeInHierarchy()) {
    CountShake();
  }
}

void ShakeDeviceHandler::CountShake() {
  if (slider) slider->SetValue(slider->value() + 1.0f);
  // Runs for the Q key too, so a key press also delays the next device shake.
  timeSinceLastShake = engine::Time::realtimeSinceStartup();
}
