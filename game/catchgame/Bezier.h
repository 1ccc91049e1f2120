#pragma once
// Bezier formulas, for 2- and 3-vectors alike (each component on its own); t is not clamped.

#include "engine/core/Math.h"

struct Bezier {
  // u·u·start + 2·t·u·control + t·t·end, with u = 1 - t.
  template <typename V>
  static V QuadraticCurve(const V& aStart, const V& aControlPoint, const V& aEnd, float aTime) {
    const float u = 1.0f - aTime;
    return u * u * aStart + 2.0f * aTime * u * aControlPoint + aTime * aTime * aEnd;
  }
  // The standard cubic through aStart and aEnd with the inner control points aStartPoint and aEndPoint, in power
  // form by Horner's rule.
  template <typename V>
  static V CubicCurve(const V& aStart, const V& aStartPoint, const V& aEndPoint, const V& aEnd, float aTime) {
    const V c1 = 3.0f * (aStartPoint - aStart);
    const V c2 = 3.0f * (aStart + aEndPoint) - 6.0f * aStartPoint;
    const V c3 = aEnd + 3.0f * (aStartPoint - aEndPoint) - aStart;
    return aStart + aTime * (c1 + aTime * (c2 + aTime * c3));
  }
};
