#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALOutput.h"
#include "engine/data/Assets.h"

namespace engine {

namespace {

struct Candidate {
  AudioVoice* voice;
  int priority;
  float gain;
  float pitch;
  bool loop;
};

}  // namespace

AudioSystem::AudioSystem(Runtime& aRuntime) : runtime_(aRuntime) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Configure(const AudioSettings& aSettings) {
  settings_ = aSettings;
  output_.reset();
  output_ = OpenALOutput::Open(settings_);
  outputOpened_ = true;
}

void AudioSystem::EnsureOutput() {
  if (outputOpened_) return;
  output_ = OpenALOutput::Open(settings_);
  outputOpened_ = true;
}

int AudioSystem::voiceLimit() {
  EnsureOutput();
  return output_ ? output_->voiceLimit() : 0;
}

void AudioSystem::CloseOutputFile() {
  if (output_) output_->CloseFile();
}

void AudioSystem::SetListenerVolume(float aVolume) { listenerVolume_ = std::clamp(aVolume, 0.0f, 1.0f); }

void AudioSystem::Register(AudioSource* aSource) {
  if (std::find(sources_.begin(), sources_.end(), aSource) == sources_.end()) sources_.push_back(aSource);
}

void AudioSystem::Unregister(AudioSource* aSource) { std::erase(sources_, aSource); }

void AudioSystem::OnApplicationPause(bool aPaused) {
  if (output_) output_->SetPaused(aPaused);
}

void AudioSystem::OnFrameEnd() {
  EnsureOutput();
  // 1. Who is heard: every sound that moves on, most important first (priority, then the earliest start, so that
  //    a sound once heard is not displaced by a newcomer of the same priority).
  std::vector<Candidate> candidates;
  for (AudioSource* source : sources_) {
    const float gain = source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
    const int priority = std::clamp(source->priority, 0, 256);
    const auto add = [&](AudioVoice& aVoice, float aGain, bool aLoop) {
      aVoice.audible = false;
      if (listenerPause_ || source->paused() || source->pitch <= 0.0f || aVoice.clip->samples() == 0) return;
      candidates.push_back({&aVoice, priority, aGain, source->pitch, aLoop});
    };
    if (source->clipPlaying() && source->mainVoice().clip == source->clip) add(source->mainVoice(), gain, source->loop);
    for (AudioVoice& shot : source->oneShots()) add(shot, gain * shot.volumeScale, false);
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& aLeft, const Candidate& aRight) {
    if (aLeft.priority != aRight.priority) return aLeft.priority < aRight.priority;
    return aLeft.voice->id < aRight.voice->id;
  });
  const size_t limit = static_cast<size_t>(output_ ? output_->voiceLimit() : 0);
  if (candidates.size() > limit) candidates.resize(limit);
  std::vector<OutputVoice> heard;
  heard.reserve(candidates.size());
  for (Candidate& candidate : candidates) {
    candidate.voice->audible = true;
    heard.push_back({candidate.voice, candidate.gain, candidate.pitch, candidate.loop});
  }

  // 2. Play and render this frame's output from the positions at its start, then 3. move the sources on by the
  //    same time (audio keeps real time: the time scale does not slow it).
  const double seconds = runtime_.clock().unscaledDeltaTime;
  if (output_) {
    output_->Update(heard, listenerVolume_);
    output_->Render(seconds);
  }
  for (AudioSource* source : sources_) {
    source->mainVoice().seeked = false;
    for (AudioVoice& shot : source->oneShots()) shot.seeked = false;
    if (!listenerPause_) source->Advance(seconds);
  }
}

void InstallAudio(Runtime& aRuntime, const AudioSettings& aSettings) {
  RegisterAudioTypes();
  aRuntime.System<AudioSystem>().Configure(aSettings);
}

void RegisterAudioTypes() {
  (void)AudioClip::StaticType();
  (void)AudioSource::StaticType();
  (void)AudioListener::StaticType();
  // In two steps, so that a scene's sounds can be decoded ahead on the loading thread.
  Assets::RegisterLoader<AudioClip>({".wav", ".ogg", ".flac"}, &AudioClip::ReadFile,
                                    std::function([](const std::filesystem::path&, std::any&& aRead) {
                                      return AudioClip::FromRead(std::move(aRead));
                                    }));
}

}  // namespace engine
