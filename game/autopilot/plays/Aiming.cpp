/*
 * Turns a target's place into a point to shoot at and a turning direction, by plain geometry with
 * no stored state.
 */
#include "game/autopilot/plays/Aiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace autopilot {

engine::Vector3 AimShot(const engine::Bounds& aZone, const std::optional<engine::Vector3>& aTarget) {
  if (!aTarget) return aZone.center;
  const engine::Vector3 lo = aZone.min(), hi = aZone.max();
  return {std::clamp(aTarget->x, lo.x, hi.x), std::clamp(aTarget->y, lo.y, hi.y), aZone.center.z};
}

float BearingDegrees(const engine::Vector3& aInView) {
  // A point directly above or below has no bearing, so it counts as straight ahead.
  if (aInView.x == 0.0f && aInView.z == 0.0f) return 0.0f;
  return std::atan2(aInView.x, aInView.z) * 180.0f / std::numbers::pi_v<float>;
}

Turn TurnTowards(const engine::Vector3& aInView, float aToleranceDegrees) {
  const float bearing = BearingDegrees(aInView);
  if (std::fabs(bearing) <= aToleranceDegrees) return Turn::None;
  // atan2 gives -180 for a negative zero x behind the view; that turns right, like +180.
  return bearing < 0.0f && bearing > -180.0f ? Turn::Left : Turn::Right;
}

}  // namespace autopilot
