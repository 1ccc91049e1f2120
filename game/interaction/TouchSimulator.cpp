/*
 * While the desk pointer is active, rebuilds a list of fingers from the engine's touches on each
 * update, publishes a copy of it with its size, and keeps a running count of touches begun.
 * Choosing the cursor reads the desk pointer directly, so it does not depend on that list or on
 * Update having run.
 */
#include "game/interaction/TouchSimulator.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(TouchSimulator, "Tarnwick.StoryTime.TouchSimulator", engine::Behaviour)

std::optional<std::vector<TouchSimulator::SimulatedTouch>> TouchSimulator::currentTouches;
int TouchSimulator::touchCount = 0;
std::vector<TouchSimulator::SimulatedTouch> TouchSimulator::workingTouches;
int32_t TouchSimulator::touchNumber = 0;

void TouchSimulator::Describe(engine::TypeBuilder<TouchSimulator>& t) {
  t.Field("cursorNormal", &TouchSimulator::cursorNormal);
  t.Field("cursorHighlight", &TouchSimulator::cursorHighlight);
  t.Field("cursorHeld", &TouchSimulator::cursorHeld);
}

const std::shared_ptr<engine::Texture2D>& TouchSimulator::currentCursor() const {
  const engine::InputSystem* input = engine::Runtime::Current().FindSystem<engine::InputSystem>();
  if (input == nullptr || !input->deskPointer().active) return cursorNormal;
  switch (input->deskPointer().cursor) {
    case engine::DeskCursor::OneFinger: return cursorHeld;
    case engine::DeskCursor::TwoFingers: return cursorHighlight;
    case engine::DeskCursor::Normal: break;
  }
  return cursorNormal;
}

void TouchSimulator::Update() {
  const engine::InputSystem* input = engine::Runtime::Current().FindSystem<engine::InputSystem>();
  if (input == nullptr || !input->deskPointer().active) return;
  const engine::DeskPointer& pointer = input->deskPointer();
  // A finger that began in this frame is one more simulated touch of the run.
  workingTouches.clear();
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.phase == engine::TouchPhase::Began) ++touchNumber;
    Finger finger;
    finger.position = touch.position;
    // With the pointer at (100, 200), a finger at (700, 400) gets the offset (600, 200).
    finger.offset = touch.position - pointer.position;
    // A finger that ended or was cancelled is still listed in this frame, with held false, so
    // touchCount includes it.
    finger.held = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    finger.fingerID = touch.fingerId;
    workingTouches.push_back({finger});
  }
  // Assigning gives the optional a value even when no finger is down: an empty list then, not
  // none.
  currentTouches = workingTouches;
  touchCount = static_cast<int>(currentTouches->size());
}

}  // namespace Tarnwick::StoryTime
