// A lane race (the race and the chase): the child watches the track ahead and swipes into the lane that dodges
// what comes and takes pickups, taps the boost button once a boost is ready and the lane is clear, taps the pop-up
// challenge's buttons while they are up, and shakes the device while the shake meter waits to be filled.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/autopilot/plays/RaceDriving.h"
#include "game/race/PopupButtonController.h"
#include "game/race/RaceController.h"
#include "game/race/RaceObstacleScript.h"
#include "game/race/RaceSpawnManager.h"
#include "game/race/ShakeDeviceHandler.h"

namespace autopilot {

namespace {

// Where lane swipes are made: near the left edge, at the boost button's height. The race follows one finger's
// whole stroke across lifts and turns a long vertical one into an extra lane change, so every touch of this play
// (swipes and the boost button) stays within a short vertical reach of the others.
constexpr float kSwipeX = 0.12f;
// A boost is fired only with the lane clear for this long, so that the faster track leaves time to dodge.
constexpr float kBoostClearSeconds = 1.5f;
// A child's pause between two taps on the pop-up buttons or the boost button.
constexpr double kTapPause = 0.3;
// A frame's length when the scene has not run a frame yet.
constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string ShownName(const engine::GameObject& aObject) {
  std::string name = aObject.name;
  const std::string clone = "(Clone)";
  if (name.ends_with(clone)) name.resize(name.size() - clone.size());
  return name;
}

float HalfWidth(const engine::GameObject& aObject) {
  const auto* collider = aObject.GetComponent<engine::Collider2D>();
  return collider != nullptr ? collider->bounds().extents.x : 0.5f;
}

int NearestLane(const RaceController& aRace, float aY) {
  int nearest = 0;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < aRace.lanes.size(); ++i) {
    if (!aRace.lanes[i]) continue;
    const float distance = std::fabs(aRace.lanes[i]->transform()->position().y - aY);
    if (distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

// What is on the track: the race's own obstacles and pickups, and the spawn manager's objects that are out.
RaceTrackView ReadTrack(const RaceController& aRace) {
  RaceTrackView view;
  view.laneCount = static_cast<int>(aRace.lanes.size());
  view.currentLane = aRace.currentLane;
  view.playerX = aRace.player->transform()->position().x;
  view.playerHalfWidth = aRace.playerCollider ? aRace.playerCollider->bounds().extents.x : 0.5f;
  view.speed = aRace.speed;
  // The swipe is seen a frame after the finger goes down; the change then takes 1 / laneSwitchSpeed.
  view.laneChangeSeconds = 1.0f / std::max(aRace.laneSwitchSpeed, 0.01f) + kFrameSeconds;
  for (const RaceObstacle* entry : aRace.spawnedObstacles) {
    if (entry->type == RaceObstacle::EntityType::Scenery || !entry->entityObject) continue;
    const engine::GameObject& object = *entry->entityObject;
    if (!object.activeInHierarchy()) continue;
    view.items.push_back(
        {entry->type == RaceObstacle::EntityType::Boost ? RaceTrackItem::Kind::Pickup : RaceTrackItem::Kind::Obstacle,
         entry->lane, object.transform()->position().x, HalfWidth(object), ShownName(object)});
  }
  if (const RaceSpawnManager* manager = RaceSpawnManager::instance) {
    for (const auto& pool : manager->objectPool) {
      for (const auto& object : pool) {
        if (!object || !object->activeInHierarchy()) continue;
        const auto* script = object->GetComponent<RaceObstacleScript>();
        if (script == nullptr || !script->enabled()) continue;
        const engine::Vector3 at = object->transform()->position();
        view.items.push_back({script->obstacleType == RaceObstacleScript::ObstacleType::obstacle
                                  ? RaceTrackItem::Kind::Obstacle
                                  : RaceTrackItem::Kind::Pickup,
                              NearestLane(aRace, at.y), at.x, HalfWidth(*object), ShownName(*object)});
      }
    }
  }
  return view;
}

// The shake meter on screen and not yet full.
const engine::Slider* WaitingShakeMeter() {
  const ShakeDeviceHandler* meter = ShakeDeviceHandler::instance;
  if (meter == nullptr || !meter->gameObject()->activeInHierarchy() || !meter->slider) return nullptr;
  return meter->slider->value() < meter->slider->maxValue ? meter->slider.Get() : nullptr;
}

class RacePlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "race"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<RaceController>() != nullptr; }
  void Reset() override {
    nextSwipeAt_ = 0.0;
    nextTapAt_ = 0.0;
  }

  void Step(PlayContext& aContext) override {
    RaceController* race = RaceController::instance;
    if (race == nullptr || !race->isActiveAndEnabled() || !race->player) return;
    aContext.Waiting("the race story to go on");
    if (aContext.hands.busy() || race->isMenuActive) return;
    const PopupButtonController* popup = PopupButtonController::instance;
    if (popup != nullptr && popup->buttonsSpawned && !popup->buttons.empty()) {
      TapPopupButton(aContext, *popup);
      return;
    }
    if (race->raceComplete) return;
    const RaceTrackView view = ReadTrack(*race);
    if (Drive(aContext, *race, view)) return;
    if (const engine::Slider* meter = WaitingShakeMeter(); meter != nullptr && RaceLaneClearFor(view, 0.5f)) {
      aContext.hands.Shake();
      aContext.Decide("shakes the device for the shake meter (" + std::to_string(static_cast<int>(meter->value())) +
                      " of " + std::to_string(static_cast<int>(meter->maxValue)) + ")");
      return;
    }
    Boost(aContext, *race, view);
  }

 private:
  void TapPopupButton(PlayContext& aContext, const PopupButtonController& aPopup) {
    if (aContext.scene.sceneSeconds() < nextTapAt_) return;
    for (const auto& button : aPopup.buttons) {
      if (!button || !aContext.hands.TapObject(aContext.scene, button.Get())) continue;
      aContext.Decide("taps a pop-up button (" + std::to_string(aPopup.buttons.size()) + " up)");
      nextTapAt_ = aContext.scene.sceneSeconds() + kTapPause;
      return;
    }
  }

  // Swipes towards the lane the driver chooses; true when it did.
  bool Drive(PlayContext& aContext, RaceController& aRace, const RaceTrackView& aView) {
    if (!aRace.canMove || aRace.isChangingLanes || aContext.scene.sceneSeconds() < nextSwipeAt_) return false;
    const RaceLaneChoice choice = ChooseRaceLane(aView);
    if (choice.lane == aView.currentLane) return false;
    const bool up = choice.lane < aView.currentLane;
    // Past the swipe threshold once, well short of the stroke that would queue another change.
    const float travel = std::min(aRace.SWIPE_THRESHOLD * 2.0f, RaceController::kStrokeThreshold * 0.4f);
    const engine::Vector2 centre{aContext.scene.screenSize().x * kSwipeX, SwipeHeight(aContext, aRace, travel)};
    const engine::Vector2 half{0.0f, (up ? travel : -travel) * 0.5f};
    aContext.hands.Swipe(centre - half, centre + half, 1);
    aContext.Decide(std::string("swipes ") + (up ? "up" : "down") + " to lane " + std::to_string(choice.lane) + ", " +
                    choice.reason);
    nextSwipeAt_ = aContext.scene.sceneSeconds() + aView.laneChangeSeconds + kFrameSeconds;
    return true;
  }

  // The boost button's height on screen, kept far enough from the screen's edges for the whole swipe.
  float SwipeHeight(PlayContext& aContext, RaceController& aRace, float aTravel) const {
    const float screenHeight = aContext.scene.screenSize().y;
    float height = screenHeight * 0.5f;
    if (aRace.boostButton) {
      if (const auto button = aContext.scene.ScreenPointOf(aRace.boostButton.Get())) height = button->y;
    }
    return std::clamp(height, aTravel, std::max(aTravel, screenHeight - aTravel));
  }

  void Boost(PlayContext& aContext, RaceController& aRace, const RaceTrackView& aView) {
    if (!aRace.canBoost || aContext.scene.sceneSeconds() < nextTapAt_ || !aRace.boostButton) return;
    if (!RaceLaneClearFor(aView, kBoostClearSeconds)) return;
    if (!aContext.hands.TapObject(aContext.scene, aRace.boostButton.Get())) return;
    aContext.Decide("taps the boost button: a boost is ready and the lane is clear");
    nextTapAt_ = aContext.scene.sceneSeconds() + kTapPause;
  }

  double nextSwipeAt_ = 0.0;  // no new swipe before then: the last lane change is still being carried out
  double nextTapAt_ = 0.0;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeRacePlay() { return std::make_unique<RacePlay>(); }

}  // namespace autopilot
