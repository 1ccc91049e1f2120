#pragma once
// Story action: plays a line of a category of the scene's incidental voice lines on a channel, with captions
// when the category asks for them; when the controller refuses or has nothing, nothing plays and the script
// goes on.

#include <string>

#include "game/sound/AncillaryVOController.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

class CallAncillaryVO : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(CallAncillaryVO)
  static void Describe(engine::TypeBuilder<CallAncillaryVO>& t);
  Tarnwick::StoryTime::StoryTimeGameObject ancillaryVOController{this};
  std::string ancillaryCategory;
  std::string channel;
  bool loop = false;
  float volume = 1.0f;
  engine::Ref<AncillaryVOController> controller;  // run-time: the controller found

  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};
