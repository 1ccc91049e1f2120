// The generic triggers and branches, checked the way a sequence checks them: once per frame.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Prefs.h"
#include "game/startup/PlayerPrefKeys.h"
#include "game/story/GenericBranches.h"
#include "game/story/GenericTriggers.h"
#include "StoryTestSupport.h"

namespace {

using namespace Tarnwick::StoryTime;

// Stand-ins with the stored fields the story reads from the real UI and physics types.
class BoxCollider2D : public engine::Behaviour {
 public:
  ENGINE_TYPE(BoxCollider2D)
  static void Describe(engine::TypeBuilder<BoxCollider2D>& t) {
    // The story code can't see this class and reads the fields by name, so the type name and both
    // field names must match what it asks for.
    t.Field("size", &BoxCollider2D::size);
    t.Field("offset", &BoxCollider2D::offset);
  }
  // One unit wide and centred on the object, so an edge lies 0.5 to each side. The intersection
  // test relies on these defaults.
  engine::Vector2 size{1.0f, 1.0f};
  engine::Vector2 offset{0.0f, 0.0f};
};
ENGINE_DEFINE_TYPE(BoxCollider2D, "BoxCollider2D", engine::Behaviour)

class Slider : public engine::Behaviour {
 public:
  ENGINE_TYPE(Slider)
  static void Describe(engine::TypeBuilder<Slider>& t) {
    t.Field("value", &Slider::value);
    t.Field("maxValue", &Slider::maxValue);
  }
  float value = 0.0f;
  float maxValue = 1.0f;
};
ENGINE_DEFINE_TYPE(Slider, "Slider", engine::Behaviour)

// Checks aTrigger once per frame of aDt, resetting it after a pass as the sequence does; the 1-based check
// that first passed, or 0.
int ChecksUntilPass(engine::Runtime& aRuntime, StoryTimeTrigger& aTrigger, int aMaxChecks, double aDt) {
  for (int check = 1; check <= aMaxChecks; ++check) {
    // The frame runs before the check, so the first check already sees a delta time of aDt.
    aRuntime.Step(aDt);
    if (aTrigger.CheckConditions()) {
      aTrigger.ResetConditions();
      return check;
    }
  }
  return 0;
}

TEST(StoryTriggers, WaitForNextFramePassesOnTheNextFramesCheck) {
  engine::Runtime runtime;
  WaitForNextFrame trigger;
  // The first check only arms the trigger and the second passes. The reset afterwards must disarm
  // it, or a revisit would pass without waiting.
  EXPECT_EQ(ChecksUntilPass(runtime, trigger, 5, storytest::kDt), 2);
  EXPECT_FALSE(trigger.goodToGo);
}

TEST(StoryTriggers, WaitForSecondsCountsTheFrameItIsReachedIn) {
  struct Case {
    float seconds;
    double dt;
    int passesOnCheck;
  };
  // The frame of the first check counts: at 0.5 s a frame, 2 s are reached on check 4. Zero and
  // negative waits pass on check 1. The steps are exact binary fractions, so the sums carry no
  // rounding error.
  for (const Case& c : {Case{2.0f, 0.5, 4}, Case{0.0f, 0.5, 1}, Case{-1.0f, 0.5, 1}, Case{1.0f, 0.25, 4}}) {
    engine::Runtime runtime;
    WaitForSeconds trigger;
    trigger.secondsToWait = c.seconds;
    EXPECT_EQ(ChecksUntilPass(runtime, trigger, 100, c.dt), c.passesOnCheck) << c.seconds << " s";
    EXPECT_EQ(trigger.elapsedTime, 0.0f);
  }
}

TEST(StoryTriggers, WaitForSecondsDoesNotAdvanceWhilePaused) {
  engine::Runtime runtime;
  engine::Time::SetTimeScale(0.0f);
  WaitForSeconds trigger;
  trigger.secondsToWait = 0.1f;
  // 30 frames are half a second of unscaled time, five times the wait, so a trigger counting
  // unscaled time would have passed.
  EXPECT_EQ(ChecksUntilPass(runtime, trigger, 30, storytest::kDt), 0);
  // The time scale is static, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

TEST(StoryTriggers, StringTriggersKeepOnlyTheLastString) {
  struct Case {
    std::vector<std::string> received;
    bool passes;
  };
  const std::vector<Case> cases = {
      {{"A"}, true}, {{"A", "B"}, false}, {{"B", "A"}, true}, {{"a"}, false}, {{"NOTHING"}, false}, {{}, false}};
  for (const Case& c : cases) {
    WaitForString trigger;
    trigger.stringToWaitFor = "A";
    for (const std::string& s : c.received) trigger.ActivateTrigger(s);
    EXPECT_EQ(trigger.CheckConditions(), c.passes) << ::testing::PrintToString(c.received);
  }
}

TEST(StoryTriggers, WaitForStringOnEmptyTextNeedsAString) {
  WaitForString trigger;
  EXPECT_FALSE(trigger.CheckConditions()) << "no string received is not the empty string";
  // The trigger has to remember that something arrived, apart from what it was: an empty text
  // received matches, none received does not.
  trigger.ActivateTrigger("");
  EXPECT_TRUE(trigger.CheckConditions());
}

TEST(StoryTriggers, WaitForStringOrClickPassesOnARelease) {
  engine::Runtime runtime;
  engine::InputSystem& input = engine::InstallInput(runtime, {});
  WaitForStringOrClick first;
  WaitForStringOrClick second;
  first.stringToWaitFor = second.stringToWaitFor = "tap";
  // Device changes become visible to the triggers in the next step, which is why every press and
  // release here is followed by one.
  input.device().MouseButton(0, true);
  runtime.Step(1.0 / 60.0);
  EXPECT_FALSE(first.CheckConditions()) << "a press is not a release";
  input.device().MouseButton(0, false);
  runtime.Step(1.0 / 60.0);
  // Checking doesn't use up the release, so any number of triggers checked in the same frame can
  // pass on it.
  EXPECT_TRUE(first.CheckConditions());
  EXPECT_TRUE(second.CheckConditions()) << "two of them separated by actions pass on one tap";
  input.device().Key(engine::KeyCode::JoystickButton14, true);
  runtime.Step(1.0 / 60.0);
  EXPECT_FALSE(second.CheckConditions());
  input.device().Key(engine::KeyCode::JoystickButton14, false);
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(second.CheckConditions()) << "the remote's select press counts as a click";
  // A release lasts one frame. After that the trigger waits again, and its string still works on
  // its own.
  runtime.Step(1.0 / 60.0);
  EXPECT_FALSE(second.CheckConditions());
  second.ActivateTrigger("tap");
  EXPECT_TRUE(second.CheckConditions());
}

TEST(StoryTriggers, NothingSatisfiesWaitForTriggerAndCounts) {
  WaitForTrigger trigger;
  // Any text fires this trigger, and resetting it does not take that back, unlike the other
  // triggers here.
  trigger.ActivateTrigger("NOTHING");
  EXPECT_TRUE(trigger.CheckConditions());
  trigger.ResetConditions();
  EXPECT_TRUE(trigger.CheckConditions()) << "stays satisfied once fired";

  // A count of zero is met before any string arrives.
  WaitForTriggerCount zero;
  EXPECT_TRUE(zero.CheckConditions());
  WaitForTriggerCount three;
  three.count = 3;
  // The text is ignored and each string counts once, so two of three are not enough. The reset
  // starts the count over.
  for (const char* s : {"NOTHING", "x"}) three.ActivateTrigger(s);
  EXPECT_FALSE(three.CheckConditions());
  three.ActivateTrigger("y");
  EXPECT_TRUE(three.CheckConditions());
  three.ResetConditions();
  EXPECT_FALSE(three.CheckConditions());
}

TEST(StoryTriggers, WaitForIntersectionOverlapsWithTouchingEdgesAndWaitsOnAMissingReference) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  struct Case {
    float secondX;
    bool overlaps;
  };
  // The first box ends at 0.5 and the second begins at secondX - 0.5. At 1.0 both edges lie on 0.5
  // and count as an overlap; at 1.01 the second begins at 0.51 and leaves a gap.
  for (const Case& c : {Case{1.0f, true}, Case{0.5f, true}, Case{1.01f, false}}) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->AddComponent<BoxCollider2D>();
    b->AddComponent<BoxCollider2D>();
    b->transform()->SetPosition(engine::Vector3(c.secondX, 0.0f, 0.0f));
    StringObjectDictionary table;
    table.keyList = std::vector<std::string>{"a", "b"};
    table.valueList.emplace(2);
    (*table.valueList)[0].ref = a->GetComponent<BoxCollider2D>();
    (*table.valueList)[1].ref = b->GetComponent<BoxCollider2D>();
    RuntimeObjectTable runtimeTable;
    WaitForIntersection trigger;
    trigger.AssignRelaventObjects(&table, &runtimeTable);
    trigger.colliderA.name = "a";
    trigger.colliderB.name = "b";
    EXPECT_EQ(trigger.CheckConditions(), c.overlaps) << c.secondX;
    // The name is looked up again on every check, so changing it takes effect at once. An
    // unresolved collider means go on waiting, not pass.
    trigger.colliderB.name = "none";
    engine::LogCapture quiet;
    EXPECT_FALSE(trigger.CheckConditions());
  }
}

