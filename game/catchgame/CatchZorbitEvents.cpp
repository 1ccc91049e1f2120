/*
 * Lets story sequences act on the running catch game: each action does its whole work in DoEnable
 * and keeps no state between calls. The game objects are reached through their static instances,
 * and an action whose target is absent does nothing.
 */
#include "game/catchgame/CatchZorbitEvents.h"

#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/TrackingController.h"
#include "game/sound/AudioActions.h"
#include "game/sound/StoryTimeSoundManager.h"

using Tarnwick::StoryTime::StoryTimeAction;
using Tarnwick::StoryTime::StoryTimeSequence;

ENGINE_DEFINE_TYPE(CatchZorbitEnemyToggle, "CatchZorbitEnemyToggle", StoryTimeAction)
ENGINE_DEFINE_TYPE(CatchZorbitIntroToggle, "CatchZorbitIntroToggle", StoryTimeAction)
ENGINE_DEFINE_TYPE(PlayIntroGyroControls, "PlayIntroGyroControls", StoryTimeAction)

void CatchZorbitEnemyToggle::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // Leaving intro for hiding is what lets EnemyMovement advance him, since it moves him in that
  // state only.
  if (EnemyScript::instance) EnemyScript::instance->SetCurrentState(EnemyStates::hiding);
}

void CatchZorbitIntroToggle::Describe(engine::TypeBuilder<CatchZorbitIntroToggle>& t) {
  t.Field("value", &CatchZorbitIntroToggle::value);
}

void CatchZorbitIntroToggle::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // The release cooldown writes the same flag, so a value set during its three seconds is replaced
  // by true when it ends.
  if (CatchZorbitController::instance) CatchZorbitController::instance->SetIntroComplete(value);
}

void PlayIntroGyroControls::Describe(engine::TypeBuilder<PlayIntroGyroControls>& t) {
  t.Field("gyroControls", &PlayIntroGyroControls::gyroControls);
  t.Field("touchControls", &PlayIntroGyroControls::touchControls);
  t.Field("channel", &PlayIntroGyroControls::channel);
  t.Field("loop", &PlayIntroGyroControls::loop);
  t.Field("volume", &PlayIntroGyroControls::volume);
}

void PlayIntroGyroControls::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  auto gyro = Tarnwick::StoryTime::ResolveClip(gyroControls);
  auto touch = Tarnwick::StoryTime::ResolveClip(touchControls);
  if (auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()) {
    // The mode is read when the event fires, so GyroHandler::Start must have set the flag by then.
    manager->PlaySound(TrackingController::IsGyroEnabled ? gyro : touch, channel, loop, volume, true);
  }
}
