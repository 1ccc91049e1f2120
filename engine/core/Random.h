#pragma once
// The one seedable generator behind every random draw of the app, so that a seed replays a run exactly.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t aSeed);
  // An integer in [aMin, aMax); aMin when the range is empty.
  static int Range(int aMin, int aMax);
  // An integer in [aMin, aMax] (both ends included).
  static int RangeInclusive(int aMin, int aMax);
  // A float in [aMin, aMax], both ends included.
  static float Range(float aMin, float aMax);
  // A float in [0, 1], both ends included.
  static float value();
};

}  // namespace engine
