#pragma once
// Holds its sequence until the scene's fill gauge is full (waits while the scene has none).

#include "game/story/StoryTimeTrigger.h"

class WaitForFullGauge : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForFullGauge)
  bool CheckConditions() override;
};
