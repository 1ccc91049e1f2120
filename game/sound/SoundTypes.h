#pragma once
// Registration of the sound module: the manager, the portraits and the audio story actions by name, and the
// story actor's sound requests routed to the manager.

namespace Tarnwick::StoryTime {

// Idempotent; registers the story, audio, animation and interface types it builds on as well.
void RegisterSoundTypes();

}  // namespace Tarnwick::StoryTime
