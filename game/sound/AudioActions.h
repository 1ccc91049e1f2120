#pragma once
// The story actions that control sound. Each does its work inside DoEnable and lets the script go on at once;
// volume fades run as routines on the sequence's component, their first step inside DoEnable.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

namespace Tarnwick::StoryTime {

// The clip a story event's reference names, or none when it resolves to nothing.
std::shared_ptr<engine::AudioClip> ResolveClip(const StoryTimeAudioClip& aReference);

// Plays the whole clip on the channel, with captions.
class PlaySound : public StoryTimeAction {
 public:
  ENGINE_TYPE(PlaySound)
  static void Describe(engine::TypeBuilder<PlaySound>& t);
  std::string channel;
  StoryTimeAudioClip sound{this};
  bool loop = false;
  float volume = 1.0f;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Plays the clip from startTime to endTime, once or (loop) until a StopLoopingSound for the channel.
class PlaySoundChunk : public StoryTimeAction {
 public:
  ENGINE_TYPE(PlaySoundChunk)
  static void Describe(engine::TypeBuilder<PlaySoundChunk>& t);
  std::string channel;
  StoryTimeAudioClip sound{this};
  bool loop = false;
  float volume = 1.0f;
  float startTime = 0.0f;
  float endTime = 0.0f;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

class StopSound : public StoryTimeAction {
 public:
  ENGINE_TYPE(StopSound)
  static void Describe(engine::TypeBuilder<StopSound>& t);
  std::string channel;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

class StopLoopingSound : public StoryTimeAction {
 public:
  ENGINE_TYPE(StopLoopingSound)
  static void Describe(engine::TypeBuilder<StopLoopingSound>& t);
  std::string channel;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

class SetAudioChannelPriority : public StoryTimeAction {
 public:
  ENGINE_TYPE(SetAudioChannelPriority)
  static void Describe(engine::TypeBuilder<SetAudioChannelPriority>& t);
  std::string channel;
  int32_t priority = 0;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Rewinds a scene's own sound source to 0 and sets its volume; it does not start it.
class RestartAudio : public StoryTimeAction {
 public:
  ENGINE_TYPE(RestartAudio)
  static void Describe(engine::TypeBuilder<RestartAudio>& t);
  StoryTimeAudioSource targetSource{this};
  float volume = 0.0f;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Fades a channel's volume to finalValue over fadeTime seconds of game time.
class LerpSoundVolume : public StoryTimeAction {
 public:
  ENGINE_TYPE(LerpSoundVolume)
  static void Describe(engine::TypeBuilder<LerpSoundVolume>& t);
  std::string channelName;
  float fadeTime = 0.0f;
  float finalValue = 0.0f;
  float startValue = 0.0f;  // run-time
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Fades a sound source's volume to finalValue over fadeTime seconds of game time.
class LerpSourceVolume : public StoryTimeAction {
 public:
  ENGINE_TYPE(LerpSourceVolume)
  static void Describe(engine::TypeBuilder<LerpSourceVolume>& t);
  StoryTimeAudioSource source{this};
  float fadeTime = 0.0f;
  float finalValue = 0.0f;
  float startValue = 0.0f;  // run-time
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Plays newSound on "crossfadeaudio", fades channel down and the new sound up over fadeTime, and when both fades
// are done exchanges the two names, so that channel plays the new sound and "crossfadeaudio" the silent old one.
class CrossfadeAudio : public StoryTimeAction {
 public:
  ENGINE_TYPE(CrossfadeAudio)
  static void Describe(engine::TypeBuilder<CrossfadeAudio>& t);
  static constexpr const char* kCrossfadeChannel = "crossfadeaudio";

  std::string channel;
  StoryTimeAudioClip newSound{this};
  bool newSoundLoop = false;
  float newSoundStartVolume = 0.0f;
  float newSoundFinalVolume = 1.0f;
  float fadeTime = 0.0f;
  // Run-time. completedFades is never reset: a second pass of the same action swaps at its first finished fade.
  float startFadeDownValue = 0.0f;
  float startFadeUpValue = 0.0f;
  int32_t completedFades = 0;

  void DoEnable(StoryTimeSequence& aParentSequence) override;
  // Called by each of the two fades when it ends.
  void FadeFinished();
};

}  // namespace Tarnwick::StoryTime
