/*
 * Makes the sound types known to the engine and connects the story actor to the sound manager
 * through two hooks. The actor's play and stop requests arrive as plain function calls, and each
 * hook looks the manager up anew, so no pointer to it is kept between calls.
 */
#include "game/sound/SoundTypes.h"

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "game/sound/AncillaryVOController.h"
#include "game/sound/AudioActions.h"
#include "game/sound/CallAncillaryVO.h"
#include "game/sound/Localization.h"
#include "game/sound/Mugshots.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/story/StoryTimeActor.h"
#include "game/story/StoryTimeTypes.h"

namespace Tarnwick::StoryTime {

// A repeated call assigns the same two hooks again, which changes nothing.
void RegisterSoundTypes() {
  RegisterStoryTimeTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  engine::RegisterUiTypes();

  (void)StoryTimeSoundManager::StaticType();
  (void)Mugshots::StaticType();
  (void)Localization::StaticType();
  (void)LocalizationTMP::StaticType();
  (void)SpriteLocalization::StaticType();
  (void)SpriteLocalization2::StaticType();
  (void)PlaySound::StaticType();
  (void)PlaySoundChunk::StaticType();
  (void)StopSound::StaticType();
  (void)StopLoopingSound::StaticType();
  (void)SetAudioChannelPriority::StaticType();
  (void)RestartAudio::StaticType();
  (void)LerpSoundVolume::StaticType();
  (void)LerpSourceVolume::StaticType();
  (void)CrossfadeAudio::StaticType();
  (void)AncillaryVOController::StaticType();
  (void)CallAncillaryVO::StaticType();

  // The actor hands over a general asset, which SharedClip turns into the cached clip of its path.
  // A null clip ends here, before the manager creates a channel for it.
  StoryTimeActor::playSoundHook = [](engine::Asset& aClip, const std::string& aChannel, bool aLoop, float aVolume,
                                     bool aEnableCaptions) {
    std::shared_ptr<engine::AudioClip> clip = SharedClip(aClip);
    StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
    if (clip && manager) manager->PlaySound(std::move(clip), aChannel, aLoop, aVolume, aEnableCaptions);
  };
  // Without a running engine GetInstance gives null and the request is dropped.
  StoryTimeActor::stopSoundEffectHook = [](const std::string& aChannel) {
    if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance()) manager->StopSoundEffect(aChannel);
  };
}

}  // namespace Tarnwick::StoryTime
