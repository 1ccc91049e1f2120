#pragma once
// Where the autopilot points: the place of a shot on the shooting zone, and which way to turn a view so that
// something comes to its middle.

#include <optional>

#include "engine/core/Bounds.h"

namespace autopilot {

// Where to shoot, in world space: the target's place held inside the zone (so that the tap lands on the zone),
// or the zone's centre when there is no target. Depth stays the zone's.
engine::Vector3 AimShot(const engine::Bounds& aZone, const std::optional<engine::Vector3>& aTarget);

enum class Turn { None, Left, Right };

// The angle in degrees (-180 to 180, positive to the right) between the view's forward direction and a point given
// in the view's own space (x right, z forward), seen from above.
float BearingDegrees(const engine::Vector3& aInView);

// Which way to turn the view so that the point comes to its middle: none within aTolerance degrees of straight
// ahead; a point straight behind is turned to by the right.
Turn TurnTowards(const engine::Vector3& aInView, float aToleranceDegrees);

}  // namespace autopilot