TEST(StoryBranches, EachBranchChoosesAsItsRuleSays) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  // Preferences are shared by the process, so the key is removed first; the check of a
  // never-written key depends on it.
  engine::Prefs::Instance().DeleteKey(std::string(PlayerPrefKeys::activityKey));

  Jump backwards;
  backwards.jumpTo.value = -3;
  EXPECT_EQ(backwards.Evaluate().value, -3) << "a negative target makes the sequence go on";

  PlayerPrefsJump onActivity;
  onActivity.PlayerPrefsKey = std::string(PlayerPrefKeys::activityKey);
  onActivity.jumpTo.value = 5;
  EXPECT_EQ(onActivity.Evaluate().label, "Null") << "a key never written reads as 0";
  engine::LogCapture quiet;
  engine::Prefs::Instance().SetInt(onActivity.PlayerPrefsKey, 1);
  EXPECT_EQ(onActivity.Evaluate().value, 5);
  engine::Prefs::Instance().DeleteKey(onActivity.PlayerPrefsKey);

  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(7);
  // Its percentage stays at the default, with which it must not branch.
  BranchOnRandomChance never;
  never.maxValueReached.value = 2;
  BranchOnRandomChance always;
  always.percentageToBranch = 100;
  always.maxValueReached.value = 2;
  // 200 draws at both ends of the range would expose a comparison that is off by one, such as 100
  // percent failing on the highest draw.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(never.Evaluate().value, -1);
    EXPECT_EQ(always.Evaluate().value, 2);
  }
}

