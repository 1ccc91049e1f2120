#pragma once
// How the autopilot drives a lane race: from what lies on the track ahead, which lane to be in. The decision works
// on a snapshot of the track in world units and seconds, so that it can be tried on made-up tracks.

#include <string>
#include <vector>

namespace autopilot {

// Something on the track that the player's robot meets when it reaches the robot's x in the robot's lane.
struct RaceTrackItem {
  enum class Kind { Obstacle, Pickup };
  Kind kind = Kind::Obstacle;
  int lane = 0;
  float x = 0.0f;  // centre; the track scrolls towards negative x
  float halfWidth = 0.5f;
  std::string name;  // for the log
};

// The track as the player's robot sees it at one frame.
struct RaceTrackView {
  int laneCount = 2;
  int currentLane = 0;
  float playerX = 0.0f;
  float playerHalfWidth = 0.5f;
  float speed = 1.0f;              // world units per second
  float laneChangeSeconds = 1.0f;  // from the swipe until the robot has left its lane
  std::vector<RaceTrackItem> items;
};

// Where to go next: `lane` is the current lane to stay; `reason` says what made a move, for the log.
struct RaceLaneChoice {
  int lane = 0;
  std::string reason;
};

// Seconds of warning the driver wants before an obstacle reaches the robot: it moves out when one comes closer.
inline constexpr float kRaceObstacleLookAhead = 1.0f;
// How far ahead (seconds) a pickup in the other lane is worth a lane change.
inline constexpr float kRacePickupLookAhead = 2.0f;
// Slack (seconds) kept between a lane change and the next thing that arrives in the new lane.
inline constexpr float kRaceSafetyMargin = 0.15f;

// Leaves the lane when an obstacle arrives within the look-ahead and a neighbouring lane stays clear for longer
// (and long enough to get there); otherwise, with nothing coming, moves to a neighbouring lane for a pickup that
// it can reach in time and pass before that lane's next obstacle. Staying is the answer when nothing is better.
RaceLaneChoice ChooseRaceLane(const RaceTrackView& aView);

// True while no obstacle reaches the robot in its current lane within aSeconds.
bool RaceLaneClearFor(const RaceTrackView& aView, float aSeconds);

}  // namespace autopilot
