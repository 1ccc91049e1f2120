/*
 * Turns the held Vertical axis into single up and down calls by comparing each frame's value with
 * the last, and forwards select presses.
 */
#include "game/race/RaceRemoteControls.h"

#include "engine/input/Input.h"

ENGINE_DEFINE_TYPE(RaceRemoteControls, "RaceRemoteControls", engine::Behaviour)

void RaceRemoteControls::Describe(engine::TypeBuilder<RaceRemoteControls>& t) {
  t.Field("onUp", &RaceRemoteControls::onUp);
  t.Field("onDown", &RaceRemoteControls::onDown);
  t.Field("onSelect", &RaceRemoteControls::onSelect);
}

void RaceRemoteControls::Update() {
  const float vertical = engine::Input::GetAxis("Vertical");
  // Going from 0.2 to 0.6 fires; 0.6 to 0.9 does not, as the previous value is already past the
  // threshold.
  if (vertical >= kPressed && previousVertical_ < kPressed) onUp.Invoke();
  if (vertical <= -kPressed && previousVertical_ > -kPressed) onDown.Invoke();
  previousVertical_ = vertical;
  if (engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14) ||
      engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    onSelect.Invoke();
  }
}