TEST(StoryBranches, SliderBranchesAtItsMaximum) {
  engine::Runtime runtime;
  storytest::Install(runtime);
  Slider* slider = engine::GameObject::Create("Gauge")->AddComponent<Slider>();
  StringObjectDictionary table;
  table.keyList = std::vector<std::string>{"gauge"};
  table.valueList.emplace(1);
  (*table.valueList)[0].ref = slider;
  RuntimeObjectTable runtimeTable;
  BranchOnSliderMaxValue branch;
  branch.AssignRelaventObjects(&table, &runtimeTable);
  branch.lSlider.name = "gauge";
  branch.maxValueReached.value = 4;
  // The maximum is 1: 0.99 gives -1, which makes the sequence go on, and exactly 1.0 branches to
  // 4.
  slider->value = 0.99f;
  EXPECT_EQ(branch.Evaluate().value, -1);
  slider->value = 1.0f;
  EXPECT_EQ(branch.Evaluate().value, 4);
  // A slider that can't be found gives the same -1, so the story goes on instead of branching.
  branch.lSlider.name = "missing";
  engine::LogCapture quiet;
  EXPECT_EQ(branch.Evaluate().value, -1);
}

TEST(StoryTypes, StoryClassesLoadByTheirNames) {
  Tarnwick::StoryTime::RegisterStoryTimeTypes();
  // Stored data may name a class with or without its namespace, so the list mixes both forms.
  for (const char* name : {"Tarnwick.StoryTime.StoryTimeSequence", "StoryTimeController", "StoryTimeActor",
                           "Tarnwick.StoryTime.WaitForString", "WaitForIntersection", "WaitForTriggerCount",
                           "BranchOnRandomChance", "BranchOnSliderMaxValue", "Jump", "PlayerPrefsJump", "DebugLog",
                           "StringObjectDictionary", "ObjectReferenceDictionary", "StoryTimeSequenceEditorSaveData"}) {
    EXPECT_NE(engine::TypeRegistry::Get().Find(name), nullptr) << name;
  }
}

}  // namespace
