#pragma once
// The running frame's clock. The runtime keeps it in integer microseconds so that sixty frames of 1/60 s add up
// to exactly one second; the float views below are what components read.

#include <cstdint>

namespace engine {

struct Clock {
  // Sums kept in double and rounded once, so that rounding each frame's time never adds up to drift.
  double gameSeconds = 0.0;
  double unscaledSeconds = 0.0;
  int64_t gameMicros = 0;      // scaled time since start
  int64_t unscaledMicros = 0;  // frame time since start, ignoring the time scale
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  // Real seconds since start: wall time in a window, the sum of frame times headless (deterministic).
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float aScale);
  static uint64_t frameCount();
};

}  // namespace engine
