#pragma once
// The generic branches: an unconditional jump, a jump on a persisted integer preference, on a random chance
// and on a slider at its maximum.

#include <string>

#include "game/story/StoryTimeBranch.h"
#include "game/story/StoryTimeObject.h"

namespace Tarnwick::StoryTime {

class Jump : public StoryTimeBranch {
 public:
  ENGINE_TYPE(Jump)
  static void Describe(engine::TypeBuilder<Jump>& t);
  BranchTo jumpTo;
  BranchTo Evaluate() override { return jumpTo; }
};

class PlayerPrefsJump : public StoryTimeBranch {
 public:
  ENGINE_TYPE(PlayerPrefsJump)
  static void Describe(engine::TypeBuilder<PlayerPrefsJump>& t);
  std::string PlayerPrefsKey;
  BranchTo jumpTo;
  // jumpTo when the integer preference is non-zero; unset reads as 0.
  BranchTo Evaluate() override;
};

}  // namespace Tarnwick::StoryTime

class BranchOnRandomChance : public Tarnwick::StoryTime::StoryTimeBranch {
 public:
  ENGINE_TYPE(BranchOnRandomChance)
  static void Describe(engine::TypeBuilder<BranchOnRandomChance>& t);
  int32_t percentageToBranch = 0;
  BranchTo maxValueReached;
  // Draws r in [0, 1] from the engine's seeded generator; branches when r < percentageToBranch / 100.
  BranchTo Evaluate() override;
};

class BranchOnSliderMaxValue : public Tarnwick::StoryTime::StoryTimeBranch {
 public:
  ENGINE_TYPE(BranchOnSliderMaxValue)
  static void Describe(engine::TypeBuilder<BranchOnSliderMaxValue>& t);
  Tarnwick::StoryTime::StoryTimeSlider lSlider{this};
  BranchTo maxValueReached;
  // maxValueReached when the slider's value is at least its maxValue.
  BranchTo Evaluate() override;
};
