/*
 * Holds the references Ref gives to enabled animators, without duplicates and in the order they
 * joined, and steps them once per frame. Advancing walks a copy of the list, so Add and Remove may
 * run from inside Advance.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* aAnimator) {
  const bool present = std::any_of(animators_.begin(), animators_.end(),
                                   [aAnimator](const Ref<Animator>& aRef) { return aRef.Get() == aAnimator; });
  if (!present) animators_.emplace_back(aAnimator);
}

void AnimatorSystem::Remove(Animator* aAnimator) {
  std::erase_if(animators_, [aAnimator](const Ref<Animator>& aRef) { return !aRef || aRef.Get() == aAnimator; });
}

void AnimatorSystem::OnAnimate() {
  const float deltaTime = Time::deltaTime();
  // A copy: events and curves may enable, disable or destroy animators while this walks.
  const std::vector<Ref<Animator>> animators = animators_;
  // Each animator is tested just before its turn, so one disabled or destroyed earlier in this
  // walk is skipped.
  for (const Ref<Animator>& animator : animators) {
    if (animator && animator->isActiveAndEnabled()) animator->Advance(deltaTime);
  }
  std::erase_if(animators_, [](const Ref<Animator>& aRef) { return !aRef; });
}

}  // namespace engine
