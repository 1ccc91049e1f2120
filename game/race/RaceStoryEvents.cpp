/*
 * Implements the actions, branch and triggers with which a story sequence steers a race. Events
 * that need a scene object look it up at the moment they run, through a reference or a static
 * instance, and test it for null before use. Actions work in DoEnable, the branch returns its jump
 * from Evaluate, and triggers answer in CheckConditions whether the wait is over. Most effects are
 * fields or calls on the shared race objects, so events influence each other through them:
 * DecreaseRampCount changes the counter that BranchOnRampCheck reads.
 */
#include "game/race/RaceStoryEvents.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "game/race/RaceSpawnManager.h"
#include "game/race/RaceZorbitController.h"

using Tarnwick::StoryTime::StoryTimeAction;
using Tarnwick::StoryTime::StoryTimeBranch;
using Tarnwick::StoryTime::StoryTimeEvent;
using Tarnwick::StoryTime::StoryTimeSequence;
using Tarnwick::StoryTime::StoryTimeTrigger;

// The last argument names the parent in the type system. For this reference it is
// StoryTimeObjectParent and not the templated C++ base, while the events below name
// StoryTimeAction, StoryTimeBranch or StoryTimeTrigger, as in their class declarations.
ENGINE_DEFINE_TYPE(StoryTimeRaceController, "StoryTimeRaceController", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(AddRaceEntity, "AddRaceEntity", StoryTimeAction)
ENGINE_DEFINE_TYPE(BranchOnRampCheck, "BranchOnRampCheck", StoryTimeBranch)
ENGINE_DEFINE_TYPE(DecreaseRampCount, "DecreaseRampCount", StoryTimeAction)
ENGINE_DEFINE_TYPE(DisableSpawning, "DisableSpawning", StoryTimeAction)
ENGINE_DEFINE_TYPE(EnableSpawning, "EnableSpawning", StoryTimeAction)
ENGINE_DEFINE_TYPE(RaceBoostZorbit, "RaceBoostZorbit", StoryTimeAction)
ENGINE_DEFINE_TYPE(RaceCompleteWon, "RaceCompleteWon", StoryTimeAction)
ENGINE_DEFINE_TYPE(RaceLerpSpeed, "RaceLerpSpeed", StoryTimeAction)
ENGINE_DEFINE_TYPE(RaceModeShakeState, "RaceModeShakeState", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(ToggleSpawnManagaer, "ToggleSpawnManagaer", StoryTimeAction)
ENGINE_DEFINE_TYPE(WaitForCaptureZorbit, "WaitForCaptureZorbit", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForNoObstacles, "WaitForNoObstacles", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForRaceObstaclesDodged, "WaitForRaceObstaclesDodged", StoryTimeTrigger)

void AddRaceEntity::Describe(engine::TypeBuilder<AddRaceEntity>& t) {
  t.Field("raceController", &AddRaceEntity::raceController);
  t.Field("objectToAdd", &AddRaceEntity::objectToAdd);
  t.Field("obstacle", &AddRaceEntity::obstacle);
  t.Field("lane", &AddRaceEntity::lane);
}

void AddRaceEntity::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  RaceController* race = raceController.GetData();
  engine::GameObject* object = objectToAdd.GetData();
  // Both references must resolve; a controller without an object, or the reverse, adds nothing.
  if (race != nullptr && object != nullptr) race->AddCustomEntity(object, obstacle, lane);
}

void BranchOnRampCheck::Describe(engine::TypeBuilder<BranchOnRampCheck>& t) {
  t.Field("raceController", &BranchOnRampCheck::raceController);
  t.Field("rampTotal", &BranchOnRampCheck::rampTotal);
}

StoryTimeBranch::BranchTo BranchOnRampCheck::Evaluate() {
  const RaceController* race = raceController.GetData();
  // The two rampTotal names differ: the controller's is a counter, this event's is the jump
  // target. A counter of 2 gives noBranch, 1 gives the jump, and 0 gives noBranch again. A missing
  // controller also counts as no jump.
  return race != nullptr && race->rampTotal == 1 ? rampTotal : noBranch;
}

void DecreaseRampCount::Describe(engine::TypeBuilder<DecreaseRampCount>& t) {
  t.Field("raceController", &DecreaseRampCount::raceController);
}

void DecreaseRampCount::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  RaceController* race = raceController.GetData();
  if (race == nullptr) return;
  engine::Log::Info("Decreasing ramp count");
  // Run this before BranchOnRampCheck when the branch should see the new count: from 2 it becomes
  // 1 and the branch jumps.
  race->rampTotal -= 1;
}

void DisableSpawning::Describe(engine::TypeBuilder<DisableSpawning>& t) {
  t.Field("raceController", &DisableSpawning::raceController);
}

void DisableSpawning::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // This flag belongs to the race controller. ToggleSpawnManagaer sets a separate one on the spawn
  // manager, so switching one leaves the other as it was.
  if (RaceController* race = raceController.GetData()) race->spawningEnabled = false;
}

void EnableSpawning::Describe(engine::TypeBuilder<EnableSpawning>& t) {
  t.Field("raceController", &EnableSpawning::raceController);
}

void EnableSpawning::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  RaceController* race = raceController.GetData();
  if (race == nullptr) return;
  engine::Log::Info("Spawning enabled");
  race->spawningEnabled = true;
}

void RaceBoostZorbit::Describe(engine::TypeBuilder<RaceBoostZorbit>& t) {
  t.Field("raceZorbitController", &RaceBoostZorbit::raceZorbitController);
}

