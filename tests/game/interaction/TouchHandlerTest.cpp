// The touch handler on fixture scenes, driven by scripted touches: which interactable hears what, in which frame.
// The camera shows 100 pixels to a unit with the world origin at the screen centre (1024, 768): A spans x 624-824,
// B 924-1124 and the collider without an interactable ("Plain") 1224-1424, all at y 668-868.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interaction/StoryTimeTouchHandler.h"
#include "InteractionTestSupport.h"

namespace {

using interactiontest::ProbeInteractable;
using Strings = std::vector<std::string>;
using Tarnwick::StoryTime::StoryTimeInteractable;
using Tarnwick::StoryTime::StoryTimeTouchHandler;

struct TouchCase {
  const char* name;
  const char* scene;
  const char* script;
  int frames;
  Strings expected;
};

class TouchCases : public ::testing::TestWithParam<TouchCase> {};

// A lift is noticed the frame after the platform lists the touch as ended, that is two frames after the script's
// touchUp, at the position of the last frame the finger was there.
TEST_P(TouchCases, InteractablesHearTheirFingers) {
  const TouchCase& c = GetParam();
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript(c.script));
  ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
  interactiontest::StepFrames(runtime, c.frames);
  EXPECT_EQ(ProbeInteractable::Log(), c.expected);
  EXPECT_TRUE(engine::FindObjectOfType<StoryTimeTouchHandler>()->allTouchData.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Touch, TouchCases,
    ::testing::Values(
        // Down on empty space, then onto B: an enter, never a down; lifting there releases B.
        TouchCase{"EnterWithoutDown", "Touch", "EnterWithoutDown", 6, {"2:B.Enter(1030,770)", "4:B.Up(1030,770)"}},
        // Down on B and off again: the exit, and nothing when the finger is lifted afterwards.
        TouchCase{"ExitThenLift", "Touch", "ExitThenLift", 6, {"1:B.Down(1024,768)", "2:B.Exit(1024,1300)"}},
        // Straight from A onto B: A's exit, then B's enter, in one frame.
        TouchCase{"AToBInOneFrame",
                  "Touch",
                  "AToB",
                  6,
                  {"1:A.Down(724,768)", "2:A.Exit(1024,768)", "2:B.Enter(1024,768)", "4:B.Up(1024,768)"}},
        // A collider without an interactable counts as leaving B; back on B is an enter.
        TouchCase{"ColliderWithoutInteractable",
                  "Touch",
                  "OntoPlainCollider",
                  7,
                  {"1:B.Down(1024,768)", "2:B.Exit(1324,768)", "3:B.Enter(1000,768)", "5:B.Up(1000,768)"}},
        // Two fingers on B: two records, two downs, each lifted on its own.
        TouchCase{"TwoFingers",
                  "Touch",
                  "TwoFingers",
                  6,
                  {"1:B.Down(1000,768)", "1:B.Down(1050,800)", "3:B.Up(1000,768)", "4:B.Up(1050,800)"}},
        // Only the hit collider's own object is asked: the interactable on its parent hears nothing.
        TouchCase{"ParentsAreNotSearched", "Touch", "ChildCollider", 5, {}},
        // A perspective camera casts in 3D: the sphere behind the flat 2D box answers.
        TouchCase{
            "PerspectiveCastsIn3D", "ThreeD", "ThreeD", 5, {"1:Ball.Down(1024,768)", "3:Ball.Up(1024,768)"}}),
    [](const ::testing::TestParamInfo<TouchCase>& aInfo) { return std::string(aInfo.param.name); });

// Down on B, interaction off in frame 2 (B and A each hear one exit at the pointer), the finger slides off and is
// lifted meanwhile unseen; back on in frame 6, B is released where the finger was last seen, and nothing else.
TEST(TouchHandler, InteractionOffAndOnAgain) {
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript("HeldThenSlide"));
  ASSERT_TRUE(runtime.LoadSceneNow("Touch"));
  runtime.Step(interactiontest::kDt);
  StoryTimeInteractable::canInteract = false;
  interactiontest::StepFrames(runtime, 4);
  auto* handler = engine::FindObjectOfType<StoryTimeTouchHandler>();
  ASSERT_EQ(handler->allTouchData.size(), 1u);
  EXPECT_EQ(ProbeInteractable::Log(), (Strings{"1:B.Down(1024,768)", "2:A.ExitSwitch(1024,768)",
                                               "2:B.ExitSwitch(1024,768)", "2:Parent.ExitSwitch(1024,768)"}));

  ProbeInteractable::Log().clear();
  StoryTimeInteractable::canInteract = true;
  interactiontest::StepFrames(runtime, 3);
  EXPECT_EQ(ProbeInteractable::Log(), Strings{"6:B.Up(1024,768)"});
  EXPECT_TRUE(handler->allTouchData.empty());
}

// A later scene's handler removes itself; the first one keeps following the finger held across the change, whose
// interactable went with the old scene, so the new scene's object hears an enter and then the lift.
TEST(TouchHandler, LaterHandlerRemovesItselfAndTheFirstKeepsItsRecords) {
  engine::Runtime runtime;
  interactiontest::Install(runtime, interactiontest::InputScript("HeldThenSlide"));
  ASSERT_TRUE(runtime.LoadSceneNow("Touch"));
  runtime.Step(interactiontest::kDt);
  auto* first = engine::FindObjectOfType<StoryTimeTouchHandler>();
  engine::SceneManager::LoadScene("TouchAgain");
  runtime.Step(interactiontest::kDt);
  ASSERT_EQ(first->allTouchData.size(), 1u);
  EXPECT_FALSE(first->allTouchData[0].currentInteractable);
  runtime.Step(interactiontest::kDt);

  const std::vector<StoryTimeTouchHandler*> handlers = engine::FindObjectsOfType<StoryTimeTouchHandler>();
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(handlers[0], first);
  EXPECT_EQ(engine::GameObject::Find("LaterTouchHandler"), nullptr);
  interactiontest::StepFrames(runtime, 3);
  EXPECT_EQ(ProbeInteractable::Log(), (Strings{"1:B.Down(1024,768)", "3:C.Enter(1324,768)", "5:C.Up(1324,768)"}));
}

// Two handlers in one scene: exactly one stays (both would go if each counted the other before either is gone).
TEST(TouchHandler, OneOfTwoHandlersInASceneStays) {
  engine::Runtime runtime;
  interactiontest::Install(runtime);
  ASSERT_TRUE(runtime.LoadSceneNow("TwoHandlers"));
  runtime.Step(interactiontest::kDt);
  const std::vector<StoryTimeTouchHandler*> handlers = engine::FindObjectsOfType<StoryTimeTouchHandler>();
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(handlers[0]->gameObject()->name, "FirstHandler");
}

}  // namespace
