#pragma once
// Registration of the story interaction components.

namespace Tarnwick::StoryTime {

// Registers the touch handler, interactables, buttons, click and shake triggers, draggables and drop receivers and
// the touch simulator, with the story, input, physics, render and animation types they use (idempotent).
void RegisterInteractionTypes();

}  // namespace Tarnwick::StoryTime
