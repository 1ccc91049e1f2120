#pragma once
// A story button: plays its press, release and leave animations through the triggers "ButtonDown", "ButtonUp" and
// "ButtonOut" of its state machine. Sends nothing itself; the actor it carries is there for calls bound to the
// object in the scene (animation events).

#include "engine/anim/Animator.h"
#include "game/interaction/StoryTimeInteractable.h"
#include "game/story/StoryTimeActor.h"

namespace Tarnwick::StoryTime {

class StoryTimeButton : public StoryTimeInteractable {
 public:
  ENGINE_TYPE(StoryTimeButton)
  static void Describe(engine::TypeBuilder<StoryTimeButton>& t);

  engine::Ref<engine::Animator> myAnimator;
  // The actor on this object, found or added when the button is created.
  engine::Ref<StoryTimeActor> myActor;

  void Awake() override;
  // Each notification acts only with an animator and while the game runs (time scale not 0).
  void MouseDownAction(engine::Vector2 aPosition) override;
  void MouseUpAction(engine::Vector2 aPosition) override;
  void MouseExitAction(engine::Vector2 aPosition, bool aInteractChange) override;
  void MouseEnterAction(engine::Vector2 aPosition) override;

 private:
  // The animator to drive now, or null.
  engine::Animator* LiveAnimator() const;
};

}  // namespace Tarnwick::StoryTime
