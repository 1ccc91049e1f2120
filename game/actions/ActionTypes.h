#pragma once
// Registration of the generic story actions and the colour-fade trigger.

namespace Tarnwick::StoryTime {

// Registers every generic action and WaitForColorLerp, with the story, interaction, animation, render and UI types
// they reach (idempotent).
void RegisterActionTypes();

}  // namespace Tarnwick::StoryTime
