#pragma once
// Sends its trigger string to the story when a finger is lifted from it, wherever that finger came down.

#include <string>

#include "game/interaction/StoryTimeInteractable.h"
#include "game/story/StoryTimeActor.h"

namespace Tarnwick::StoryTime {

class StoryTimeTriggerOnClick : public StoryTimeInteractable {
 public:
  ENGINE_TYPE(StoryTimeTriggerOnClick)
  static void Describe(engine::TypeBuilder<StoryTimeTriggerOnClick>& t);

  // The actor on this object, found or added when the component is created.
  engine::Ref<StoryTimeActor> myActor;
  // The trigger string to send.
  std::string aValue;

  void Awake() override;
  // Sends aValue through the actor to every controller.
  void MouseUpAction(engine::Vector2 aPosition) override;
};

}  // namespace Tarnwick::StoryTime
