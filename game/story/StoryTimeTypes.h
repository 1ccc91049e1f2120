#pragma once
// Registration of the story engine: every story type by name, its enums, and the script asset loaders.

namespace Tarnwick::StoryTime {

// Idempotent; call before loading scenes or scripts that use story types.
void RegisterStoryTimeTypes();

}  // namespace Tarnwick::StoryTime
