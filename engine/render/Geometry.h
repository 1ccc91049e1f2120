#pragma once
// Plain geometric records shared by cameras, renderers and the user interface (rays and boxes are the core's).

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

// An axis-aligned rectangle; in screen space x grows rightwards and y upwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // Edges included.
  bool Contains(const Vector2& aPoint) const {
    return aPoint.x >= x && aPoint.x <= x + width && aPoint.y >= y && aPoint.y <= y + height;
  }
  bool Overlaps(const Rect& aOther) const {
    return aOther.x <= xMax() && aOther.xMax() >= x && aOther.y <= yMax() && aOther.yMax() >= y;
  }
};

}  // namespace engine
