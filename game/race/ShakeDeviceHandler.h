#pragma once
// The shake meter: each counted shake raises `slider` by one. A shake is the Q key (a desk stand-in, no
// interval), or the device's acceleration at least `shakeDetectionThreshold` g, at most one per
// `minShakeInterval` seconds of real time.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"

class ShakeDeviceHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(ShakeDeviceHandler)
  static void Describe(engine::TypeBuilder<ShakeDeviceHandler>& t);

  static ShakeDeviceHandler* instance;

  engine::Ref<engine::Slider> slider;
  int32_t timeToWait = 4;
  float shakeDetectionThreshold = 1.2f;
  float minShakeInterval = 0.2f;
  float sqrDetectionThreshold = 0.0f;
  float timeSinceLastShake = 0.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void CountShake();
};

// Scene settings of a successful shake: the sound and the meter; no behaviour of its own.
class RaceSuccessfulShake : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceSuccessfulShake)
  static void Describe(engine::TypeBuilder<RaceSuccessfulShake>& t);
  std::shared_ptr<engine::AudioClip> winSFX;
  engine::Ref<engine::Slider> shakeValue;
};
