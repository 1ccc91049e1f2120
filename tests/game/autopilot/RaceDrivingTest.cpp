// The race driver's lane choice on made-up tracks: dodging what comes in its lane, staying when the other lane is
// worse or cannot be reached in time, ignoring what has gone by, and going for pickups only when the way is clear.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/autopilot/plays/RaceDriving.h"

namespace autopilot {
namespace {

using Kind = RaceTrackItem::Kind;

// A track like the race scenes': two lanes, the robot at x = -6 with a 1.6-wide box, 9 units per second and a
// fifth of a second per lane change. Items are 1.6 wide, so one whose centre is d units ahead of the robot's
// centre starts touching it after (d - 1.6) / speed seconds.
RaceTrackView Track(int aLane, std::vector<RaceTrackItem> aItems, float aSpeed = 9.0f) {
  RaceTrackView view;
  view.laneCount = 2;
  view.currentLane = aLane;
  view.playerX = -6.0f;
  view.playerHalfWidth = 0.8f;
  view.speed = aSpeed;
  view.laneChangeSeconds = 0.2f;
  view.items = std::move(aItems);
  return view;
}

// An item d units ahead of the robot's centre.
RaceTrackItem Ahead(Kind aKind, int aLane, float aDistance, const char* aName = "box") {
  return {aKind, aLane, -6.0f + aDistance, 0.8f, aName};
}

struct Case {
  const char* label;
  RaceTrackView view;
  int lane;  // the lane chosen
};

void PrintTo(const Case& aCase, std::ostream* aOut) { *aOut << aCase.label; }

class ChooseRaceLaneTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChooseRaceLaneTest, ChoosesTheLane) {
  const Case& c = GetParam();
  const RaceLaneChoice choice = ChooseRaceLane(c.view);
  EXPECT_EQ(choice.lane, c.lane);
  // A move always says why; staying says nothing.
  EXPECT_EQ(choice.reason.empty(), choice.lane == c.view.currentLane) << choice.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, ChooseRaceLaneTest,
    ::testing::Values(
        Case{"an empty track keeps the lane", Track(0, {}), 0},
        Case{"an obstacle close ahead in the lane moves to the free lane", Track(0, {Ahead(Kind::Obstacle, 0, 8)}), 1},
        Case{"the bottom lane moves up", Track(1, {Ahead(Kind::Obstacle, 1, 8)}), 0},
        Case{"an obstacle far ahead waits", Track(0, {Ahead(Kind::Obstacle, 0, 17)}), 0},
        Case{"the same distance at twice the speed is close", Track(0, {Ahead(Kind::Obstacle, 0, 17)}, 18.0f), 1},
        Case{"an obstacle in the other lane keeps the lane", Track(0, {Ahead(Kind::Obstacle, 1, 5)}), 0},
        Case{"an obstacle already touching the robot still moves it out", Track(0, {Ahead(Kind::Obstacle, 0, 0.5f)}),
             1},
        Case{"an obstacle gone by is ignored", Track(0, {Ahead(Kind::Obstacle, 0, -2.0f)}), 0},
        Case{"the other lane blocked sooner keeps the lane",
             Track(0, {Ahead(Kind::Obstacle, 0, 8), Ahead(Kind::Obstacle, 1, 4)}), 0},
        Case{"the other lane blocked before the change ends keeps the lane",
             Track(0, {Ahead(Kind::Obstacle, 0, 2), Ahead(Kind::Obstacle, 1, 4)}), 0},
        Case{"the other lane blocked later moves there",
             Track(0, {Ahead(Kind::Obstacle, 0, 5), Ahead(Kind::Obstacle, 1, 12)}), 1},
        Case{"a pickup ahead in the other lane is taken", Track(0, {Ahead(Kind::Pickup, 1, 10, "gear")}), 1},
        Case{"a pickup too near to reach is left", Track(0, {Ahead(Kind::Pickup, 1, 2.5f, "gear")}), 0},
        Case{"a pickup too far ahead waits", Track(0, {Ahead(Kind::Pickup, 1, 30, "gear")}), 0},
        Case{"a pickup behind an obstacle is left",
             Track(0, {Ahead(Kind::Pickup, 1, 12, "gear"), Ahead(Kind::Obstacle, 1, 9)}), 0},
        Case{"a pickup just before an obstacle is left",
             Track(0, {Ahead(Kind::Pickup, 1, 10, "gear"), Ahead(Kind::Obstacle, 1, 11.5f)}), 0},
        Case{"a pickup in the lane beats a later one in the other lane",
             Track(0, {Ahead(Kind::Pickup, 0, 6, "gear"), Ahead(Kind::Pickup, 1, 10, "gear")}), 0},
        Case{"dodging comes before a pickup in the lane",
             Track(0, {Ahead(Kind::Pickup, 0, 3, "gear"), Ahead(Kind::Obstacle, 0, 6)}), 1}));

TEST(ChooseRaceLane, ThreeLanesMoveToTheNeighbourThatStaysClearLonger) {
  RaceTrackView view = Track(1, {Ahead(Kind::Obstacle, 1, 6), Ahead(Kind::Obstacle, 0, 12)});
  view.laneCount = 3;
  EXPECT_EQ(ChooseRaceLane(view).lane, 2);
  view.items.push_back(Ahead(Kind::Obstacle, 2, 9));
  EXPECT_EQ(ChooseRaceLane(view).lane, 0);
}

TEST(ChooseRaceLane, TheReasonNamesWhatWasDodged) {
  const RaceLaneChoice choice = ChooseRaceLane(Track(0, {Ahead(Kind::Obstacle, 0, 8, "RaceBox1")}));
  EXPECT_EQ(choice.reason, "dodging RaceBox1 in lane 0, 0.7 s ahead");
}

TEST(RaceLaneClearFor, CountsOnlyObstaclesInTheLane) {
  const RaceTrackView view =
      Track(0, {Ahead(Kind::Obstacle, 0, 10), Ahead(Kind::Obstacle, 1, 3), Ahead(Kind::Pickup, 0, 2)});
  EXPECT_TRUE(RaceLaneClearFor(view, 0.9f));
  EXPECT_FALSE(RaceLaneClearFor(view, 1.0f));
}

}  // namespace
}  // namespace autopilot
