#pragma once
// The story events of the race scenes: switching the spawners, putting story objects on the track, changing the
// speed, counting ramps, waiting for dodged obstacles, an empty track or the caught runaway, filling a shake
// meter and ending the race. An event whose controller or object resolves to nothing does nothing.

#include <string>

#include "game/race/RaceController.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeBranch.h"
#include "game/story/StoryTimeObject.h"
#include "game/story/StoryTimeTrigger.h"

// The by-name reference to the scene's race controller.
class StoryTimeRaceController : public Tarnwick::StoryTime::StoryTimeObject<RaceController> {
 public:
  ENGINE_TYPE(StoryTimeRaceController)
  using StoryTimeObject::StoryTimeObject;
};

class AddRaceEntity : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(AddRaceEntity)
  static void Describe(engine::TypeBuilder<AddRaceEntity>& t);
  StoryTimeRaceController raceController{this};
  Tarnwick::StoryTime::StoryTimeGameObject objectToAdd{this};
  bool obstacle = false;
  int32_t lane = 0;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Jumps while exactly one ramp is left.
class BranchOnRampCheck : public Tarnwick::StoryTime::StoryTimeBranch {
 public:
  ENGINE_TYPE(BranchOnRampCheck)
  static void Describe(engine::TypeBuilder<BranchOnRampCheck>& t);
  StoryTimeRaceController raceController{this};
  BranchTo rampTotal;
  BranchTo Evaluate() override;
};

class DecreaseRampCount : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(DecreaseRampCount)
  static void Describe(engine::TypeBuilder<DecreaseRampCount>& t);
  StoryTimeRaceController raceController{this};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

class DisableSpawning : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(DisableSpawning)
  static void Describe(engine::TypeBuilder<DisableSpawning>& t);
  StoryTimeRaceController raceController{this};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

class EnableSpawning : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(EnableSpawning)
  static void Describe(engine::TypeBuilder<EnableSpawning>& t);
  StoryTimeRaceController raceController{this};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

class RaceBoostZorbit : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(RaceBoostZorbit)
  static void Describe(engine::TypeBuilder<RaceBoostZorbit>& t);
  Tarnwick::StoryTime::StoryTimeGameObject raceZorbitController{this};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

class RaceCompleteWon : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(RaceCompleteWon)
  static void Describe(engine::TypeBuilder<RaceCompleteWon>& t);
  StoryTimeRaceController raceController{this};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

class RaceLerpSpeed : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(RaceLerpSpeed)
  static void Describe(engine::TypeBuilder<RaceLerpSpeed>& t);
  StoryTimeRaceController raceController{this};
  float endValue = 0.0f;
  float lerpSpeed = 0.0f;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Each check with the device shaken (over 1.5 g) raises the slider by one; passes once it is full.
class RaceModeShakeState : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(RaceModeShakeState)
  static void Describe(engine::TypeBuilder<RaceModeShakeState>& t);
  static constexpr float kShakeThreshold = 1.5f;
  Tarnwick::StoryTime::StoryTimeSlider slider{this};
  int32_t timeToWait = 0;
  bool CheckConditions() override;
};

class ToggleSpawnManagaer : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(ToggleSpawnManagaer)
  static void Describe(engine::TypeBuilder<ToggleSpawnManagaer>& t);
  bool enable = false;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Passes once the runaway has been caught (the flag never clears).
class WaitForCaptureZorbit : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForCaptureZorbit)
  bool CheckConditions() override;
};

// Passes when the track is empty: the spawn manager's objects while it is active, else the controller's entries.
class WaitForNoObstacles : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForNoObstacles)
  static void Describe(engine::TypeBuilder<WaitForNoObstacles>& t);
  StoryTimeRaceController raceController{this};
  bool CheckConditions() override;
};

// Reads the dodged count from the race's count messages; any string that is not a decimal number reads as 0.
class WaitForRaceObstaclesDodged : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForRaceObstaclesDodged)
  static void Describe(engine::TypeBuilder<WaitForRaceObstaclesDodged>& t);
  int32_t numberOfObstaclesDodged = 0;
  int32_t obstaclesRequired = 0;
  void ActivateTrigger(const std::string& aObject) override;
  bool CheckConditions() override;
  void ResetConditions() override { numberOfObstaclesDodged = 0; }
};
