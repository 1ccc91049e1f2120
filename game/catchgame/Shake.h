#pragma once
// Shakes its object (usually a camera) for `duration` seconds: random jumps around the position, full strength for
// the first three quarters of the fade's time base and dying away over the last quarter, never below the height
// the shake began at, and back to that height and depth at the end. Scenes drive it through the public operations
// (animation events, buttons, story actions); no other code calls it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

class Shake : public engine::Behaviour {
 public:
  ENGINE_TYPE(Shake)
  static void Describe(engine::TypeBuilder<Shake>& t);

  float duration = 0.0f;
  // Largest offset per frame on each axis, world units.
  float magnitude = 0.0f;
  // Bound on the horizontal step from the position at that frame.
  float maxHorizontalOffset = 20.0f;
  // Bound on how far above its start height the object may go.
  float maxVerticalOffset = 80.0f;
  float actualMagnitude = 0.0f;
  float actualDuration = 0.0f;
  bool paused = false;
  float cachedElapsedTime = 0.0f;
  bool alreadyShaking = false;
  // Captured by the first of the shakes that run side by side.
  engine::Vector3 originalCamPos{0.0f};

  void Start() override;

  // Each start runs a new shake from elapsed time 0 beside any that is running (they share the first's start).
  void StartShake();
  void FSMShake() { StartShake(); }
  // Scales both the strength and the fade's time base; the shake still ends after `duration`.
  void StartShake(float aScale);
  void StartShakeWithMagnitude(float aMagnitude);
  // The running shake notes its elapsed time and ends on its next step; Unpause goes on from there at the base
  // magnitude and duration.
  void Pause();
  void Unpause();

 private:
  engine::Routine PerlinNoiseShake(float aElapsed);
};
