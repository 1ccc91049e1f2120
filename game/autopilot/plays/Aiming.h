#pragma once
// Where the autopilot points: the place of a shot on the shooting zone.

#include <optional>

#include "engine/core/Bounds.h"

namespace autopilot {

// Where to shoot, in world space: the target's place held inside the zone (so that the tap lands on the zone),
// or the zone's centre when there is no target. Depth stays the zone's.
engine::Vector3 AimShot(const engine::Bounds& aZone, const std::optional<engine::Vector3>& aTarget);

}  // namespace autopilot
