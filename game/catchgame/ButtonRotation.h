#pragma once
// Turns its object about its vertical axis while an on-screen turn button is held (left negative, right positive;
// both cancel out), except while Zorbit is grabbed. The handlers are bound to the buttons' press and release
// events; a held button also tells the grab that this press is not a tap on Zorbit.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class ButtonRotation : public engine::Behaviour {
 public:
  ENGINE_TYPE(ButtonRotation)
  static void Describe(engine::TypeBuilder<ButtonRotation>& t);

  // Degrees per second.
  float buttonPressedRotation = 0.0f;
  bool buttonLeftPressed = false;
  bool buttonRightPressed = false;

  void Update() override;

  void OnPointerDownLeftButton();
  void OnPointerUpLeftButton();
  void OnPointerDownRightButton();
  void OnPointerUpRightButton();
};
