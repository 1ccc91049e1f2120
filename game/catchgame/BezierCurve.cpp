/*
 * Evaluates a path through a list of nodes, either as cubic Bezier segments or as straight lines.
 * Both public evaluators let Segment turn the overall interpolation into a segment index and a
 * local fraction, pull these back into the list, and then blend between the two nodes of that
 * segment. Every segment gets an equal share of the interpolation, whatever its length. When a
 * node is missing or there are too few, FallbackPosition supplies the result.
 */
#include "game/catchgame/BezierCurve.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"

ENGINE_DEFINE_TYPE(BezierCurve, "BezierCurve", engine::Behaviour)

void BezierCurve::Describe(engine::TypeBuilder<BezierCurve>& t) { t.Field("allPoints", &BezierCurve::allPoints); }

namespace {

engine::Vector3 Lerp(const engine::Vector3& aA, const engine::Vector3& aB, float aT) { return aA + (aB - aA) * aT; }

// A node caches its main point when it starts; until then its own transform stands in.
engine::Vector3 MainPoint(const BezierPoint& aPoint) {
  return aPoint.MainPoint() ? aPoint.MainPoint()->position() : aPoint.transform()->position();
}

// floor(aValue) as an integer; an infinite or out-of-range value maps to the smallest integer, as a cast does.
int Floor(float aValue) {
  const float floored = std::floor(aValue);
  // Written as a negated range test so that NaN, which fails every comparison, also ends up here
  // instead of in the cast, which would be undefined for it.
  if (!(floored >= static_cast<float>(INT_MIN) && floored < static_cast<float>(INT_MAX))) return INT_MIN;
  return static_cast<int>(floored);
}

}  // namespace

// With 4 nodes there are 3 segments: 0.5 gives s = 1.5, so index 1 and local 0.5, while 1 gives
// index 3, which no segment has. Callers must bound the index themselves.
bool BezierCurve::Segment(float aInterpolation, int& aIndex, float& aLocal) const {
  // The size becomes an int before 1 is taken off; an empty list would otherwise wrap round to a
  // huge unsigned count.
  const float s = static_cast<float>(static_cast<int>(allPoints.size()) - 1) * aInterpolation;
  aIndex = Floor(s);
  aLocal = std::clamp(s - static_cast<float>(aIndex), 0.0f, 1.0f);
  if (std::isnan(aLocal)) aLocal = 0.0f;
  return allPoints.size() >= 2;
}

engine::Vector3 BezierCurve::FallbackPosition() const {
  if (!allPoints.empty() && allPoints.front()) return MainPoint(*allPoints.front());
  return engine::Vector3(0.0f);
}

engine::Vector3 BezierCurve::CalculatePositionOnCurve(float aInterpolation) const {
  int index = 0;
  float local = 0.0f;
  if (!Segment(aInterpolation, index, local)) return FallbackPosition();
  // At 1 (or beyond either end) the segment would need a node past the list: the nearest segment's end is used.
  const int last = static_cast<int>(allPoints.size()) - 2;
  // For 4 nodes last is 2, so an interpolation of 1 turns from index 3, local 0 into index 2,
  // local 1: the same node, reached as a segment's end.
  if (index < 0) {
    index = 0;
    local = 0.0f;
  } else if (index > last) {
    index = last;
    local = 1.0f;
  }
  const BezierPoint* a = allPoints[static_cast<size_t>(index)].Get();
  const BezierPoint* b = allPoints[static_cast<size_t>(index) + 1].Get();
  if (a == nullptr || b == nullptr) return FallbackPosition();
  return CalculatePositionOnSegment(local, *a, *b);
}

// The caller gets the index before clamping, so with 4 nodes an interpolation of 1 reports 3
// although the point is worked out on segment 2. Check it before using it to look up a node.
engine::Vector3 BezierCurve::CalculatePositionAlongLine(float aInterpolation, int& aIndex) const {
  float local = 0.0f;
  if (!Segment(aInterpolation, aIndex, local)) return FallbackPosition();
  const int last = static_cast<int>(allPoints.size()) - 2;
  const int index = std::clamp(aIndex, 0, last);
  if (index != aIndex) local = aIndex < 0 ? 0.0f : 1.0f;
  const BezierPoint* a = allPoints[static_cast<size_t>(index)].Get();
  const BezierPoint* b = allPoints[static_cast<size_t>(index) + 1].Get();
  if (a == nullptr || b == nullptr) return FallbackPosition();
  return Lerp(MainPoint(*a), MainPoint(*b), local);
}

engine::Vector3 BezierCurve::CalculatePositionOnSegment(float aInterpolation, const BezierPoint& aPointA,
                                                        const BezierPoint& aPointB) const {
  const float t = std::clamp(aInterpolation, 0.0f, 1.0f);
  // The handles are read from the scene now: they may have moved since the last frame.
  const engine::Vector3 p0 = MainPoint(aPointA);
  // A node without a handle uses its main point as the control point, here and for p2.
  const engine::Vector3 p1 = aPointA.UpTangent() ? aPointA.UpTangent()->position() : p0;
  const engine::Vector3 p3 = MainPoint(aPointB);
  const engine::Vector3 p2 = aPointB.DownTangent() ? aPointB.DownTangent()->position() : p3;
  // De Casteljau's construction: blend neighbouring points until one is left. For x values 0, 0,
  // 10, 10 and t = 0.5 the blends are 0, 5, 10, then 2.5 and 7.5, and finally 5.
  const engine::Vector3 l1 = Lerp(p0, p1, t), l2 = Lerp(p1, p2, t), l3 = Lerp(p2, p3, t);
  return Lerp(Lerp(l1, l2, t), Lerp(l2, l3, t), t);
}

std::string BezierCurve::ToString() const {
  const auto g5 = [](float aValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5G", static_cast<double>(aValue));
    return std::string(text);
  };
  std::string out = "BezierCurve(";
  for (size_t i = 0; i < allPoints.size(); ++i) {
    if (i > 0) out += ", ";
    // A missing node prints as the origin, so the entries still line up with the list.
    const engine::Vector3 p = allPoints[i] ? MainPoint(*allPoints[i]) : engine::Vector3(0.0f);
    out += "(" + g5(p.x) + ", " + g5(p.y) + ", " + g5(p.z) + ")";
  }
  return out + ")";
}
