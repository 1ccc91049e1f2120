#pragma once
// The gas-canister game: canisters pop up one after another at random spawn points (never the last one), each
// drawn behind the ones before it, and the child shoots them while their target shows; scoreLimit hits clear
// the game. Each canister is made a child of its spawn point, so that its flight is authored relative to it.
// The story hears "OnStart" when the game starts, "OnSide" every secondsTillVoCall seconds, "OnCatch"
// on the 1st, 3rd, 5th ... hit and "OnMiss" for one canister in four that gets away.
//
// Once cleared, no more canisters are spawned: those still up can be shot, and onComplete moves the story on.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeController.h"

class GasController : public engine::Behaviour {
 public:
  ENGINE_TYPE(GasController)
  static void Describe(engine::TypeBuilder<GasController>& t);
  static inline engine::Ref<GasController> instance;

  static constexpr const char* onStartString = "OnStart";
  static constexpr const char* voSideString = "OnSide";
  static constexpr const char* onMissString = "OnMiss";
  static constexpr const char* voCatchString = "OnCatch";
  static constexpr int32_t kLowestSortOrder = 3;

  engine::Ref<engine::GameObject> canister;  // the template copied for every canister
  float spawnFrequencyLow = 0.0f;
  float spawnFrequencyHigh = 0.0f;
  float secondsTillVoCall = 0.0f;
  int32_t scoreLimit = 15;
  std::vector<engine::Ref<engine::GameObject>> origin;  // spawn points
  engine::Ref<engine::GameObject> onComplete;            // shown when the game is cleared
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> sideController;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> startController;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> missController;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> catchController;
  bool spawnOK = true;
  float currentCallTime = 0.0f;
  int32_t sortOrderCans = 30;
  int32_t playerScore = 0;
  int32_t howMany = 0;
  float prevLow = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> canisters;  // live canisters

  std::vector<engine::Ref<engine::GameObject>>& Canisters() { return canisters; }

  void Awake() override;
  // Sends "OnStart"; in Start rather than Awake, so that the story controllers before it in the scene have
  // started and can hear it.
  void Start() override;
  // Keeps one spawn pending at a time and sends the hint.
  void Update() override;
  // A canister was hit: counts it, may send "OnCatch", and clears the game at scoreLimit.
  void onShot();
  // A canister has ended, shot or not: it is no longer live.
  void Forget(const engine::GameObject* aCanister);
  // The miss narration, for one miss in four.
  void OnMissed();
  bool cleared() const { return cleared_; }

 private:
  engine::Routine Spawn();
  static void Send(const engine::Ref<Tarnwick::StoryTime::StoryTimeController>& aController, const char* aValue);
  engine::RoutineHandle spawning_;
  bool cleared_ = false;
};
