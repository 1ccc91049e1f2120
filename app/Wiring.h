#pragma once
// Connects the engine services to each other for a run: the input module feeds the UI's event system and the
// pointer-on-colliders service, taps on objects land where the main camera shows them, and window positions map
// onto the letterboxed picture; F11 and Alt+Return switch the window to full screen and back.

union SDL_Event;

namespace engine {
class Runtime;
class RenderSystem;
class InputSystem;
}  // namespace engine

namespace gearlings {

// Call after every service is installed (input before the UI, so that the UI reads this frame's input).
void ConnectServices(engine::Runtime& aRuntime, engine::RenderSystem& aRender, engine::InputSystem& aInput);
// F11, or Return with Alt held, pressed (not repeated): the player's full-screen switch.
bool IsFullscreenKey(const SDL_Event& aEvent);

}  // namespace gearlings
