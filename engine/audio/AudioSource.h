#pragma once
// A sound source on an object. The engine keeps its state (what plays, where in the clip, at what volume) and
// advances it by frame time at the end of every frame, so what a source reports never depends on the sound card;
// the audio system hands the audible part to OpenAL.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioSystem;

// One sound in progress on a source: its clip played by Play, or a one-shot.
struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  double position = 0.0;     // seconds into the clip
  float volumeScale = 1.0f;  // one-shots: the factor given when the shot started
  uint64_t id = 0;           // start order in the run; a new id for every start
  bool seeked = false;       // the position was moved by hand since the output last followed it
  bool audible = false;      // given a real voice by the audio system this frame
};

class AudioSource : public Behaviour {
 public:
  ENGINE_TYPE(AudioSource)
  static void Describe(TypeBuilder<AudioSource>& t);
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;
  int priority = 128;  // 0 most important .. 256 least: decides who falls silent when too many play
  float pitch = 1.0f;  // playback speed; 0 holds the sound
  bool mute = false;   // silent without losing its volume; it goes on playing (and timing) all the same

  // The clip or a one-shot is playing (a paused source is not playing).
  bool isPlaying() const;
  // Playing, but every sound of the source is culled because more play than the output allows.
  bool isVirtual() const;
  // Playback position of the clip in seconds; setting it seeks (clamped to the clip), also while stopped.
  float time() const { return static_cast<float>(main_.position); }
  void SetTime(float aSeconds);

  // Plays the clip: from the start if it is playing already, otherwise from the playback position (0 after Stop
  // or the clip's end). A disabled source does not play (warning).
  void Play();
  // Stops the clip and every one-shot and rewinds to 0.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause (or Play) goes on from there.
  void Pause();
  void UnPause();
  // Plays aClip once over whatever plays, at aVolumeScale times the source's volume; the scale is fixed for the
  // whole shot, the source's volume is applied as it changes.
  void PlayOneShot(std::shared_ptr<AudioClip> aClip, float aVolumeScale = 1.0f);

  // Lifecycle: enabling registers the source with the audio system (and plays the clip when playOnAwake);
  // disabling stops it.
  void OnEnable() override;
  void OnDisable() override;

  // For the audio system: moves the state on by aSeconds of output time.
  void Advance(double aSeconds);
  bool paused() const { return paused_; }
  bool clipPlaying() const { return playing_; }
  AudioVoice& mainVoice() { return main_; }
  std::vector<AudioVoice>& oneShots() { return shots_; }

 private:
  AudioSystem* system_ = nullptr;  // set while registered
  AudioVoice main_;
  std::vector<AudioVoice> shots_;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
