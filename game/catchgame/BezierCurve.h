#pragma once
// A path through an ordered list of Bezier nodes (which it refers to, not owns), evaluated over its whole length:
// an interpolation of 0 is the first node, values towards 1 approach the last.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "game/catchgame/BezierPoint.h"

class BezierCurve : public engine::Behaviour {
 public:
  ENGINE_TYPE(BezierCurve)
  static void Describe(engine::TypeBuilder<BezierCurve>& t);

  std::vector<engine::Ref<BezierPoint>> allPoints;

  const std::vector<engine::Ref<BezierPoint>>& AllPoints() const { return allPoints; }
  void SetAllPoints(std::vector<engine::Ref<BezierPoint>> aPoints) { allPoints = std::move(aPoints); }

  // The point on the curve; aInterpolation is meant to lie in [0, 1). With fewer than two nodes: the only node's
  // main point, or the origin for none.
  engine::Vector3 CalculatePositionOnCurve(float aInterpolation) const;
  // The point on the straight lines between the main points; aIndex is the segment's first node.
  engine::Vector3 CalculatePositionAlongLine(float aInterpolation, int& aIndex) const;
  // "BezierCurve((x, y, z), ...)" with five significant digits for every component.
  std::string ToString() const;

 private:
  // Segment i and the local interpolation on it for an interpolation over the whole curve; false with fewer
  // than two nodes (aIndex is then still the floor).
  bool Segment(float aInterpolation, int& aIndex, float& aLocal) const;
  engine::Vector3 CalculatePositionOnSegment(float aInterpolation, const BezierPoint& aPointA,
                                             const BezierPoint& aPointB) const;
  engine::Vector3 FallbackPosition() const;
};
