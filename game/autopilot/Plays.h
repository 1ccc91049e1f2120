#pragma once
// Every play of the autopilot, in the order they are asked and stepped (Plays.cpp).

#include <memory>
#include <vector>

#include "game/autopilot/AutopilotPlay.h"

namespace autopilot {

std::vector<std::unique_ptr<AutopilotPlay>> MakePlays();

}  // namespace autopilot
