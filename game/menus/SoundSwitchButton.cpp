/*
 * Ties a button with two pictures to one of the stored sound switches, found by comparing
 * switchName with the switches' keys. The button keeps no state of its own: IsOn reads the switch
 * each time, and Refresh picks the picture from that, so a switch changed elsewhere shows
 * correctly the next time the button is enabled.
 */
#include "game/menus/SoundSwitchButton.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/sound/SoundSwitches.h"

using Tarnwick::StoryTime::SoundSwitch;

ENGINE_DEFINE_TYPE(SoundSwitchButton, "SoundSwitchButton", engine::Behaviour)

void SoundSwitchButton::Describe(engine::TypeBuilder<SoundSwitchButton>& t) {
  t.Field("switchName", &SoundSwitchButton::switchName);
  t.Field("stateImage", &SoundSwitchButton::stateImage);
  t.Field("onSprite", &SoundSwitchButton::onSprite);
  t.Field("offSprite", &SoundSwitchButton::offSprite);
  t.Operation("Toggle", &SoundSwitchButton::Toggle);
}

namespace {

// The comparison is exact, so a name with different capitals or an extra space finds no switch.
std::optional<SoundSwitch> Named(const std::string& aName) {
  for (SoundSwitch s : {SoundSwitch::Narration, SoundSwitch::Music, SoundSwitch::Effects, SoundSwitch::Captions}) {
    if (Tarnwick::StoryTime::SoundSwitchKey(s) == aName) return s;
  }
  return std::nullopt;
}

}  // namespace

bool SoundSwitchButton::IsOn() const {
  const std::optional<SoundSwitch> named = Named(switchName);
  // An unknown name counts as off, so such a button shows the off picture, while Toggle logs a
  // warning and changes nothing.
  return named && Tarnwick::StoryTime::IsSoundSwitchOn(*named);
}

void SoundSwitchButton::Toggle() {
  const std::optional<SoundSwitch> named = Named(switchName);
  if (!named) {
    engine::Log::Warning("SoundSwitchButton: no switch named '" + switchName + "'");
    return;
  }
  const bool on = !Tarnwick::StoryTime::IsSoundSwitchOn(*named);
  Tarnwick::StoryTime::SetSoundSwitch(*named, on);
  engine::Log::Info("Settings: " + switchName + (on ? " on" : " off"));
  // Refresh reads the switch again, so it has to come after SetSoundSwitch.
  Refresh();
}

void SoundSwitchButton::Refresh() {
  if (stateImage) stateImage->sprite = IsOn() ? onSprite : offSprite;
}
