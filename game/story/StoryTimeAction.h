#pragma once
// Events that do their work once and let the sequence go on at once.

#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

class StoryTimeSequence;

class StoryTimeAction : public StoryTimeEvent {
 public:
  ENGINE_TYPE(StoryTimeAction)
  StoryTimeAction() : StoryTimeEvent(EventType::Action) {}
  // Called once each time the running sequence passes this event, inside the controller's update.
  virtual void DoEnable(StoryTimeSequence& /*aParentSequence*/) {}
};

}  // namespace Tarnwick::StoryTime
