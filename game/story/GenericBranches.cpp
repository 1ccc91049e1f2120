/*
 * Lets story data pick the next event outright, by chance, by a saved preference or by a slider's
 * position. A sequence calls Evaluate on reaching a branch and gets back either the stored target
 * or noBranch, whose index of -1 means going on in order. Evaluate works from the fields that
 * Describe registers, so these have to be loaded first.
 */
#include "game/story/GenericBranches.h"

#include "engine/core/Random.h"
#include "engine/data/Prefs.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeBranch, "Tarnwick.StoryTime.StoryTimeBranch", StoryTimeEvent)
ENGINE_DEFINE_TYPE(StoryTimeBranch::BranchTo, "Tarnwick.StoryTime.BranchTo", void)
ENGINE_DEFINE_TYPE(Jump, "Tarnwick.StoryTime.Jump", StoryTimeBranch)
ENGINE_DEFINE_TYPE(PlayerPrefsJump, "Tarnwick.StoryTime.PlayerPrefsJump", StoryTimeBranch)

const StoryTimeBranch::BranchTo StoryTimeBranch::noBranch(-1, "Null");

void StoryTimeBranch::BranchTo::Describe(engine::TypeBuilder<BranchTo>& t) {
  t.Field("value", &BranchTo::value);
  t.Field("label", &BranchTo::label);
  t.Field("branchGuid", &BranchTo::branchGuid);
}

void Jump::Describe(engine::TypeBuilder<Jump>& t) { t.Field("jumpTo", &Jump::jumpTo); }

void PlayerPrefsJump::Describe(engine::TypeBuilder<PlayerPrefsJump>& t) {
  t.Field("PlayerPrefsKey", &PlayerPrefsJump::PlayerPrefsKey);
  t.Field("jumpTo", &PlayerPrefsJump::jumpTo);
}

StoryTimeBranch::BranchTo PlayerPrefsJump::Evaluate() {
  return engine::Prefs::Instance().GetInt(PlayerPrefsKey) != 0 ? jumpTo : noBranch;
}

}  // namespace Tarnwick::StoryTime

ENGINE_DEFINE_TYPE(BranchOnRandomChance, "BranchOnRandomChance", Tarnwick::StoryTime::StoryTimeBranch)
ENGINE_DEFINE_TYPE(BranchOnSliderMaxValue, "BranchOnSliderMaxValue", Tarnwick::StoryTime::StoryTimeBranch)

void BranchOnRandomChance::Describe(engine::TypeBuilder<BranchOnRandomChance>& t) {
  t.Field("percentageToBranch", &BranchOnRandomChance::percentageToBranch);
  t.Field("maxValueReached", &BranchOnRandomChance::maxValueReached);
}

BranchOnRandomChance::BranchTo BranchOnRandomChance::Evaluate() {
  const float draw = engine::Random::value();
  // Dividing by 100.0f keeps the fraction, where whole numbers would give 0: 25 becomes 0.25, so a
  // draw of 0.1 branches and 0.25 itself does not. At 0 no draw is small enough.
  return draw < static_cast<float>(percentageToBranch) / 100.0f ? maxValueReached : noBranch;
}

void BranchOnSliderMaxValue::Describe(engine::TypeBuilder<BranchOnSliderMaxValue>& t) {
  t.Field("lSlider", &BranchOnSliderMaxValue::lSlider);
  t.Field("maxValueReached", &BranchOnSliderMaxValue::maxValueReached);
}

BranchOnSliderMaxValue::BranchTo BranchOnSliderMaxValue::Evaluate() {
  const engine::Component* slider = lSlider.GetData();
  float value = 0.0f;
  float maxValue = 0.0f;
  // The null test has to come first because both reads dereference the slider. If the slider or
  // either number cannot be had, the story goes on in order.
  if (slider == nullptr || !Tarnwick::StoryTime::ReadStoredFloat(*slider, "value", value) ||
      !Tarnwick::StoryTime::ReadStoredFloat(*slider, "maxValue", maxValue)) {
    return noBranch;
  }
  return value >= maxValue ? maxValueReached : noBranch;
}
