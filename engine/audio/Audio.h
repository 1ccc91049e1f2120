#pragma once
// The audio module's entry points and its frame service. At the end of every frame the audio system picks the
// sounds that get a real voice (by priority), hands them to OpenAL, renders the frame's output and then moves
// every source on by the frame time. Headless, the output is OpenAL Soft's loopback device, rendered exactly one
// frame time per frame and written to a WAV file on request; in a window it is the default sound device.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;
class OpenALOutput;

struct AudioSettings {
  bool headless = true;
  std::string outFile;  // loopback output only: WAV file of everything rendered (empty: none)
  int maxVoices = 32;   // sounds heard at once; the least important of the rest fall silent
};

// Output format of the loopback device and of the written file.
inline constexpr int kAudioOutputRate = 48000;
inline constexpr int kAudioOutputChannels = 2;

class AudioSystem final : public RuntimeSystem {
 public:
  // Created on first use with the default (headless, no file) settings; InstallAudio configures it.
  explicit AudioSystem(Runtime& aRuntime);
  ~AudioSystem() override;

  // Closes the current output and opens the one aSettings ask for (falling back to a silent loopback device).
  void Configure(const AudioSettings& aSettings);
  // Sounds that can play at once: the smaller of the settings' and the device's limit (0 without any device).
  int voiceLimit();
  // Finishes the output file now; later frames are not written.
  void CloseOutputFile();

  // AudioListener's global switches: pause stops every source where it is (the output renders silence).
  bool listenerPause() const { return listenerPause_; }
  void SetListenerPause(bool aPause) { listenerPause_ = aPause; }
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float aVolume);

  // Sources register while enabled.
  void Register(AudioSource* aSource);
  void Unregister(AudioSource* aSource);

  void OnFrameEnd() override;
  // A paused application is silent: the sound card stops playing where it is and goes on from there.
  void OnApplicationPause(bool aPaused) override;

 private:
  void EnsureOutput();

  Runtime& runtime_;
  AudioSettings settings_;
  std::unique_ptr<OpenALOutput> output_;
  bool outputOpened_ = false;  // tried to open; null output_ then means no device at all
  std::vector<AudioSource*> sources_;
  bool listenerPause_ = false;
  float listenerVolume_ = 1.0f;
};

// Configures the runtime's audio (the player calls this before loading the first scene).
void InstallAudio(Runtime& aRuntime, const AudioSettings& aSettings);
// Registers AudioSource and AudioListener and the clip loader for content/Audio (.wav, .ogg, .flac). Idempotent.
void RegisterAudioTypes();

}  // namespace engine
