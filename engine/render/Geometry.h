#pragma once
// Plain geometric records shared by cameras, renderers and the user interface.

#include "engine/core/Math.h"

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

// A half-line: points origin + direction * t for t >= 0; direction has unit length.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
  bool Contains(const Vector3& aPoint) const {
    const Vector3 lo = min(), hi = max();
    return aPoint.x >= lo.x && aPoint.x <= hi.x && aPoint.y >= lo.y && aPoint.y <= hi.y && aPoint.z >= lo.z &&
           aPoint.z <= hi.z;
  }
};

}  // namespace engine
