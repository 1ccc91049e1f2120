// Draggables and drop receivers on the Drag fixture: a 2x2 part at the origin, a receiver "Left" (4x4 at x -5,
// needing one part, sending "LeftFull") overlapping a receiver "Right" (4x4 at x -4, needing none, sending
// "RightFull"), and a story that only listens. Fingers are placed through the main camera (100 px a unit).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/interaction/StoryTimeDragReceiver.h"
#include "game/interaction/StoryTimeDraggable.h"
#include "game/story/StoryTimeTrigger.h"
#include "InteractionTestSupport.h"

// Holds its story for good and notes every string that reaches it.
class StringProbe : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(StringProbe)
  static std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
  }
  void ActivateTrigger(const std::string& aValue) override { Heard().push_back(aValue); }
};
ENGINE_DEFINE_TYPE(StringProbe, "StringProbe", Tarnwick::StoryTime::StoryTimeTrigger)

namespace {

using Tarnwick::StoryTime::StoryTimeDraggable;
using Tarnwick::StoryTime::StoryTimeDragReceiver;
using Tarnwick::StoryTime::StoryTimeInteractable;

struct DragScene {
  engine::Runtime runtime;
  engine::InputSystem* input = nullptr;
  double dt = interactiontest::kDt;

  DragScene() {
    interactiontest::Install(runtime);
    (void)StringProbe::StaticType();
    StringProbe::Heard().clear();
    input = &runtime.System<engine::InputSystem>();
    EXPECT_TRUE(runtime.LoadSceneNow("Drag"));
    runtime.Step(dt);
  }
  static StoryTimeDraggable* Part() {
    return engine::GameObject::Find("Part")->GetComponent<StoryTimeDraggable>();
  }
  static StoryTimeDragReceiver* Receiver(const char* aName) {
    return engine::GameObject::Find(aName)->GetComponent<StoryTimeDragReceiver>();
  }
  static engine::Vector2 Pixels(engine::Vector2 aWorld) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(engine::Vector3(aWorld, 0.0f));
    return engine::Vector2(screen.x, screen.y);
  }
  void Down(int aId, engine::Vector2 aWorld) { input->device().TouchDown(aId, Pixels(aWorld)); }
  void Move(int aId, engine::Vector2 aWorld) { input->device().TouchMove(aId, Pixels(aWorld)); }
  void Up(int aId) { input->device().TouchUp(aId); }
  void Step(int aFrames = 1) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(dt);
  }
  static engine::Vector3 Position() { return Part()->transform()->position(); }
};

