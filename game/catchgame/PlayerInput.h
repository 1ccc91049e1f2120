#pragma once
// The grab: a press of the primary pointer casts a ray from the main camera through it (a remote's select press
// through the middle of the screen), and a hit on Zorbit while he stands in the view's centre zone catches him.
// A press while an on-screen turn button is held, during the intro or the cooldown, or while he is already caught,
// grabs nothing.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

class EnemyScript;

class PlayerInput : public engine::Behaviour {
 public:
  ENGINE_TYPE(PlayerInput)
  static void Describe(engine::TypeBuilder<PlayerInput>& t);

  static inline engine::Ref<PlayerInput> instance;
  // How far the grab ray reaches, world units.
  static constexpr float kRayLength = 200.0f;

  engine::Ref<engine::AudioSource> musPlayer;
  std::shared_ptr<engine::AudioClip> fancyMusic;  // the music of the shake phase
  engine::Ref<engine::Animator> botArms;
  engine::Ref<engine::SpriteRenderer> enemyRenderer;  // drawn in front of the arms while caught
  // True while an on-screen turn button is held (the buttons set and clear it).
  bool buttonClicked = false;

  bool ButtonClicked() const { return buttonClicked; }
  void SetButtonClicked(bool aClicked) { buttonClicked = aClicked; }

  void Awake() override { instance = this; }
  void Update() override;

 private:
  void Grab(EnemyScript& aEnemy);
};
