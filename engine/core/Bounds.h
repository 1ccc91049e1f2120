#pragma once
// An axis-aligned box in world space (colliders, renderers). A flat box has a zero size on that axis.

#include <glm/common.hpp>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size

  static Bounds FromMinMax(const Vector3& aMin, const Vector3& aMax) {
    return {(aMin + aMax) * 0.5f, (aMax - aMin) * 0.5f};
  }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Grows the box to hold the point.
  void Encapsulate(const Vector3& aPoint) { *this = FromMinMax(glm::min(min(), aPoint), glm::max(max(), aPoint)); }
  void Encapsulate(const Bounds& aOther) {
    *this = FromMinMax(glm::min(min(), aOther.min()), glm::max(max(), aOther.max()));
  }
  // Overlap on every axis; boxes that only touch count as overlapping.
  bool Intersects(const Bounds& aOther) const {
    const Vector3 lo = min(), hi = max(), otherLo = aOther.min(), otherHi = aOther.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
  }
  // The point lies inside or on the boundary.
  bool Contains(const Vector3& aPoint) const {
    const Vector3 lo = min(), hi = max();
    return aPoint.x >= lo.x && aPoint.x <= hi.x && aPoint.y >= lo.y && aPoint.y <= hi.y && aPoint.z >= lo.z &&
           aPoint.z <= hi.z;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
