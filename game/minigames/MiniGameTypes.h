#pragma once
// Registers the mini-games' components and story events (and the modules they build on) with the type registry.

namespace Tarnwick::StoryTime {
void RegisterMiniGameTypes();
}
