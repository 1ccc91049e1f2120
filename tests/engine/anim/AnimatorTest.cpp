// The Animator: parameters and transitions, exit times, events once per pass, curves sampled at frame times, and a
// scene whose animated object follows its clip and has a child switched on by it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "tests/engine/anim/AnimTestTypes.h"

namespace engine::test {
namespace {

std::shared_ptr<AnimationClip> ClipFromJson(const std::string& aName, const std::string& aJson) {
  simdjson::dom::parser parser;
  LoadContext context(aName);
  auto clip = AnimationClip::FromJson(parser.parse(aJson).value(), context);
  EXPECT_EQ(context.errors, 0) << aName;
  clip->name = aName;
  return clip;
}

// A controller from JSON, with clips given by state name.
std::shared_ptr<AnimatorController> ControllerFromJson(
    const std::string& aJson, const std::map<std::string, std::shared_ptr<AnimationClip>>& aClips = {}) {
  simdjson::dom::parser parser;
  LoadContext context("controller");
  auto controller = AnimatorController::FromJson(parser.parse(aJson).value(), context);
  EXPECT_EQ(context.errors, 0);
  for (const auto& [state, clip] : aClips) controller->states.at(controller->FindState(state)).clip = clip;
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallContent(runtime, GEARLINGS_FIXTURES "/anim");
    InstallAnim(runtime);
    RegisterTestTypes();
  }
  Animator* MakeAnimator(std::shared_ptr<AnimatorController> aController) {
    GameObject* object = GameObject::Create("Hero");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = std::move(aController);
    return animator;
  }
  void Steps(int aFrames, double aDt = kDt) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(aDt);
  }
  static constexpr double kDt = 1.0 / 60.0;
  Runtime runtime;
};

// Idle loops; a "Jump" trigger leads to Jump (half a second), which returns to Idle at its end.
const char* const kJumpController = R"({
  "parameters": [{"name": "Jump", "type": "Trigger"}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Jump"}],
  "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
                  {"from": "Jump", "to": "Idle", "exitTime": 1}]})";

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItTakes) {
  Animator* animator =
      MakeAnimator(ControllerFromJson(kJumpController, {{"Jump", ClipFromJson("Jump", R"({"length": 0.5})")}}));
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));  // the default state before the first frame
  Steps(3);
  // Set by name, as a UI or animation event does.
  ASSERT_TRUE(Animator::StaticType().Invoke(*animator, "SetTrigger", std::string("Jump")));
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Jump"));
  EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, 0.0f);
  Steps(30);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
  // The trigger was used up: Idle stays.
  Steps(120);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesItOrItIsReset) {
  Animator* animator =
      MakeAnimator(ControllerFromJson(kJumpController, {{"Jump", ClipFromJson("Jump", R"({"length": 0.5})")}}));
  animator->SetTrigger("Jump");
  Steps(1);
  ASSERT_TRUE(animator->GetCurrentState().IsName("Jump"));
  // No transition out of Jump uses the trigger: it waits, and is taken as soon as Idle is back.
  animator->SetTrigger("Jump");
  Steps(30);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Jump"));
  Steps(30);
  ASSERT_TRUE(animator->GetCurrentState().IsName("Idle"));
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Steps(60);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
}

// A number of tenths as a test name's part: 0.5 is "0_5".
std::string Tenths(float aValue) {
  const int tenths = static_cast<int>(std::lround(aValue * 10.0f));
  return std::to_string(tenths / 10) + "_" + std::to_string(tenths % 10);
}

struct ExitCase {
  bool loop;
  float exitTime;
  int flagFrame;   // the frame before which the bool condition is set; 0: the transition has no condition
  int leaveFrame;  // the first frame after which Next plays
};

class AnimatorExitTime : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

