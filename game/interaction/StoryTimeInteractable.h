#pragma once
// Base of every touchable story object. The touch handler tells it when a finger goes down on it, slides onto
// it, slides off it or is lifted from it; all four notifications do nothing here.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

namespace Tarnwick::StoryTime {

class StoryTimeInteractable : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeInteractable)

  // The switch for all story interaction at once; while false the touch handler does nothing. One for the
  // whole process, true until some part clears it.
  static bool canInteract;
  // The value of canInteract seen at this component's previous per-frame check.
  bool previousCanInteract = true;

  // A new finger came down on this object (screen pixels, y up).
  virtual void MouseDownAction(engine::Vector2 aPosition);
  // The finger whose current object this is has been lifted; aPosition is where it was last seen.
  virtual void MouseUpAction(engine::Vector2 aPosition);
  // A finger slid off this object (aInteractChange false), or interaction has just been switched off
  // (aInteractChange true, aPosition the pointer).
  virtual void MouseExitAction(engine::Vector2 aPosition, bool aInteractChange);
  // A finger that was already down slid onto this object.
  virtual void MouseEnterAction(engine::Vector2 aPosition);

  // Once per frame: tells this object it lost its finger when canInteract has just turned false.
  void InteractCheck();
  // A derived class with a per-frame step of its own calls InteractCheck first.
  void Update() override { InteractCheck(); }
};

}  // namespace Tarnwick::StoryTime
