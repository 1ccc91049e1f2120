// Where the shooting play taps: on the target when it is inside the zone, at the zone's edge nearest to it when
// it is outside, and at the zone's centre without one; always at the zone's depth. Which way the catch game's view
// turns to bring Zorbit to its middle, wherever he is around it.
#include <gtest/gtest.h>

#include "game/autopilot/plays/Aiming.h"

namespace autopilot {
namespace {

const engine::Bounds kZone{{0.0f, 2.0f, 1.0f}, {10.0f, 5.0f, 0.0f}};

TEST(AimShot, StaysOnTheZone) {
  struct Case {
    std::optional<engine::Vector3> target;
    engine::Vector3 aim;
  };
  const Case cases[] = {
      {engine::Vector3(-6.0f, 2.0f, 0.0f), {-6.0f, 2.0f, 1.0f}},    // inside
      {engine::Vector3(14.0f, 9.0f, 0.0f), {10.0f, 7.0f, 1.0f}},    // above and right of it
      {engine::Vector3(-3.0f, -8.0f, 0.0f), {-3.0f, -3.0f, 1.0f}},  // below it
      {std::nullopt, {0.0f, 2.0f, 1.0f}},                           // nothing to aim at
  };
  for (const Case& c : cases) {
    const engine::Vector3 aim = AimShot(kZone, c.target);
    EXPECT_FLOAT_EQ(aim.x, c.aim.x);
    EXPECT_FLOAT_EQ(aim.y, c.aim.y);
    EXPECT_FLOAT_EQ(aim.z, c.aim.z);
  }
}

TEST(TurnTowards, TurnsTheShorterWayRound) {
  struct Case {
    engine::Vector3 inView;  // x right, z forward
    Turn turn;
    float bearing;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 5.0f}, Turn::None, 0.0f},        // straight ahead
      {{0.2f, 3.0f, 5.0f}, Turn::None, 2.29f},       // within the tolerance, whatever the height
      {{5.0f, 0.0f, 5.0f}, Turn::Right, 45.0f},      // ahead on the right
      {{-5.0f, 0.0f, 5.0f}, Turn::Left, -45.0f},     // ahead on the left
      {{3.0f, 0.0f, -5.0f}, Turn::Right, 149.04f},   // behind on the right
      {{-3.0f, 0.0f, -5.0f}, Turn::Left, -149.04f},  // behind on the left
      {{0.0f, 0.0f, -5.0f}, Turn::Right, 180.0f},    // straight behind
      {{0.0f, 0.0f, 0.0f}, Turn::None, 0.0f},        // where the view stands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnTowards(c.inView, 5.0f), c.turn) << c.inView.x << ", " << c.inView.z;
    EXPECT_NEAR(BearingDegrees(c.inView), c.bearing, 0.01f);
  }
}

}  // namespace
}  // namespace autopilot
