/*
 * Turns touch notifications into animator triggers. Each handler asks LiveAnimator first, so a
 * notification that comes while time is stopped is dropped, not kept for later.
 */
#include "game/interaction/StoryTimeButton.h"

#include "engine/core/Time.h"
#include "game/interaction/FindOrAddActor.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeButton, "Tarnwick.StoryTime.StoryTimeButton", StoryTimeInteractable)

void StoryTimeButton::Describe(engine::TypeBuilder<StoryTimeButton>& t) {
  t.Field("myAnimator", &StoryTimeButton::myAnimator);
  t.Field("myActor", &StoryTimeButton::myActor);
}

void StoryTimeButton::Awake() { myActor = FindOrAddActor(*this); }

engine::Animator* StoryTimeButton::LiveAnimator() const {
  // Only an exact 0 counts as stopped; slow motion at 0.5 still animates.
  if (engine::Time::timeScale() == 0.0f) return nullptr;
  return myAnimator.Get();
}

void StoryTimeButton::MouseDownAction(engine::Vector2 /*aPosition*/) {
  engine::Animator* animator = LiveAnimator();
  if (animator == nullptr) return;
  // A trigger stays set until a transition uses it, so an old release or leave could otherwise
  // fire right after this press.
  animator->ResetTrigger("ButtonUp");
  animator->ResetTrigger("ButtonOut");
  animator->SetTrigger("ButtonDown");
}

void StoryTimeButton::MouseUpAction(engine::Vector2 /*aPosition*/) {
  if (engine::Animator* animator = LiveAnimator()) animator->SetTrigger("ButtonUp");
}

void StoryTimeButton::MouseExitAction(engine::Vector2 /*aPosition*/, bool /*aInteractChange*/) {
  if (engine::Animator* animator = LiveAnimator()) animator->SetTrigger("ButtonOut");
}

void StoryTimeButton::MouseEnterAction(engine::Vector2 /*aPosition*/) {
  // Coming back cancels a leave that the state machine has not used yet; the press is not played
  // again.
  if (engine::Animator* animator = LiveAnimator()) animator->ResetTrigger("ButtonOut");
}

}  // namespace Tarnwick::StoryTime
