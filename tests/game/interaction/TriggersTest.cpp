// Buttons, click triggers and shake triggers on fixture scenes: the button's state machine by frame (its face
// moves with the state: Idle 0, Pressed -0.25, Released 0.5, Out 0.75), the story moving on after a tap, and a
// shake string in every frame the device is shaken hard enough.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/interaction/StoryTimeButton.h"
#include "game/interaction/StoryTimeTriggerOnClick.h"
#include "game/interaction/StoryTimeTriggerOnShake.h"
#include "InteractionTestSupport.h"

namespace {

using Tarnwick::StoryTime::StoryTimeActor;
using Tarnwick::StoryTime::StoryTimeInteractable;

std::string ButtonState() {
  return engine::GameObject::Find("Button")->GetComponent<engine::Animator>()->GetCurrentState().name;
}
float FaceHeight() { return engine::GameObject::Find("Button/Face")->transform()->position().y; }

// The frames (1-based) in which a story line was logged.
std::vector<uint64_t> FramesLogged(const engine::LogCapture& aCapture, const std::string& aMessage) {
  std::vector<uint64_t> frames;
  for (const engine::LogEntry& entry : aCapture.Entries()) {
    if (entry.message == aMessage) frames.push_back(entry.frame);
  }
  return frames;
}

// A tap presses and releases; a finger that goes down, slides off and back on shows Pressed, Out, then Out
// still (the enter only clears "ButtonOut") and Released on the lift; the button without an animator ignores
// its tap.
TEST(StoryTimeButton, AnimatesThroughItsThreeTriggers) {
  engine::LogCapture log;
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript("ButtonPresses"));
  ASSERT_TRUE(runtime.LoadSceneNow("Button"));
  struct Expect {
    const char* state;
    float face;
  };
  const std::vector<Expect> byFrame{{"Pressed", -0.25f}, {"Pressed", -0.25f}, {"Released", 0.5f},
                                    {"Released", 0.5f},  {"Pressed", -0.25f}, {"Out", 0.75f},
                                    {"Out", 0.75f},      {"Out", 0.75f},      {"Released", 0.5f}};
  for (size_t i = 0; i < byFrame.size(); ++i) {
    runtime.Step(interactiontest::kDt);
    EXPECT_EQ(ButtonState(), byFrame[i].state) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(FaceHeight(), byFrame[i].face) << "frame " << i + 1;
  }
  interactiontest::StepFrames(runtime, 5);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
  // Each button found no actor and got one.
  for (const char* name : {"Button", "Bare"}) {
    auto* button = engine::GameObject::Find(name)->GetComponent<Tarnwick::StoryTime::StoryTimeButton>();
    EXPECT_TRUE(button->myActor) << name;
    EXPECT_EQ(button->myActor.Get(), button->gameObject()->GetComponent<StoryTimeActor>()) << name;
  }
}

// While the game is paused a tap changes no trigger: once it runs again the button stays idle.
TEST(StoryTimeButton, PausedGameChangesNoTrigger) {
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript("TapButton"));
  ASSERT_TRUE(runtime.LoadSceneNow("Button"));
  engine::Time::SetTimeScale(0.0f);
  interactiontest::StepFrames(runtime, 4);
  engine::Time::SetTimeScale(1.0f);
  interactiontest::StepFrames(runtime, 2);
  EXPECT_EQ(ButtonState(), "Idle");
  EXPECT_FLOAT_EQ(FaceHeight(), 0.0f);
}

// Interaction switched off while a finger rests on the button: its next check sets "ButtonOut".
TEST(StoryTimeButton, InteractionOffWhileHeldSetsButtonOut) {
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript("HoldButton"));
  ASSERT_TRUE(runtime.LoadSceneNow("Button"));
  runtime.Step(interactiontest::kDt);
  EXPECT_EQ(ButtonState(), "Pressed");
  StoryTimeInteractable::canInteract = false;
  runtime.Step(interactiontest::kDt);
  EXPECT_EQ(ButtonState(), "Out");
  EXPECT_FLOAT_EQ(FaceHeight(), 0.75f);
}

struct ClickCase {
  const char* name;
  const char* script;
  bool paused;
  uint64_t movesOnInFrame;
};

class ClickCases : public ::testing::TestWithParam<ClickCase> {};

// The story waits on "clicked"; the click trigger sends it when the finger is lifted from it (noticed the frame
// after the platform lists the touch as ended), whether the finger came down on it or slid onto it, and while the
// game is paused. The handler runs before the controller, so the story moves on in that same frame.
TEST_P(ClickCases, StoryMovesOnAfterTheLift) {
  const ClickCase& c = GetParam();
  engine::LogCapture log;
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript(c.script));
  ASSERT_TRUE(runtime.LoadSceneNow("Click"));
  if (c.paused) engine::Time::SetTimeScale(0.0f);
  interactiontest::StepFrames(runtime, 8);
  EXPECT_EQ(FramesLogged(log, "story moved on"), std::vector<uint64_t>{c.movesOnInFrame});
  // The click object had no actor in the scene: it got one, and sent through it.
  auto* click = engine::GameObject::Find("ClickMe")->GetComponent<Tarnwick::StoryTime::StoryTimeTriggerOnClick>();
  EXPECT_EQ(click->myActor.Get(), click->gameObject()->GetComponent<StoryTimeActor>());
}

INSTANTIATE_TEST_SUITE_P(Click, ClickCases,
                         ::testing::Values(ClickCase{"Tap", "TapClickMe", false, 3},
                                           ClickCase{"SlideOnto", "SlideOntoClickMe", false, 4},
                                           ClickCase{"TapWhilePaused", "TapClickMe", true, 3}),
                         [](const ::testing::TestParamInfo<ClickCase>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// Acceleration held for frames 1 to 3: exactly 1.5 g sends nothing, 1.51 g sends once in each of those frames.
TEST(StoryTimeTriggerOnShake, SendsInEveryFrameOverOneAndAHalfG) {
  struct Case {
    const char* script;
    std::vector<uint64_t> frames;
  };
  for (const Case& c : {Case{"Shake150", {}}, Case{"Shake151", {1, 2, 3}}}) {
    engine::LogCapture log;
    engine::Runtime runtime;
    interactiontest::Install(runtime, interactiontest::InputScript(c.script));
    ASSERT_TRUE(runtime.LoadSceneNow("Shake"));
    interactiontest::StepFrames(runtime, 6);
    EXPECT_EQ(FramesLogged(log, "shaken"), c.frames) << c.script;
    auto* shaker = engine::GameObject::Find("Shaker")->GetComponent<Tarnwick::StoryTime::StoryTimeTriggerOnShake>();
    EXPECT_TRUE(shaker->actor) << c.script;
  }
}

}  // namespace
