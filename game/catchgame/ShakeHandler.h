#pragma once
// The shake meter of a grab: while switched on, each counted shake raises `slider` by one. A full meter scores
// a point; timeToWait seconds without one let Zorbit escape. A shake is a press of the Q key (a desk stand-in,
// no interval), or, at most once per minShakeInterval seconds of real time, a device acceleration whose squared
// length reaches the squared threshold, or a gyroscope user acceleration whose length reaches it.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

class ShakeHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(ShakeHandler)
  static void Describe(engine::TypeBuilder<ShakeHandler>& t);

  static inline engine::Ref<ShakeHandler> instance;

  engine::Ref<engine::Animator> shakeAnimator;  // the prompt; hears "Shake-Enter" on a grab
  engine::Ref<engine::Canvas> canvas;           // the meter, hidden outside a grab
  engine::Ref<engine::Slider> slider;           // its maximum is the number of shakes needed
  int32_t timeToWait = 0;                       // seconds to fill the meter
  float currentTime = 0.0f;
  float shakeDetectionThreshold = 1.2f;
  float minShakeInterval = 0.2f;
  float sqrDetectionThreshold = 0.0f;
  float timeSinceLastShake = 0.0f;  // real time of the last counted shake

  // Becomes instance, hides the meter and switches the gyroscope on (where the device has one).
  void Awake() override;
  void Update() override;
  // Empties and hides the meter and restarts its clock; the detector stays switched on.
  void Reset();
  // Switches the detector on and shows the meter with its prompt (a grab).
  void Open();
  void ShowCanvas(bool aShown);

 private:
  bool ShakeCounted() const;
};
