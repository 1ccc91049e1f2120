#pragma once
// The state of every live object as JSON (the player's --dump): how authors and tests look inside a scene.

#include <string>

#include "engine/data/Json.h"

namespace engine {

class Runtime;

// {"frame": N, "objects": [{"path", "name", "tag", "active", "activeInHierarchy", "position", "components"}]}
Json DumpObjects(Runtime& aRuntime);
bool WriteDump(Runtime& aRuntime, const std::string& aFile);

}  // namespace engine
