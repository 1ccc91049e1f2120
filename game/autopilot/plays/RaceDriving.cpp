#include "game/autopilot/plays/RaceDriving.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace autopilot {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// A stopped track still counts as slowly moving, so that arrival times stay finite and ordered by distance.
constexpr float kSlowestSpeed = 0.5f;

// When an item starts and stops touching the robot, in seconds from now (negative: already begun).
struct Arrival {
  float enter = 0.0f;
  float exit = 0.0f;
};

Arrival ArrivalOf(const RaceTrackView& aView, const RaceTrackItem& aItem) {
  const float speed = std::max(aView.speed, kSlowestSpeed);
  return {(aItem.x - aItem.halfWidth - (aView.playerX + aView.playerHalfWidth)) / speed,
          (aItem.x + aItem.halfWidth - (aView.playerX - aView.playerHalfWidth)) / speed};
}

// The first item of that kind still to come (or touching now) in the lane; none when there is nothing.
const RaceTrackItem* FirstIn(const RaceTrackView& aView, int aLane, RaceTrackItem::Kind aKind) {
  const RaceTrackItem* first = nullptr;
  float firstEnter = kNever;
  for (const RaceTrackItem& item : aView.items) {
    if (item.lane != aLane || item.kind != aKind) continue;
    const Arrival arrival = ArrivalOf(aView, item);
    if (arrival.exit <= 0.0f || arrival.enter >= firstEnter) continue;
    first = &item;
    firstEnter = arrival.enter;
  }
  return first;
}

float EnterTime(const RaceTrackView& aView, const RaceTrackItem* aItem) {
  return aItem != nullptr ? ArrivalOf(aView, *aItem).enter : kNever;
}

std::string Describe(const char* aWhat, const RaceTrackItem& aItem, float aSeconds, int aLane) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %s in lane %d, %.1f s ahead", aWhat,
                aItem.name.empty() ? "something" : aItem.name.c_str(), aLane, static_cast<double>(aSeconds));
  return text;
}

}  // namespace

bool RaceLaneClearFor(const RaceTrackView& aView, float aSeconds) {
  return EnterTime(aView, FirstIn(aView, aView.currentLane, RaceTrackItem::Kind::Obstacle)) >= aSeconds;
}

RaceLaneChoice ChooseRaceLane(const RaceTrackView& aView) {
  const int here = aView.currentLane;
  const float reach = aView.laneChangeSeconds + kRaceSafetyMargin;
  std::vector<int> neighbours;
  for (const int lane : {here - 1, here + 1}) {
    if (lane >= 0 && lane < aView.laneCount) neighbours.push_back(lane);
  }

  const RaceTrackItem* threat = FirstIn(aView, here, RaceTrackItem::Kind::Obstacle);
  const float threatTime = EnterTime(aView, threat);
  if (threat != nullptr && threatTime < kRaceObstacleLookAhead) {
    int best = here;
    float bestClear = threatTime;
    for (const int lane : neighbours) {
      const float clear = EnterTime(aView, FirstIn(aView, lane, RaceTrackItem::Kind::Obstacle));
      if (clear > reach && clear > bestClear) {
        best = lane;
        bestClear = clear;
      }
    }
    if (best == here) return {here, {}};
    return {best, Describe("dodging", *threat, threatTime, here)};
  }

  const float pickupHere = EnterTime(aView, FirstIn(aView, here, RaceTrackItem::Kind::Pickup));
  RaceLaneChoice choice{here, {}};
  float chosenTime = pickupHere;
  for (const int lane : neighbours) {
    const RaceTrackItem* pickup = FirstIn(aView, lane, RaceTrackItem::Kind::Pickup);
    if (pickup == nullptr) continue;
    const Arrival arrival = ArrivalOf(aView, *pickup);
    if (arrival.enter <= reach || arrival.enter >= kRacePickupLookAhead || arrival.enter >= chosenTime) continue;
    // The lane must stay clear until the robot has passed the pickup.
    const float clear = EnterTime(aView, FirstIn(aView, lane, RaceTrackItem::Kind::Obstacle));
    if (clear <= arrival.exit + kRaceSafetyMargin) continue;
    choice = {lane, Describe("taking", *pickup, arrival.enter, lane)};
    chosenTime = arrival.enter;
  }
  return choice;
}

}  // namespace autopilot
