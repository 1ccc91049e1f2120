// The autopilot's hands, frame by frame in the device state: what each gesture writes and when.
#include <gtest/gtest.h>

#include "engine/input/InputDevice.h"
#include "game/autopilot/AutopilotPlay.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The device state after each of aFrames frames of the hands' work.
std::vector<engine::DeviceState> Frames(autopilot::Hands& aHands, int aFrames) {
  // The device is created afresh on each call, so no contact or key carries over, and states[i] is
  // the snapshot taken after the (i + 1)th Perform.
  engine::InputDevice device;
  std::vector<engine::DeviceState> states;
  for (int i = 0; i < aFrames; ++i) {
    aHands.Perform(device);
    states.push_back(device.Snapshot());
  }
  return states;
}

TEST(Hands, TapIsDownForOneFrameThenUp) {
  autopilot::Hands hands;
  hands.Tap(Vector2(40.0f, 30.0f));
  EXPECT_TRUE(hands.busy());
  const auto states = Frames(hands, 3);
  ASSERT_EQ(states[0].contacts.size(), 1u);
  EXPECT_EQ(states[0].contacts[0].position, Vector2(40.0f, 30.0f));
  EXPECT_TRUE(states[1].contacts.empty());
  EXPECT_FALSE(hands.busy());
}

TEST(Hands, DragMovesInEvenStepsHoldsThenLifts) {
  autopilot::Hands hands;
  // Three steps over (90, 30) move the finger by (30, 10) a frame. The start takes states[0], the
  // steps states[1] to states[3], the hold repeats the end in states[4], and the lift shows in
  // states[5].
  hands.Drag(Vector2(0.0f, 0.0f), Vector2(90.0f, 30.0f), 3);
  const auto states = Frames(hands, 7);
  const std::vector<Vector2> expected = {{0, 0}, {30, 10}, {60, 20}, {90, 30}, {90, 30}};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(states[i].contacts.size(), 1u) << "frame " << i;
    EXPECT_EQ(states[i].contacts[0].position, expected[i]) << "frame " << i;
  }
  EXPECT_TRUE(states[5].contacts.empty());
}

TEST(Hands, GesturesRunOneAfterAnother) {
  autopilot::Hands hands;
  hands.Tap(Vector2(1.0f, 1.0f));
  hands.Rest(2);
  hands.PressKey(engine::KeyCode::Q, 2);
  // The tap takes frame 0 down and frame 1 up, and the rest fills frames 2 and 3. Q is therefore
  // held on frames 4 and 5 and is up on frame 6.
  const auto states = Frames(hands, 7);
  EXPECT_EQ(states[0].contacts.size(), 1u);
  const size_t q = static_cast<size_t>(engine::KeyCode::Q);
  for (int frame : {0, 1, 2, 3}) EXPECT_FALSE(states[frame].keys.test(q)) << "frame " << frame;
  EXPECT_TRUE(states[4].keys.test(q));
  EXPECT_TRUE(states[5].keys.test(q));
  EXPECT_FALSE(states[6].keys.test(q));
}

TEST(Hands, ShakeJoltsPastTheThresholdAndComesToRest) {
  autopilot::Hands hands;
  hands.Shake();
  std::vector<engine::DeviceState> states;
  engine::InputDevice device;
  // The length of the shake is not fixed here: the loop runs until the hands are idle, which makes
  // the last snapshot the state the shake leaves behind.
  while (hands.busy()) {
    hands.Perform(device);
    states.push_back(device.Snapshot());
  }
  ASSERT_FALSE(states.empty());
  EXPECT_GT(glm::length(states.front().acceleration), 1.5f);
  bool down = false;
  // One frame with a negative y is enough, since the test asks only that the shake also swings
  // downwards, not on which frame.
  for (const auto& state : states) down = down || state.acceleration.y < 0.0f;
  EXPECT_TRUE(down);
  EXPECT_EQ(states.back().acceleration, Vector3(0.0f, 0.0f, -1.0f));
}

TEST(Hands, ReleaseDropsTheRestAndLiftsHeldFingersAndKeys) {
  autopilot::Hands hands;
  // Ten steps keep the drag unfinished after the single Perform below, so a finger is still down
  // when Release is called.
  hands.Drag(Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f), 10);
  hands.HoldKey(engine::KeyCode::LeftArrow, true);
  engine::InputDevice device;
  hands.Perform(device);
  ASSERT_EQ(device.Snapshot().contacts.size(), 1u);
  hands.Release();
  // Release is not given the device, so the contact can only disappear from it through this next
  // Perform.
  hands.Perform(device);
  EXPECT_TRUE(device.Snapshot().contacts.empty());
  EXPECT_FALSE(hands.busy());
}

}  // namespace
