#pragma once
// Events that hold the sequence until their conditions are met. The sequence asks CheckConditions each time it
// reaches or resumes at the trigger (once per frame while it waits) and calls ResetConditions right after a
// passing check, before the next event runs.

#include <string>

#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

class StoryTimeTrigger : public StoryTimeEvent {
 public:
  ENGINE_TYPE(StoryTimeTrigger)
  StoryTimeTrigger() : StoryTimeEvent(EventType::Trigger) {}
  // A trigger string arrived while this event is current; delivered at once, inside the sender's call.
  virtual void ActivateTrigger(const std::string& /*aObject*/) {}
  virtual bool CheckConditions() { return false; }
  virtual void ResetConditions() {}
  // True for a wait that passes after a set time whatever anyone does (a frame, seconds, a fade); false for one
  // that waits on the child or the game.
  virtual bool EndsByItself() const { return false; }
};

}  // namespace Tarnwick::StoryTime
