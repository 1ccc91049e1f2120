/*
 * Joins the parts of the catch through their static instances, each checked before use so that an
 * absent one is skipped. Update runs two independent clocks, one for the speed decay and one for
 * the hints. IncrementPoint leads either to the win or to ReleaseEnemy, which puts movement,
 * state, music and shake meter back to the hunt in one go. The flag introComplete is the shared
 * gate: story events write it, and the cooldown closes and reopens it.
 */
#include "game/catchgame/CatchZorbitController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/catchgame/EnemyMovement.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/ShakeHandler.h"
#include "game/catchgame/TrackingController.h"
#include "game/sound/AncillaryVOController.h"
#include "game/sound/SoundSwitches.h"

ENGINE_DEFINE_TYPE(CatchZorbitController, "CatchZorbitController", engine::Behaviour)

void CatchZorbitController::Describe(engine::TypeBuilder<CatchZorbitController>& t) {
  t.Field("maxDifficultyModifier", &CatchZorbitController::maxDifficultyModifier);
  t.Field("trackingDifficultyModifier", &CatchZorbitController::trackingDifficultyModifier);
  t.Field("onComplete", &CatchZorbitController::onComplete);
  t.Field("normalMusic", &CatchZorbitController::normalMusic);
  t.Field("musPlayer", &CatchZorbitController::musPlayer);
  t.Field("secondsTillVoCall", &CatchZorbitController::secondsTillVoCall);
  t.Field("botArms", &CatchZorbitController::botArms);
  t.Field("zorbitRenderer", &CatchZorbitController::zorbitRenderer);
  t.Field("onTapController", &CatchZorbitController::onTapController);
  t.Field("onReleaseController", &CatchZorbitController::onReleaseController);
  t.Field("voFindCalls", &CatchZorbitController::voFindCalls);
  t.Field("voSideCalls", &CatchZorbitController::voSideCalls);
  t.Field("introComplete", &CatchZorbitController::introComplete);
  t.Field("difficultyModifier", &CatchZorbitController::difficultyModifier);
  t.Field("counter", &CatchZorbitController::counter);
  t.Field("currentCallTime", &CatchZorbitController::currentCallTime);
  t.Field("playerPoints", &CatchZorbitController::playerPoints);
  t.Operation("LowerDifficulty", &CatchZorbitController::LowerDifficulty);
  t.Operation("RandomVoCall", &CatchZorbitController::RandomVoCall);
  t.Operation("ResetDifficulty", &CatchZorbitController::ResetDifficulty);
  t.Operation("IncrementPoint", &CatchZorbitController::IncrementPoint);
  t.Operation("ReleaseEnemy", &CatchZorbitController::ReleaseEnemy);
}

void SwitchCatchMusic(engine::AudioSource* aPlayer, const std::shared_ptr<engine::AudioClip>& aClip, bool aLoop) {
  if (aPlayer == nullptr) return;
  aPlayer->Stop();
  aPlayer->clip = aClip;
  aPlayer->loop = aLoop;
  // A music switch that is off mutes the source instead of leaving it stopped, so the clip runs
  // either way. The switch is read at this moment only; a later change is not picked up here.
  aPlayer->mute = !Tarnwick::StoryTime::IsSoundSwitchOn(Tarnwick::StoryTime::SoundSwitch::Music);
  aPlayer->Play();
}

void CatchZorbitController::Send(const engine::Ref<Tarnwick::StoryTime::StoryTimeController>& aController,
                                 const char* aValue) {
  if (aController) aController->Trigger(aValue);
}

void CatchZorbitController::Awake() {
  instance = this;
  ResetDifficulty();
}

void CatchZorbitController::Start() {
  if (ShakeHandler::instance) ShakeHandler::instance->SetEnabled(false);
}

void CatchZorbitController::Update() {
  counter += engine::Time::deltaTime();
  // At most one decay step is taken per frame, and the overshoot is dropped: reaching 1.02
  // restarts from 0, not from 0.02.
  if (counter >= 1.0f) {
    LowerDifficulty();
    counter = 0.0f;
  }
  currentCallTime += engine::Time::deltaTime();
  // With secondsTillVoCall at 0 this holds on every frame, so a scene needs a positive value to
  // space the hints out.
  if (currentCallTime >= secondsTillVoCall) {
    currentCallTime = 0.0f;
    RandomVoCall();
  }
}

void CatchZorbitController::LowerDifficulty() {
  // The test comes before the subtraction, so from 1.0 the factor needs about 60 steps, roughly a
  // minute, to stop near 0.4. A factor that already starts at or below the floor is never lowered.
  if (difficultyModifier > kDifficultyFloor) difficultyModifier -= kDifficultyStep;
}

void CatchZorbitController::RandomVoCall() {
  engine::Log::Info("Random VO Called.");
  // A scene without incidental lines (or without categories) never matches and always draws.
  int matches = 0;
  if (const AncillaryVOController* voices = AncillaryVOController::instance.Get();
      voices != nullptr && !voices->categories.empty()) {
    for (const AncillaryVO& line : voices->categories.front().listOfVos) {
      // Compared by address, not content: lastPlayedVO has to point at the element inside this
      // very list to count as a match.
      if (&line == voices->lastPlayedVO) {
        Send(voSideCalls, voSideString);
        ++matches;
      }
    }
  }
  if (matches > 0) return;
  // The upper bound is exclusive, so the draw gives 0 or 1.
  if (engine::Random::Range(0, 2) == 1) {
    Send(voSideCalls, voSideString);
  } else {
    Send(voFindCalls, voFindString);
  }
}

void CatchZorbitController::ResetDifficulty() {
  difficultyModifier = TrackingController::IsGyroEnabled ? maxDifficultyModifier : trackingDifficultyModifier;
}

void CatchZorbitController::IncrementPoint() {
  ++playerPoints;
  engine::Log::Info("Zorbit caught: point " + std::to_string(playerPoints) + " of " + std::to_string(kPointsToWin));
  if (playerPoints == kPointsToWin) {
    if (onComplete) onComplete->SetActive(true);
    // The game is over with Zorbit in the arms: a meter left running would let him escape (and tell the
    // story so) once its time ran out.
    if (ShakeHandler::instance) ShakeHandler::instance->SetEnabled(false);
    return;
  }
  ReleaseEnemy();
  // ReleaseEnemy itself leaves difficultyModifier alone. The reset belongs to the point, so a
  // caller that only releases him keeps the lowered factor.
  ResetDifficulty();
}

void CatchZorbitController::ReleaseEnemy() {
  if (botArms) botArms->SetTrigger("Daze");
  SwitchCatchMusic(musPlayer.Get(), normalMusic, true);
  // The new mode takes effect with the next path: nothing here clears the curve he was on or his
  // progress along it.
  if (EnemyMovement::instance) EnemyMovement::instance->GetNewMovementDirection();
  if (EnemyScript::instance) EnemyScript::instance->SetCurrentState(EnemyStates::hiding);
  if (ShakeHandler::instance) ShakeHandler::instance->SetEnabled(false);
  // The routine runs up to its first wait at once, so introComplete is already false when the
  // story hears of the release.
  StartCoroutine(EnemyCaughtCooldown());
  Send(onReleaseController, onReleaseString);
}

engine::Routine CatchZorbitController::EnemyCaughtCooldown() {
  introComplete = false;
  co_await engine::WaitForSeconds(kCooldownSeconds);
  // The drawing order goes back to 0 only after the wait, so he keeps the order he had when
  // released throughout the cooldown.
  if (zorbitRenderer) zorbitRenderer->sortingOrder = 0;
  introComplete = true;
}
