#pragma once
// The runaway on the race track: keeps ahead of the player relative to the scrolling world, slowly tiring
// (`difficultyModifier`), is caught once the player comes within `distanceToCatchZorbit`, dodges into the other
// lane whenever something touches it, and boosts away and vanishes when the story says so.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "game/race/RaceSpawnManager.h"

class RaceController;

class RaceZorbitController : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceZorbitController)
  static void Describe(engine::TypeBuilder<RaceZorbitController>& t);

  // Lane motion rate of a dodge: a fifth of a second.
  static constexpr float kDodgeSpeed = 5.0f;
  // Seconds from the end boost until Zorbit is hidden.
  static constexpr float kGoneAfter = 2.0f;

  static RaceZorbitController* instance;

  engine::Ref<RaceController> raceController;
  float difficultyModifier = 0.0f;
  float distanceModifier = 0.0f;
  float timeDivider = 0.0f;
  float distanceToCatchZorbit = 0.0f;
  engine::Ref<engine::GameObject> zorbit;
  engine::Ref<engine::GameObject> player;
  Lanes currentlane = Lanes::top;
  bool zorbitCaught = false;
  bool isMoving = true;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& aCollision) override;
  void OnTriggerEnter2D(engine::Collider2D* aOther) override;

  // Moves to the other lane of aLane (top or bottom).
  void SwitchLanes(Lanes aLane);
  void ZorbitEndBoost();
  engine::Routine ZorbitBeGone();
};
