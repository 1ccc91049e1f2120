/*
 * Turns steps of a story script into sound changes. The simple actions find the sound manager, or
 * a scene's sound source, inside DoEnable, make their calls and return; when it cannot be found
 * they do nothing. The fading actions first read the present volume as the starting point, then
 * start a VolumeFade routine on the sequence, which moves a FadeTarget frame by frame and ends
 * with a callback. CrossfadeAudio runs two such fades side by side and lets their shared callback
 * count them before it exchanges the channels.
 */
#include "game/sound/AudioActions.h"

#include <algorithm>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/story/StoryTimeSequence.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(PlaySound, "Tarnwick.StoryTime.PlaySound", StoryTimeAction)
ENGINE_DEFINE_TYPE(PlaySoundChunk, "Tarnwick.StoryTime.PlaySoundChunk", StoryTimeAction)
ENGINE_DEFINE_TYPE(StopSound, "Tarnwick.StoryTime.StopSound", StoryTimeAction)
ENGINE_DEFINE_TYPE(StopLoopingSound, "Tarnwick.StoryTime.StopLoopingSound", StoryTimeAction)
ENGINE_DEFINE_TYPE(SetAudioChannelPriority, "Tarnwick.StoryTime.SetAudioChannelPriority", StoryTimeAction)
ENGINE_DEFINE_TYPE(RestartAudio, "Tarnwick.StoryTime.RestartAudio", StoryTimeAction)
ENGINE_DEFINE_TYPE(LerpSoundVolume, "Tarnwick.StoryTime.LerpSoundVolume", StoryTimeAction)
ENGINE_DEFINE_TYPE(LerpSourceVolume, "Tarnwick.StoryTime.LerpSourceVolume", StoryTimeAction)
ENGINE_DEFINE_TYPE(CrossfadeAudio, "Tarnwick.StoryTime.CrossfadeAudio", StoryTimeAction)

namespace {

// What a fade changes: a channel of the sound manager by name (through SetChannelVolume, so a missing channel
// warns at every step) or a sound source (nothing once it is gone).
class FadeTarget {
 public:
  explicit FadeTarget(std::string aChannel) : channel_(std::move(aChannel)), byName_(true) {}
  explicit FadeTarget(engine::AudioSource* aSource) : source_(aSource) {}

  void SetVolume(float aVolume) const {
    if (byName_) {
      // Looked up again at each step, because a fade runs over many frames and the manager may be
      // gone before it ends.
      if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance())
        manager->SetChannelVolume(channel_, aVolume);
    } else if (source_) {
      source_->volume = aVolume;
    }
  }

 private:
  std::string channel_;
  engine::Ref<engine::AudioSource> source_;
  // Tells the two kinds of target apart. An empty source_ could not do so, since a source that
  // disappears during a fade would then look like a channel.
  bool byName_ = false;
};

// Sets the target from aStart towards aEnd once per frame by the game time passed, while it has not passed
// aFadeTime; then aFinish. A fade time of 0 (or less) jumps to aEnd at the first step.
engine::Routine VolumeFade(FadeTarget aTarget, float aStart, float aEnd, float aFadeTime,
                           std::function<void()> aFinish) {
  // The parameters are taken by value because the routine goes on after the DoEnable that started
  // it has returned; references to its locals would dangle.
  float elapsed = 0.0f;
  // The last step usually falls short of aEnd, so aFinish has to write the exact value. Fading 1
  // to 0 over 1 second with frames of 0.4 seconds writes 1, 0.6 and 0.2; then elapsed is 1.2 and
  // the loop ends. A time of 0 still makes one pass, while a negative one skips the loop and calls
  // aFinish straight away.
  while (!(elapsed > aFadeTime)) {
    // The test for a positive time keeps 0 / 0 out of the first step of an instant fade.
    const float progress = aFadeTime > 0.0f ? std::clamp(elapsed / aFadeTime, 0.0f, 1.0f) : 1.0f;
    aTarget.SetVolume(aStart + progress * (aEnd - aStart));
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForNextFrame();
  }
  aFinish();
}

// Null both when the reference resolves to nothing and when it resolves to an object of another
// type, so callers have to check the result.
engine::AudioSource* ResolveSource(const StoryTimeAudioSource& aReference) {
  return dynamic_cast<engine::AudioSource*>(aReference.GetData());
}

}  // namespace

std::shared_ptr<engine::AudioClip> ResolveClip(const StoryTimeAudioClip& aReference) {
  engine::Asset* asset = aReference.GetData();
  // SharedClip needs an actual asset to refer to, hence the test. The play actions hand an empty
  // result on to the manager without checking it themselves.
  return asset ? SharedClip(*asset) : nullptr;
}

void PlaySound::Describe(engine::TypeBuilder<PlaySound>& t) {
  t.Field("channel", &PlaySound::channel);
  t.Field("sound", &PlaySound::sound);
  t.Field("loop", &PlaySound::loop);
  t.Field("volume", &PlaySound::volume);
}

void PlaySound::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  if (manager != nullptr) manager->PlaySound(ResolveClip(sound), channel, loop, volume, true);
}

void PlaySoundChunk::Describe(engine::TypeBuilder<PlaySoundChunk>& t) {
  t.Field("channel", &PlaySoundChunk::channel);
  t.Field("sound", &PlaySoundChunk::sound);
  t.Field("loop", &PlaySoundChunk::loop);
  t.Field("volume", &PlaySoundChunk::volume);
  t.Field("startTime", &PlaySoundChunk::startTime);
  t.Field("endTime", &PlaySoundChunk::endTime);
}

void PlaySoundChunk::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  // The two times select the overload for part of a clip, and volume comes after them here. All
  // three are floats, so a wrong order would still compile.
  if (manager != nullptr) manager->PlaySound(ResolveClip(sound), channel, loop, startTime, endTime, volume);
}

