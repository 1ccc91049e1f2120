/*
 * Separates input from motion: the four handlers only store which button is held and pass the
 * press on to PlayerInput, while Update reads the two flags once a frame and does the turning.
 * PlayerInput is reached through its static instance and skipped while there is none.
 */
#include "game/catchgame/ButtonRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/PlayerInput.h"

ENGINE_DEFINE_TYPE(ButtonRotation, "ButtonRotation", engine::Behaviour)

namespace {

void SetButtonClicked(bool aValue) {
  if (PlayerInput* input = PlayerInput::instance.Get()) input->SetButtonClicked(aValue);
}

}  // namespace

void ButtonRotation::Describe(engine::TypeBuilder<ButtonRotation>& t) {
  t.Field("buttonPressedRotation", &ButtonRotation::buttonPressedRotation);
  t.Field("buttonLeftPressed", &ButtonRotation::buttonLeftPressed);
  t.Field("buttonRightPressed", &ButtonRotation::buttonRightPressed);
  t.Operation("OnPointerDownLeftButton", &ButtonRotation::OnPointerDownLeftButton);
  t.Operation("OnPointerUpLeftButton", &ButtonRotation::OnPointerUpLeftButton);
  t.Operation("OnPointerDownRightButton", &ButtonRotation::OnPointerDownRightButton);
  t.Operation("OnPointerUpRightButton", &ButtonRotation::OnPointerUpRightButton);
}

void ButtonRotation::Update() {
  // The flags stay as they are during a grab, so a button still held when it ends turns the view
  // again on the next frame.
  if (CurrentEnemyState() == EnemyStates::grabbed) return;
  // Scaled by the frame time so the speed does not depend on the frame rate: at 90 degrees per
  // second a 0.02 s frame turns 1.8 degrees.
  const float step = buttonPressedRotation * engine::Time::deltaTime();
  if (buttonLeftPressed) transform()->Rotate(engine::Vector3(0.0f, -step, 0.0f), engine::Space::Self);
  if (buttonRightPressed) transform()->Rotate(engine::Vector3(0.0f, step, 0.0f), engine::Space::Self);
}

void ButtonRotation::OnPointerDownLeftButton() {
  buttonLeftPressed = true;
  SetButtonClicked(true);
}

void ButtonRotation::OnPointerUpLeftButton() {
  buttonLeftPressed = false;
  SetButtonClicked(false);
}

void ButtonRotation::OnPointerDownRightButton() {
  buttonRightPressed = true;
  SetButtonClicked(true);
}

void ButtonRotation::OnPointerUpRightButton() {
  buttonRightPressed = false;
  SetButtonClicked(false);
}
