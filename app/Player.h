#pragma once
// The player: sets up the engine for a run from the options and steps frames until the app quits.

#include "app/Options.h"

namespace gearlings {

// Returns the process exit status.
int RunPlayer(const Options& aOptions);

}  // namespace gearlings
