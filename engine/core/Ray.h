#pragma once
// A half-line in world space, as cameras build it through a screen point and 3D ray casts consume it.

#include "engine/core/Math.h"

namespace engine {

// The direction need not be unit length: casts normalise it and measure distances along the unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