void RaceBoostZorbit::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* object = raceZorbitController.GetData();
  // The reference yields a scene object, so the component has to be fetched from it; a missing
  // object and a missing component end the same way.
  RaceZorbitController* zorbit = object != nullptr ? object->GetComponent<RaceZorbitController>() : nullptr;
  if (zorbit == nullptr) return;
  engine::Log::Info("we are getting here");
  // Starts coroutines and returns, so this action does not wait for Zorbit to vanish.
  zorbit->ZorbitEndBoost();
}

void RaceCompleteWon::Describe(engine::TypeBuilder<RaceCompleteWon>& t) {
  t.Field("raceController", &RaceCompleteWon::raceController);
}

void RaceCompleteWon::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  RaceController* race = raceController.GetData();
  if (race == nullptr) return;
  engine::Log::Info("Race complete - Won!");
  race->RaceComplete();
}

void RaceLerpSpeed::Describe(engine::TypeBuilder<RaceLerpSpeed>& t) {
  t.Field("raceController", &RaceLerpSpeed::raceController);
  t.Field("endValue", &RaceLerpSpeed::endValue);
  t.Field("lerpSpeed", &RaceLerpSpeed::lerpSpeed);
}

void RaceLerpSpeed::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (RaceController* race = raceController.GetData()) race->ExternalSpeedLerp(endValue, lerpSpeed);
}

void RaceModeShakeState::Describe(engine::TypeBuilder<RaceModeShakeState>& t) {
  t.Field("slider", &RaceModeShakeState::slider);
  t.Field("timeToWait", &RaceModeShakeState::timeToWait);
}

bool RaceModeShakeState::CheckConditions() {
  // The cast gives null both for an unresolved reference and for an object that is not a Slider.
  // The trigger then keeps waiting.
  auto* meter = dynamic_cast<engine::Slider*>(slider.GetData());
  if (meter == nullptr) return false;
  // The length ignores direction: (1.2, 1.0, 0) has length about 1.56 and counts, while exactly
  // 1.5 does not. There is no pause between counts, so a shake that spans three checks adds three.
  if (glm::length(engine::Input::acceleration()) > kShakeThreshold) meter->SetValue(meter->value() + 1.0f);
  // The value is read again after the raise, so the check that fills the meter can also pass.
  return meter->value() >= meter->maxValue;
}

void ToggleSpawnManagaer::Describe(engine::TypeBuilder<ToggleSpawnManagaer>& t) {
  t.Field("enable", &ToggleSpawnManagaer::enable);
}

void ToggleSpawnManagaer::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // Uses the static instance, so it needs no reference in the story data and does nothing in a
  // scene without a spawn manager.
  if (RaceSpawnManager::instance != nullptr) RaceSpawnManager::instance->enableSpawning = enable;
}

bool WaitForCaptureZorbit::CheckConditions() {
  // Before the runaway's Awake or after its OnDestroy there is no instance, and the trigger keeps
  // waiting.
  return RaceZorbitController::instance != nullptr && RaceZorbitController::instance->zorbitCaught;
}

void WaitForNoObstacles::Describe(engine::TypeBuilder<WaitForNoObstacles>& t) {
  t.Field("raceController", &WaitForNoObstacles::raceController);
}

bool WaitForNoObstacles::CheckConditions() {
  const RaceSpawnManager* manager = RaceSpawnManager::instance;
  // The instance can exist while its object is switched off, so the null test alone would not be
  // enough to choose the source.
  if (manager == nullptr || !manager->gameObject()->activeInHierarchy()) {
    const RaceController* race = raceController.GetData();
    // Without a controller the track is not taken for empty; the trigger goes on waiting.
    return race != nullptr && race->GetActiveObstacleCount() <= 0;
  }
  const int count = manager->ActiveObjectCount();
  engine::Log::Info(std::to_string(count));
  return count == 0;
}

void WaitForRaceObstaclesDodged::Describe(engine::TypeBuilder<WaitForRaceObstaclesDodged>& t) {
  t.Field("obstaclesRequired", &WaitForRaceObstaclesDodged::obstaclesRequired);
}

void WaitForRaceObstaclesDodged::ActivateTrigger(const std::string& aObject) {
  engine::Log::Info("Activate called");
  // Cleared before parsing, so that an unreadable message leaves 0 and not the count of an earlier
  // one.
  numberOfObstaclesDodged = 0;
  // The whole text must be a decimal number (an optional sign, surrounding blanks allowed); anything else,
  // or a number beyond 32 bits, leaves 0.
  const size_t first = aObject.find_first_not_of(" \t\r\n");
  // An empty or blank text has no first character to point at, and the pointer arithmetic below
  // needs one.
  if (first == std::string::npos) return;
  const size_t last = aObject.find_last_not_of(" \t\r\n");
  const char* begin = aObject.data() + first;
  // One past the last non-blank character: for " 12 " the range holds just "12".
  const char* end = aObject.data() + last + 1;
  // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over here.
  if (*begin == '+') ++begin;
  int32_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Both tests are needed: "12a" parses as 12 without an error, but stops before the end.
  if (error == std::errc() && stop == end) numberOfObstaclesDodged = value;
}

bool WaitForRaceObstaclesDodged::CheckConditions() {
  engine::Log::Info("NUM DODGED " + std::to_string(numberOfObstaclesDodged));
  // Each message replaces the count and does not add to it, so "3" followed by "5" gives 5. A
  // requirement of 0 passes on the first check.
  return numberOfObstaclesDodged >= obstaclesRequired;
}
