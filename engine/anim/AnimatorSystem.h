#pragma once
// Advances every active, enabled Animator at the frame's animation step, in the order they were enabled.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem final : public RuntimeSystem {
 public:
  explicit AnimatorSystem(Runtime& /*aRuntime*/) {}

  // Animators join when enabled and leave when disabled.
  void Add(Animator* aAnimator);
  void Remove(Animator* aAnimator);
  // Moves each animator on by Time::deltaTime() (its own speed applies inside).
  void OnAnimate() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
