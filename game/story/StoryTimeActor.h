#pragma once
// The component through which scene objects, animation events and UI events talk to the story: trigger strings
// to the dispatch, sounds from animation events, log lines.

#include <functional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace Tarnwick::StoryTime {

class StoryTimeActor : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeActor)
  static void Describe(engine::TypeBuilder<StoryTimeActor>& t);

  // The string sent when none is given.
  static constexpr const char* kNothing = "NOTHING";

  // The four parameters an animation event carries.
  using AnimationEventData = engine::EventArguments;

  // Where sounds go: the sound manager installs these (clip, channel, loop, volume, captions) and (channel).
  // Until then a sound request is logged and dropped.
  static std::function<void(engine::Asset& aClip, const std::string& aChannel, bool aLoop, float aVolume,
                            bool aEnableCaptions)>
      playSoundHook;
  static std::function<void(const std::string& aChannel)> stopSoundEffectHook;

  void Trigger();
  void TriggerID(const std::string& aIdentifier);
  void TriggerString(const std::string& aValue);
  void TriggerStringID(const std::string& aValue, const std::string& aIdentifier);
  // Plays the event's object parameter (it must be a sound clip; otherwise nothing happens) on the channel of
  // its string parameter, looping when its integer parameter is non-zero, at the volume of its float parameter.
  void PlaySound(const AnimationEventData& aData);
  void StopSoundEffect(const std::string& aChannel);
  void DebugLog(const std::string& aLog);
};

}  // namespace Tarnwick::StoryTime