// One finger, then a second (the pair turned a quarter and spread to twice its distance), then a third that
// changes nothing, then back down to one finger and the drop: no hand-over moves the part by a pixel (0.01).
TEST(StoryTimeDraggable, HandOversBetweenOneAndTwoFingersDoNotJump) {
  DragScene s;
  s.Down(1, {0.5f, 0.5f});
  s.Step();
  ASSERT_TRUE(DragScene::Part()->pickedUp);
  s.Move(1, {2.5f, 1.5f});
  s.Step();
  EXPECT_NEAR(DragScene::Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(DragScene::Position().y, 1.0f, 1e-4f);

  struct HandOver {
    const char* what;
    std::function<void(DragScene&)> act;
  };
  const std::vector<HandOver> steps{
      {"second finger down", [](DragScene& d) { d.Down(2, {1.5f, 0.5f}); }},
      {"third finger down", [](DragScene& d) { d.Down(3, {2.0f, 1.8f}); }},
      {"third finger moves", [](DragScene& d) { d.Move(3, {4.0f, 4.0f}); }},
      {"third finger up", [](DragScene& d) { d.Up(3); }},
  };
  // A lifted finger is listed as ended in its frame and is gone from the next.
  for (const HandOver& step : steps) {
    const engine::Vector3 before = DragScene::Position();
    step.act(s);
    s.Step(2);
    EXPECT_NEAR(DragScene::Position().x, before.x, 0.01f) << step.what;
    EXPECT_NEAR(DragScene::Position().y, before.y, 0.01f) << step.what;
  }
  EXPECT_EQ(DragScene::Part()->touchIds, (std::vector<int32_t>{1, 2}));

  // The pair from (2.5, 1.5)-(1.5, 0.5) to a quarter turn anticlockwise about its midpoint at twice the spread.
  s.Move(1, {1.0f, 2.0f});
  s.Move(2, {3.0f, 0.0f});
  s.Step(2);
  EXPECT_NEAR(DragScene::Part()->transform()->eulerAngles().z, 90.0f, 0.05f);
  EXPECT_NEAR(DragScene::Part()->transform()->localScale.x, 2.0f, 1e-3f);
  EXPECT_NEAR(DragScene::Part()->transform()->localScale.y, 2.0f, 1e-3f);

  const engine::Vector3 beforeLift = DragScene::Position();
  s.Up(2);
  s.Step(2);
  EXPECT_NEAR(DragScene::Position().x, beforeLift.x, 0.01f) << "back to one finger";
  EXPECT_NEAR(DragScene::Position().y, beforeLift.y, 0.01f) << "back to one finger";
  EXPECT_NEAR(DragScene::Part()->transform()->eulerAngles().z, 90.0f, 0.05f) << "keeps its turn";
  s.Move(1, {2.0f, 3.0f});
  s.Step();
  EXPECT_NEAR(DragScene::Position().x, beforeLift.x + 1.0f, 1e-3f) << "follows the remaining finger";
  EXPECT_NEAR(DragScene::Position().y, beforeLift.y + 1.0f, 1e-3f) << "follows the remaining finger";

  s.Up(1);
  s.Step(2);
  EXPECT_FALSE(DragScene::Part()->pickedUp);
  EXPECT_EQ(DragScene::Position(), engine::Vector3(0.0f)) << "a miss snaps back";
}

// Two presses 0.20 s apart with one finger on the screen mirror the part; 0.21 s apart they do not.
TEST(StoryTimeDraggable, DoublePressWindow) {
  for (const auto& [frames, mirrored] : std::vector<std::pair<int, bool>>{{20, true}, {21, false}}) {
    DragScene s;
    s.dt = 0.01;
    s.Down(1, {0.0f, 0.0f});
    s.Step();
    s.Up(1);
    s.Step(frames - 1);
    s.Down(1, {0.0f, 0.0f});
    s.Step();
    EXPECT_EQ(DragScene::Part()->flipped, mirrored) << frames;
    EXPECT_FLOAT_EQ(DragScene::Part()->transform()->localScale.x, mirrored ? -1.0f : 1.0f) << frames;
    EXPECT_TRUE(DragScene::Part()->pickedUp) << frames;
  }
}

// A drop overlapping both receivers counts in both and each sends its string; lifting it out lowers both, and a
// second finger coming down on it while it rests there lowers them once more (below zero).
TEST(StoryTimeDragReceiver, ADropOnTwoReceiversCountsInBoth) {
  DragScene s;
  s.Down(1, {0.0f, 0.0f});
  s.Step();
  s.Move(1, {-4.5f, 0.0f});
  s.Step();
  s.Up(1);
  s.Step(2);
  EXPECT_EQ(DragScene::Receiver("Left")->currentNumberOfObjects, 1);
  EXPECT_EQ(DragScene::Receiver("Right")->currentNumberOfObjects, 1);
  EXPECT_EQ(StringProbe::Heard(), (std::vector<std::string>{"LeftFull", "RightFull"}));
  EXPECT_NEAR(DragScene::Position().x, -4.5f, 1e-4f) << "a hit stays where it was let go";

  s.Down(1, {-4.5f, 0.0f});
  s.Step();
  s.Down(2, {-4.0f, 0.5f});
  s.Step();
  EXPECT_EQ(DragScene::Receiver("Left")->currentNumberOfObjects, -1);
  EXPECT_EQ(DragScene::Receiver("Right")->currentNumberOfObjects, -1);
}

// Switching story interaction off while the part is held over a receiver drops it there at once, with the hit
// handled; the finger lifted later drops nothing a second time.
TEST(StoryTimeDraggable, InteractionSwitchedOffWhileHeldDropsAtOnce) {
  DragScene s;
  s.Down(1, {0.0f, 0.0f});
  s.Step();
  s.Move(1, {-5.5f, 0.0f});
  s.Step();
  StoryTimeInteractable::canInteract = false;
  s.Step();
  EXPECT_FALSE(DragScene::Part()->pickedUp);
  EXPECT_EQ(DragScene::Receiver("Left")->currentNumberOfObjects, 1);
  EXPECT_EQ(StringProbe::Heard(), (std::vector<std::string>{"LeftFull", "RightFull"}));
  s.Move(1, {3.0f, 3.0f});
  s.Step();
  s.Up(1);
  s.Step(2);
  EXPECT_EQ(DragScene::Receiver("Left")->currentNumberOfObjects, 1) << "no second landing";
  EXPECT_EQ(StringProbe::Heard().size(), 2u);
  EXPECT_NEAR(DragScene::Position().x, -5.5f, 1e-4f) << "it stays where it was dropped";
  StoryTimeInteractable::canInteract = true;
}

}  // namespace
