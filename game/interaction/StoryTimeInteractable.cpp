/*
 * Leaves the touch responses empty for derived classes and turns the shared flag's change to false
 * into an exit call.
 */
#include "game/interaction/StoryTimeInteractable.h"

#include "engine/input/Input.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeInteractable, "Tarnwick.StoryTime.StoryTimeInteractable", engine::Behaviour)

bool StoryTimeInteractable::canInteract = true;

void StoryTimeInteractable::MouseDownAction(engine::Vector2 /*aPosition*/) {}
void StoryTimeInteractable::MouseUpAction(engine::Vector2 /*aPosition*/) {}
void StoryTimeInteractable::MouseExitAction(engine::Vector2 /*aPosition*/, bool /*aInteractChange*/) {}
void StoryTimeInteractable::MouseEnterAction(engine::Vector2 /*aPosition*/) {}

void StoryTimeInteractable::InteractCheck() {
  // True then false sends one exit, whether or not a finger is on this object; at the next check
  // both values are false, so nothing repeats.
  if (previousCanInteract && !canInteract) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    MouseExitAction(engine::Vector2(pointer.x, pointer.y), true);
  }
  previousCanInteract = canInteract;
}

}  // namespace Tarnwick::StoryTime
