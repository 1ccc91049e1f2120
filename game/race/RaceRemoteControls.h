#pragma once
// The remote's, gamepad's and keyboard's race commands, bound in the scene (to SceneControllerRaces.MovePlayer):
// the Vertical axis (the Up and Down arrow keys and the d-pad) pressed past half way up or down calls onUp or
// onDown once per press; the select press (joystick button 14) or Space calls onSelect.

#include "engine/core/Component.h"
#include "engine/data/PersistentCalls.h"
#include "engine/data/TypeRegistry.h"

class RaceRemoteControls : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceRemoteControls)
  static void Describe(engine::TypeBuilder<RaceRemoteControls>& t);

  // How far the axis must go for a press.
  static constexpr float kPressed = 0.5f;

  engine::PersistentCalls onUp;
  engine::PersistentCalls onDown;
  engine::PersistentCalls onSelect;

  void Update() override;

 private:
  float previousVertical_ = 0.0f;
};
