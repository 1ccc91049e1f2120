// The touch simulator mirrors the desk mapping's simulated fingers and picks the cursor image to match.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/InputDevice.h"
#include "game/interaction/TouchSimulator.h"
#include "InteractionTestSupport.h"

namespace {

using Tarnwick::StoryTime::TouchSimulator;

// Stands in for the desk mapping: one finger under the mouse in frame 2, a mirrored second one in frame 3, both
// lifted in frame 4.
class DeskBackend : public engine::InputBackend {
 public:
  // Pointer state is written straight into the poll context, and touches go to the device. The
  // script is keyed on the frame number, so each Step in the test below has to line up with one of
  // these branches; an extra Step would shift every expectation after it.
  void Poll(engine::InputPollContext& aContext) override {
    engine::DeskPointer& pointer = aContext.deskPointer;
    pointer.active = true;
    pointer.position = {300.0f, 200.0f};
    if (aContext.frame == 2) {
      aContext.device.TouchDown(0, pointer.position);
      pointer.cursor = engine::DeskCursor::OneFinger;
    } else if (aContext.frame == 3) {
      // Point reflection through the screen centre: on a 2048x1536 screen (300, 200) becomes
      // (1748, 1336).
      aContext.device.TouchDown(1, aContext.screenSize - pointer.position);
      pointer.cursor = engine::DeskCursor::TwoFingers;
    } else if (aContext.frame == 4) {
      aContext.device.TouchUp(0);
      aContext.device.TouchUp(1);
      pointer.cursor = engine::DeskCursor::Normal;
    }
  }
};

TEST(TouchSimulator, MirrorsTheDeskFingers) {
  engine::Runtime runtime;
  interactiontest::Install(runtime);
  runtime.System<engine::InputSystem>().AddBackend(std::make_unique<DeskBackend>());
  auto* simulator = engine::GameObject::Create("Desk")->AddComponent<TouchSimulator>();
  // Three separate textures, since the checks below compare pointers and a shared one would hide a
  // wrong choice.
  simulator->cursorNormal = std::make_shared<engine::Texture2D>(1, 1);
  simulator->cursorHighlight = std::make_shared<engine::Texture2D>(1, 1);
  simulator->cursorHeld = std::make_shared<engine::Texture2D>(1, 1);
  // These are static and outlive a runtime, so they are cleared before the first frame to keep the
  // counts below exact.
  TouchSimulator::currentTouches.reset();
  TouchSimulator::touchCount = 0;
  TouchSimulator::touchNumber = 0;

  runtime.Step(interactiontest::kDt);
  EXPECT_EQ(TouchSimulator::touchCount, 0);
  EXPECT_EQ(simulator->currentCursor(), simulator->cursorNormal);

  runtime.Step(interactiontest::kDt);
  ASSERT_EQ(TouchSimulator::touchCount, 1);
  EXPECT_EQ(simulator->currentCursor(), simulator->cursorHeld);

  runtime.Step(interactiontest::kDt);
  ASSERT_EQ(TouchSimulator::touchCount, 2);
  const TouchSimulator::Finger& mirrored = (*TouchSimulator::currentTouches)[1].pairedFinger;
  EXPECT_EQ(mirrored.fingerID, 1);
  // The offset spans from the mouse to its mirror image: (1748 - 300, 1336 - 200) = (1448, 1136),
  // which is the screen size less twice the pointer position.
  EXPECT_EQ(mirrored.offset, engine::Vector2(2048.0f - 600.0f, 1536.0f - 400.0f));
  EXPECT_TRUE(mirrored.held);
  EXPECT_EQ(simulator->currentCursor(), simulator->cursorHighlight);

  // Listed once more as lifted, then gone.
  runtime.Step(interactiontest::kDt);
  ASSERT_EQ(TouchSimulator::touchCount, 2);
  EXPECT_FALSE((*TouchSimulator::currentTouches)[0].pairedFinger.held);
  runtime.Step(interactiontest::kDt);
  EXPECT_EQ(TouchSimulator::touchCount, 0);
  // Unlike touchCount, this does not fall back to zero once the fingers are gone.
  EXPECT_EQ(TouchSimulator::touchNumber, 2);
  EXPECT_EQ(simulator->currentCursor(), simulator->cursorNormal);
}

}  // namespace
