#pragma once
// One button of the pop-up challenge: a press on its collider counts it off the controller's list, plays its
// tap animation and sound; the animation then calls DestoryButton (and FixSorting) by name.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class PopupButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(PopupButton)
  static void Describe(engine::TypeBuilder<PopupButton>& t);

  // The sorting order FixSorting gives the button's sprite.
  static constexpr int kTappedSortingOrder = 10;

  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> onTapSFX;

  void Awake() override;
  void OnMouseDown() override;
  void DestoryButton();
  void FixSorting();
};