void StopSound::Describe(engine::TypeBuilder<StopSound>& t) { t.Field("channel", &StopSound::channel); }

void StopSound::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance()) manager->StopSoundEffect(channel);
}

void StopLoopingSound::Describe(engine::TypeBuilder<StopLoopingSound>& t) {
  t.Field("channel", &StopLoopingSound::channel);
}

void StopLoopingSound::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance()) manager->StopLooping(channel);
}

void SetAudioChannelPriority::Describe(engine::TypeBuilder<SetAudioChannelPriority>& t) {
  t.Field("channel", &SetAudioChannelPriority::channel);
  t.Field("priority", &SetAudioChannelPriority::priority);
}

void SetAudioChannelPriority::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance())
    manager->SetChannelPriority(channel, priority);
}

void RestartAudio::Describe(engine::TypeBuilder<RestartAudio>& t) {
  t.Field("targetSource", &RestartAudio::targetSource);
  t.Field("volume", &RestartAudio::volume);
}

void RestartAudio::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  engine::AudioSource* target = ResolveSource(targetSource);
  if (target == nullptr) return;
  // Since volume defaults to 0, an action that leaves it unset rewinds the source and also
  // silences it.
  target->SetTime(0.0f);
  target->volume = volume;
}

void LerpSoundVolume::Describe(engine::TypeBuilder<LerpSoundVolume>& t) {
  t.Field("channelName", &LerpSoundVolume::channelName);
  t.Field("fadeTime", &LerpSoundVolume::fadeTime);
  t.Field("finalValue", &LerpSoundVolume::finalValue);
}

void LerpSoundVolume::DoEnable(StoryTimeSequence& aParentSequence) {
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  if (manager == nullptr) return;
  // Read when the action runs, so the fade begins at the channel's present level without a jump.
  // The value is not registered in Describe, as it is worked out anew on each run.
  startValue = manager->GetChannelVolume(channelName);
  const FadeTarget target(channelName);
  // The callback keeps its own copies of the target and the end value, so it reads nothing from
  // this action when the fade ends.
  aParentSequence.StartCoroutine(
      VolumeFade(target, startValue, finalValue, fadeTime, [target, end = finalValue] { target.SetVolume(end); }));
}

void LerpSourceVolume::Describe(engine::TypeBuilder<LerpSourceVolume>& t) {
  t.Field("source", &LerpSourceVolume::source);
  t.Field("fadeTime", &LerpSourceVolume::fadeTime);
  t.Field("finalValue", &LerpSourceVolume::finalValue);
}

void LerpSourceVolume::DoEnable(StoryTimeSequence& aParentSequence) {
  engine::AudioSource* target = ResolveSource(source);
  if (target == nullptr) return;
  // A source at 0.8 fading to 0.2 over 2 seconds is at 0.5 after 1 second: 0.8 + 0.5 * (0.2 -
  // 0.8).
  startValue = target->volume;
  const FadeTarget fadeTarget(target);
  aParentSequence.StartCoroutine(VolumeFade(fadeTarget, startValue, finalValue, fadeTime,
                                            [fadeTarget, end = finalValue] { fadeTarget.SetVolume(end); }));
}

void CrossfadeAudio::Describe(engine::TypeBuilder<CrossfadeAudio>& t) {
  t.Field("channel", &CrossfadeAudio::channel);
  t.Field("newSound", &CrossfadeAudio::newSound);
  t.Field("newSoundLoop", &CrossfadeAudio::newSoundLoop);
  t.Field("newSoundStartVolume", &CrossfadeAudio::newSoundStartVolume);
  t.Field("newSoundFinalVolume", &CrossfadeAudio::newSoundFinalVolume);
  t.Field("fadeTime", &CrossfadeAudio::fadeTime);
}

void CrossfadeAudio::DoEnable(StoryTimeSequence& aParentSequence) {
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  if (manager == nullptr) return;
  // A channel that never played is made here, silent, as any play would make it: otherwise the fade down would
  // warn at every frame and the new sound would stay on the temporary channel, where the next cross-fade cuts it.
  manager->Channel(channel);
  manager->PlaySound(ResolveClip(newSound), kCrossfadeChannel, newSoundLoop, newSoundStartVolume, true);
  startFadeDownValue = manager->GetChannelVolume(channel);
  // Has to follow the PlaySound call above, so that the fade up starts from the volume the channel
  // has with the new sound on it.
  startFadeUpValue = manager->GetChannelVolume(kCrossfadeChannel);
  // The sequence owns this action and the fades alike, so the action outlives them.
  auto finished = [this] { FadeFinished(); };
  // Neither fade writes its own exact end value; FadeFinished does it for both.
  aParentSequence.StartCoroutine(VolumeFade(FadeTarget(channel), startFadeDownValue, 0.0f, fadeTime, finished));
  aParentSequence.StartCoroutine(VolumeFade(FadeTarget(std::string(kCrossfadeChannel)), startFadeUpValue,
                                            newSoundFinalVolume, fadeTime, finished));
}

void CrossfadeAudio::FadeFinished() {
  ++completedFades;
  // The first fade to end is only counted. The second brings the count to 2 and goes on to the
  // exchange, so neither sound changes channel while the other is still fading.
  if (completedFades <= 1) return;
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  if (manager == nullptr) return;
  // Both volumes are set before the exchange, while each name still stands for the sound it faded.
  // Afterwards these calls would silence the new sound and raise the old one.
  manager->SetChannelVolume(kCrossfadeChannel, newSoundFinalVolume);
  manager->SetChannelVolume(channel, 0.0f);
  manager->SwapAudioChannels(kCrossfadeChannel, channel);
}

}  // namespace Tarnwick::StoryTime
