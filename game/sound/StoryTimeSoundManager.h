#pragma once
// The process-wide sound manager: every sound of the app plays on one of its named channels, each a sound source
// on the manager's own object that survives scene loads. A play replaces what its channel played; different
// channels play together. Every play also starts the clip's closed captions in the scene's caption box and may
// show the speaker's portrait; a voice-over on "vo" or "VO" holds the portrait's talking half a second before
// its end.
//
// Routines (section loops and stops, caption lines, portrait holds) run on the manager and wait in game time.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/sound/CaptionFile.h"

namespace Tarnwick::StoryTime {

class StoryTimeSoundManager : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeSoundManager)
  static void Describe(engine::TypeBuilder<StoryTimeSoundManager>& t);

  using ClosedCaption = Tarnwick::StoryTime::ClosedCaption;
  struct MutedChannelData {
    float tempVolume = 0.0f;  // the volume to restore on unmute
    std::string channel;
  };

  // Tag of the scene object whose Text shows the captions, and of the one carrying the portraits.
  static constexpr const char* kCaptionTag = "ClosedCaptioning";
  static constexpr const char* kMugshotTag = "Mugshot";
  static constexpr const char* kNoChannel = "No audio channel named: ";

  bool pauseMouth = false;  // not read
  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> audioChannels;
  engine::Ref<engine::Text> ccTextBox;
  std::unordered_map<std::string, ClosedCaption> ccMap;
  std::unordered_map<std::string, std::string> mugMap;
  bool stopLoopingValue = false;
  std::string stopLoopingChannel;
  std::vector<engine::RoutineHandle> ccCoroutines;
  std::vector<MutedChannelData> mutedChannels;

  // The manager, created with its own surviving object "StoryTimeSoundManager" (and the captions loaded) when
  // there is none; null only without a running engine. While there is no caption box, looks for the one of the
  // current scene.
  static StoryTimeSoundManager* GetInstance();
  // Scene controls reach the manager by persistent calls on a manager placed in their scene, which is not the live
  // one: such a copy hands each operation registered for calls (StopSoundEffect, StopLooping, MuteChannel,
  // UnmuteChannel, InitiateClosedCaptioning) to GetInstance(), which owns the channels.

  // Plays the whole of aSound on aChannel (created if needed): looping as the channel's clip at aVolume, or once
  // at aVolume times the channel's volume. A muted channel keeps aVolume for its unmute and plays at 0. With
  // aEnableCaptions, starts the clip's captions and, on "vo"/"VO", the portrait hold at the clip's end.
  void PlaySound(std::shared_ptr<engine::AudioClip> aSound, const std::string& aChannel, bool aLoop, float aVolume,
                 bool aEnableCaptions = true);
  // Plays aSound from aStartTime to aEndTime (seconds into the clip) as aChannel's clip at aVolume: once, then
  // stopped; or, with aLoop, rewound to the start of the section until a stop-looping request for the channel.
  void PlaySound(std::shared_ptr<engine::AudioClip> aSound, const std::string& aChannel, bool aLoop, float aStartTime,
                 float aEndTime, float aVolume);
  // Stops the channel (a warning when there is none).
  void StopSoundEffect(const std::string& aChannel);
  // Asks the looping section on aChannel to end at its next turn; replaces any request pending.
  void StopLooping(const std::string& aChannel);
  // The channel's volume; -1 with a warning when there is no such channel.
  float GetChannelVolume(const std::string& aChannel);
  void SetChannelVolume(const std::string& aChannel, float aVolume);
  // The two names exchange their sources when both exist; otherwise nothing happens.
  void SwapAudioChannels(const std::string& aChannelA, const std::string& aChannelB);
  // Creates the channel if needed; 0 is the most important, 256 the least.
  void SetChannelPriority(const std::string& aChannel, int aPriority);
  void MuteChannel(const std::string& aChannel);
  void UnmuteChannel(const std::string& aChannel);

  // Captions of a clip by name: cancels the lines of the previous clip not shown yet and starts this clip's
  // lines; shows the speaker's portrait. A clip without an entry changes nothing.
  void InitiateClosedCaptioning(const std::string& aSoundName);
  // Shows aValue in the caption box after aDelay seconds of game time.
  engine::Routine DisplayClosedCaption(float aDelay, std::string aValue);
  // After aTime - 0.5 seconds, holds the talking of the portrait on show.
  engine::Routine StopAnim(float aTime);
  // Fills the live manager's caption tables from "strings_<system language>", else "strings", under Resources.
  static void LoadLocalization();
  // The device's language as the platform names it ("English", "French", ...).
  static std::string GetSystemLanguage();

  engine::Routine LoopSoundAfterSeconds(std::string aChannel, float aStartTime, float aEndTime);
  engine::Routine StopSoundAfterSeconds(std::string aChannel, float aTime);

  // The channel's source, or null when there is none.
  engine::AudioSource* FindChannel(const std::string& aChannel) const;
  // The channel's source, created when there is none.
  engine::AudioSource* Channel(const std::string& aChannel);

  // Applies the parent's switches (SoundSwitches.h): mutes or unmutes every channel by its kind and shows or
  // hides the caption box. Called when a channel is made or renamed, at a scene load and when a switch changes.
  void ApplySoundSwitches();
  // After a scene load: what was started for a sound that no longer plays is dropped, so that it cannot show a
  // caption, hold a portrait or stop a sound of the new scene.
  void OnSceneLoaded();

 private:
  // The live manager when this is a copy placed in a scene; null when this is the live one.
  StoryTimeSoundManager* LiveInstead();
  MutedChannelData* FindMuted(const std::string& aChannel);
  void ApplyCaptionSwitch();
  // aVolume, or 0 with aVolume kept for the unmute when the channel is muted.
  float MuteRule(const std::string& aChannel, float aVolume);
  void StartCaptions(const std::string& aSoundName, const std::string& aChannel);
  bool ChannelPlaying(const std::string& aChannel) const;

  struct ChannelRoutine {
    std::string channel;
    engine::RoutineHandle handle;
  };
  // Adds a routine to aList, dropping those that have ended.
  static void Track(std::vector<ChannelRoutine>& aList, const std::string& aChannel, engine::RoutineHandle aHandle);

  std::string captionChannel_;                // the channel whose play the running caption lines belong to
  std::vector<ChannelRoutine> pendingStops_;  // StopSoundAfterSeconds
  std::vector<ChannelRoutine> pendingHolds_;  // StopAnim
};

// An asset handed over by reference as the shared clip the sources play: the cached content clip of that path;
// null (with a warning) for anything else.
std::shared_ptr<engine::AudioClip> SharedClip(const engine::Asset& aAsset);

}  // namespace Tarnwick::StoryTime
