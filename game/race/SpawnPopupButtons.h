#pragma once
// Story action: starts the pop-up challenge of the controller on the referenced scene object.

#include "engine/core/GameObject.h"
#include "game/race/PopupButtonController.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

class SpawnPopupButtons : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(SpawnPopupButtons)
  static void Describe(engine::TypeBuilder<SpawnPopupButtons>& t);
  Tarnwick::StoryTime::StoryTimeGameObject buttonController{this};
  engine::Ref<PopupButtonController> controller;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};
