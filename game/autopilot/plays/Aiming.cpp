#include "game/autopilot/plays/Aiming.h"

#include <algorithm>

namespace autopilot {

engine::Vector3 AimShot(const engine::Bounds& aZone, const std::optional<engine::Vector3>& aTarget) {
  if (!aTarget) return aZone.center;
  const engine::Vector3 lo = aZone.min(), hi = aZone.max();
  return {std::clamp(aTarget->x, lo.x, hi.x), std::clamp(aTarget->y, lo.y, hi.y), aZone.center.z};
}

}  // namespace autopilot