// A one-second clip stepped in tenths of a second.
TEST_P(AnimatorExitTime, LeavesWhenTheExitTimeIsReached) {
  const ExitCase& exit = GetParam();
  std::string json = R"({"parameters": [{"name": "Go", "type": "Bool"}],
    "states": [{"name": "First", "loop": )" +
                     std::string(exit.loop ? "true" : "false") + R"(}, {"name": "Next"}],
    "transitions": [{"from": "First", "to": "Next", "exitTime": )" +
                     std::to_string(exit.exitTime) +
                     (exit.flagFrame ? R"(, "conditions": [{"parameter": "Go", "equals": true}])" : "") + "}]}";
  Animator* animator = MakeAnimator(ControllerFromJson(json, {{"First", ClipFromJson("First", R"({"length": 1})")}}));
  int left = 0;
  for (int frame = 1; frame <= 30 && left == 0; ++frame) {
    if (frame == exit.flagFrame) animator->SetBool("Go", true);
    Steps(1, 0.1);
    if (animator->GetCurrentState().IsName("Next")) left = frame;
  }
  EXPECT_EQ(left, exit.leaveFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorExitTime,
                         ::testing::Values(ExitCase{false, 1.0f, 0, 10}, ExitCase{false, 0.5f, 0, 5},
                                           ExitCase{true, 1.0f, 0, 10}, ExitCase{true, 2.0f, 0, 20},
                                           // Set after the exit time: a clip that plays once leaves at once, a
                                           // looping one waits for its next pass to reach the exit time.
                                           ExitCase{false, 0.5f, 7, 7}, ExitCase{true, 0.5f, 7, 15},
                                           ExitCase{true, 0.5f, 3, 5}),
                         [](const ::testing::TestParamInfo<ExitCase>& aInfo) {
                           const ExitCase& c = aInfo.param;
                           return std::string(c.loop ? "Looping" : "Once") + "_ExitTime" + Tenths(c.exitTime) +
                                  (c.flagFrame > 0 ? "_FlagBeforeFrame" + std::to_string(c.flagFrame) : "");
                         });

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndNeverRestartTheirTarget) {
  Animator* animator = MakeAnimator(ControllerFromJson(R"({
    "parameters": [{"name": "Hit", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
    "defaultState": "Walk",
    "states": [{"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Run", "loop": true},
               {"name": "Hurt"}],
    "transitions": [{"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 2}]},
                    {"from": "Any", "to": "Hurt", "conditions": [{"parameter": "Hit"}]},
                    {"from": "Hurt", "to": "Idle", "exitTime": 1}]})"));
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Walk"));
  animator->SetFloat("Speed", 3.0f);
  animator->SetTrigger("Hit");
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Hurt"));
  Steps(30);
  animator->SetTrigger("Hit");
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Hurt"));
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 31.0 / 60.0, 1e-4);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
  Animator* animator = MakeAnimator(ControllerFromJson(kJumpController));
  LogCapture log;
  animator->SetBool("Jump", true);
  animator->SetTrigger("Fly");
  animator->Play("Swim");
  EXPECT_TRUE(log.Has("Animator on 'Hero': SetBool: parameter 'Jump' is a Trigger, not a Bool"));
  EXPECT_TRUE(log.Has("Animator on 'Hero': SetTrigger: parameter 'Fly' does not exist"));
  EXPECT_TRUE(log.Has("Animator on 'Hero': Play: state 'Swim' does not exist"));
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
  EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
  auto clip = ClipFromJson("Steps", R"({"length": 0.5, "events": [
      {"time": 0, "function": "Record", "string": "start"}, {"time": 0.25, "function": "Record", "string": "mid"},
      {"time": 0.5, "function": "Record", "string": "end"}]})");
  Animator* animator =
      MakeAnimator(ControllerFromJson(R"({"states": [{"name": "Loop", "loop": true}]})", {{"Loop", clip}}));
  auto* probe = animator->gameObject()->AddComponent<EventProbe>();
  // 0.95 s: the passes starting at 0 and 0.5, the ends at 0.5, and nothing of the third pass.
  Steps(57);
  const std::vector<std::string> twoPasses{"Record:start", "Record:mid", "Record:end", "Record:start", "Record:mid"};
  EXPECT_EQ(probe->calls, twoPasses);
  // One long frame passing over three more pass boundaries fires each event once per pass it covers.
  probe->calls.clear();
  Steps(1, 1.5);  // 0.95 -> 2.45
  const std::vector<std::string> longFrame{"Record:end", "Record:start", "Record:mid",   "Record:end", "Record:start",
                                           "Record:mid", "Record:end",   "Record:start", "Record:mid"};
  EXPECT_EQ(probe->calls, longFrame);

  // A clip that plays once fires its events once.
  Animator* once = MakeAnimator(ControllerFromJson(R"({"states": [{"name": "Once"}]})", {{"Once", clip}}));
  auto* onceProbe = once->gameObject()->AddComponent<EventProbe>();
  Steps(120);
  const std::vector<std::string> onePass{"Record:start", "Record:mid", "Record:end"};
  EXPECT_EQ(onceProbe->calls, onePass);
}

TEST_F(AnimatorTest, EventsCallTheOperationWithItsArgumentOnEveryComponentThatHasIt) {
  Animator* animator = MakeAnimator(ControllerFromJson(R"({"states": [{"name": "S", "clip": "Animations/Signals"}]})"));
  GameObject* object = animator->gameObject();
  auto* probe = object->AddComponent<EventProbe>();
  auto* ping = object->AddComponent<PingProbe>();
  LogCapture log;
  Steps(60);
  const std::vector<std::string> calls{"Record:hello", "Count:3", "Scale:1.500000", "Take:a", "Ping",
                                       "Whole:vo,1,0.500000,a"};
  EXPECT_EQ(probe->calls, calls);
  EXPECT_EQ(ping->pings, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "animation event 'NobodyHasThis' of clip 'Signals' has no receiver"), 1u);
}

struct SpeedCase {
  float animatorSpeed;
  float stateSpeed;
};

class AnimatorCurves : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

// Each frame shows the clip at the state's time: frames x deltaTime x animator speed x state speed.
TEST_P(AnimatorCurves, AreSampledAtFrameTimes) {
  auto controller = Assets::Load<AnimatorController>("Animations/Tinted");
  ASSERT_NE(controller, nullptr);
  auto copy = std::make_shared<AnimatorController>();
  copy->states = controller->states;
  copy->defaultState = controller->defaultState;
  copy->states[0].speed = GetParam().stateSpeed;
  Animator* animator = MakeAnimator(copy);
  animator->speed = GetParam().animatorSpeed;
  auto* tint = animator->gameObject()->AddComponent<TestTint>();
  Transform* transform = animator->transform();
  const auto a = Assets::Load<TestSprite>("Sprites/a");
  const auto b = Assets::Load<TestSprite>("Sprites/b");
  for (int frame = 1; frame <= 50; ++frame) {
    Steps(1, 0.05);
    const float t = std::min(2.0f, frame * 0.05f * GetParam().animatorSpeed * GetParam().stateSpeed);
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_NEAR(transform->localPosition.x, t <= 1.0f ? 10.0f * t : 10.0f * (2.0f - t), 1e-3);
    EXPECT_NEAR(transform->localEulerAngles().z, 45.0f * t, 1e-2);
    EXPECT_NEAR(transform->localScale.y, 1.0f + t, 1e-4);
    EXPECT_NEAR(tint->color.a, 1.0f - t / 2.0f, 1e-4);
    EXPECT_NEAR(tint->color.g, 0.25f * t, 1e-4);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f);  // elements no curve names keep their values
    EXPECT_EQ(tint->sprite, t < 1.0f ? a : b);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorCurves,
                         ::testing::Values(SpeedCase{1.0f, 1.0f}, SpeedCase{2.0f, 1.0f}, SpeedCase{1.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& aInfo) {
                           return "Animator" + Tenths(aInfo.param.animatorSpeed) + "_State" +
                                  Tenths(aInfo.param.stateSpeed);
                         });

TEST_F(AnimatorTest, CurvesOnMissingTargetsWarnAndTheRestPlays) {
  auto clip = ClipFromJson("Odd", R"({"length": 1, "curves": [
      {"path": "Nobody", "property": "localPosition.x", "keys": [[0, 5]]},
      {"property": "glow", "keys": [[0, 5]]},
      {"property": "localPosition", "keys": [[0, 5]]},
      {"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]})");
  LogCapture log;
  Animator* animator = MakeAnimator(ControllerFromJson(R"({"states": [{"name": "S"}]})", {{"S", clip}}));
  Steps(30);
  EXPECT_TRUE(log.Has("clip 'Odd': curve 'Nobody' localPosition.x: no such object"));
  EXPECT_TRUE(log.Has("curve '' glow: no component with a field 'glow'"));
  EXPECT_TRUE(log.Has("curve '' localPosition: 'localPosition' is animated one element at a time"));
  EXPECT_NEAR(animator->transform()->localPosition.y, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(animator->transform()->localPosition.x, 0.0f);
}

TEST_F(AnimatorTest, DisablingRestartsFromTheDefaultStateAndKeepsParameters) {
  Animator* animator = MakeAnimator(ControllerFromJson(R"({
    "parameters": [{"name": "Go", "type": "Bool"}],
    "states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})"));
  animator->SetBool("Go", true);
  Steps(10);
  ASSERT_TRUE(animator->GetCurrentState().IsName("B"));
  animator->SetEnabled(false);
  Steps(10);
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.0f, 1e-6);  // not advanced while off
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->GetCurrentState().IsName("A"));
  EXPECT_TRUE(animator->GetBool("Go"));
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentState().IsName("B"));
}

// The scene's door opens on its trigger: it slides along its clip's curve, the clip switches its light on halfway,
// and the clip's closing event reaches the door's components once.
TEST_F(AnimatorTest, AnimatedObjectFollowsItsCurveAndItsChildIsSwitchedOn) {
  ASSERT_TRUE(runtime.LoadSceneNow("DoorScene"));
  GameObject* door = GameObject::Find("Door");
  ASSERT_NE(door, nullptr);
  auto* animator = door->GetComponent<Animator>();
  auto* probe = door->GetComponent<EventProbe>();
  GameObject* light = door->transform()->Find("Light")->gameObject();
  ASSERT_FALSE(light->activeSelf());
  Steps(5);
  EXPECT_TRUE(animator->GetCurrentState().IsName("Closed"));
  animator->SetTrigger("Open");
  Steps(1);  // enters Opening at its start
  for (int frame = 1; frame <= 90; ++frame) {
    Steps(1, 0.02);
    const float t = std::min(1.0f, frame * 0.02f);
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_NEAR(door->transform()->position().x, 2.0f * t, 1e-4);
    EXPECT_EQ(light->activeSelf(), frame >= 25);
  }
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Record:opened"});
}

}  // namespace
}  // namespace engine::test
