/*
 * Ties each sound switch to its preference key and each channel name to the switch that governs
 * it. Reads go to the preferences on every call; a write stores the value first and then has the
 * manager read all switches back.
 */
#include "game/sound/SoundSwitches.h"

#include "engine/data/Prefs.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/startup/PlayerPrefKeys.h"

namespace Tarnwick::StoryTime {

std::string_view SoundSwitchKey(SoundSwitch aSwitch) {
  switch (aSwitch) {
    case SoundSwitch::Narration:
      return PlayerPrefKeys::narrationKey;
    case SoundSwitch::Music:
      return PlayerPrefKeys::musicKey;
    case SoundSwitch::Effects:
      return PlayerPrefKeys::effectsKey;
    case SoundSwitch::Captions:
      return PlayerPrefKeys::captionsKey;
  }
  return PlayerPrefKeys::effectsKey;
}

SoundSwitch ChannelSwitch(std::string_view aChannel) {
  // The comparison is exact: "Vo" or "Music" matches nothing here and counts as an effects
  // channel.
  if (aChannel == "vo" || aChannel == "VO") return SoundSwitch::Narration;
  if (aChannel == "mus" || aChannel == "music" || aChannel == "MUS" || aChannel == "musspecial") {
    return SoundSwitch::Music;
  }
  return SoundSwitch::Effects;
}

bool IsSoundSwitchOn(SoundSwitch aSwitch) {
  return engine::Prefs::Instance().GetInt(std::string(SoundSwitchKey(aSwitch)), 1) != 0;
}

void SetSoundSwitch(SoundSwitch aSwitch, bool aOn) {
  engine::Prefs::Instance().SetInt(std::string(SoundSwitchKey(aSwitch)), aOn ? 1 : 0);
  // Must follow the store, because ApplySoundSwitches reads the preferences again.
  if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance()) manager->ApplySoundSwitches();
}

}  // namespace Tarnwick::StoryTime
