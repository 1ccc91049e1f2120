#pragma once
// The action that writes its message to the engine's log at information level.

#include <string>

#include "game/story/StoryTimeAction.h"

namespace Tarnwick::StoryTime {

class DebugLog : public StoryTimeAction {
 public:
  ENGINE_TYPE(DebugLog)
  static void Describe(engine::TypeBuilder<DebugLog>& t);
  std::string message;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

}  // namespace Tarnwick::StoryTime
