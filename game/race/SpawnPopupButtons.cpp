/*
 * Finds the pop-up controller on the referenced object each time the action runs and starts its
 * buttons.
 */
#include "game/race/SpawnPopupButtons.h"

ENGINE_DEFINE_TYPE(SpawnPopupButtons, "SpawnPopupButtons", Tarnwick::StoryTime::StoryTimeAction)

void SpawnPopupButtons::Describe(engine::TypeBuilder<SpawnPopupButtons>& t) {
  t.Field("buttonController", &SpawnPopupButtons::buttonController);
}

void SpawnPopupButtons::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* object = buttonController.GetData();
  // Reassigned on every run, so a failed lookup clears the controller kept from an earlier one.
  controller = object != nullptr ? object->GetComponent<PopupButtonController>() : nullptr;
  if (controller) controller->SpawnButtons();
}
