/*
 * Tracks what a source plays as one main voice plus a list of one-shots, each with its own clip,
 * position and start id. Play, Stop, Pause and SetTime only change this state; the audio system
 * reads it at the frame's end, marks the audible voices and then calls Advance. A source must be
 * active and enabled to start a sound, and it is registered with the system from OnEnable to
 * OnDisable.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A position this close to the clip's end counts as the end: frame times summed in double fall short of whole
// seconds by a few ulps.
constexpr double kEndTolerance = 1e-9;
// Shared by all sources, so ids order starts across them; the audio system breaks priority ties
// with it.
uint64_t nextVoiceId = 1;
}  // namespace

ENGINE_DEFINE_TYPE(AudioSource, "AudioSource", Behaviour)

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("mute", &AudioSource::mute);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("priority", &AudioSource::priority);
  t.Field("pitch", &AudioSource::pitch);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Stop", &AudioSource::Stop);
  t.Operation("Pause", &AudioSource::Pause);
  t.Operation("UnPause", &AudioSource::UnPause);
}

// The audio system keeps raw pointers, so a source still registered must take itself out.
AudioSource::~AudioSource() {
  if (system_ != nullptr) system_->Unregister(this);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }

bool AudioSource::isVirtual() const {
  // Held by the listener's pause is not culled.
  if (!isPlaying() || (system_ != nullptr && system_->listenerPause())) return false;
  if (playing_ && main_.audible) return false;
  return std::none_of(shots_.begin(), shots_.end(), [](const AudioVoice& aShot) { return aShot.audible; });
}

void AudioSource::SetTime(float aSeconds) {
  const double length = clip ? clip->lengthSeconds() : 0.0;
  main_.position = std::clamp(static_cast<double>(aSeconds), 0.0, length);
  main_.seeked = true;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (" + gameObject()->name + ")");
    return;
  }
  if (!clip) return;
  // A paused or stopped clip keeps its position here, which is how Play resumes or honours an
  // earlier SetTime.
  if (playing_ && !paused_) main_.position = 0.0;
  // The kept position may lie past a newly assigned, shorter clip: 5 s in a 3 s clip becomes 3 s.
  main_.position = std::min(main_.position, clip->lengthSeconds());
  main_.clip = clip;
  main_.id = nextVoiceId++;
  main_.seeked = true;
  main_.audible = false;
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_.position = 0.0;
  main_.seeked = true;
  main_.audible = false;
  shots_.clear();
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> aClip, float aVolumeScale) {
  if (!aClip) {
    Log::Warning("PlayOneShot was called with a null AudioClip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (" + gameObject()->name + ")");
    return;
  }
  AudioVoice shot;
  shot.clip = std::move(aClip);
  shot.volumeScale = std::max(aVolumeScale, 0.0f);
  shot.id = nextVoiceId++;
  shots_.push_back(std::move(shot));
}

void AudioSource::OnEnable() {
  system_ = &Runtime::Current().System<AudioSystem>();
  system_->Register(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_ != nullptr) system_->Unregister(this);
  // Cleared so that the destructor does not unregister again.
  system_ = nullptr;
}

void AudioSource::Advance(double aSeconds) {
  if (paused_) return;
  const double step = aSeconds * std::max(pitch, 0.0f);
  // Assigning another clip while the old one plays stops it.
  if (playing_ && main_.clip != clip) {
    playing_ = false;
    main_.position = 0.0;
    main_.audible = false;
  }
  if (playing_) {
    const double length = main_.clip->lengthSeconds();
    main_.position += step;
    if (loop && length > 0.0) {
      // Keeps the overshoot so that loops stay in time: in a 2 s clip, 1.9 + 0.25 = 2.15 wraps to
      // 0.15.
      if (main_.position >= length - kEndTolerance) main_.position = std::fmod(main_.position, length);
      // A position just short of the end passes through fmod unchanged, so it is set to the start
      // here.
      if (main_.position >= length - kEndTolerance) main_.position = 0.0;
    } else if (main_.position >= length - kEndTolerance) {
      playing_ = false;
      main_.position = 0.0;
      main_.audible = false;
    }
  }
  // One-shots hold their own clip, so they play on when the source's clip changes, but they follow
  // its current pitch.
  for (AudioVoice& shot : shots_) shot.position += step;
  std::erase_if(shots_,
                [](const AudioVoice& aShot) { return aShot.position >= aShot.clip->lengthSeconds() - kEndTolerance; });
}

}  // namespace engine
