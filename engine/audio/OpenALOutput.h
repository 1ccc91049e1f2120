#pragma once
// OpenAL Soft behind the audio system (private to engine/audio). It plays what the engine says is audible:
// every frame it is told the voices with their gain, pitch and loop flag, gives each a real OpenAL source
// (placed at the engine's position when it starts or was moved by hand) and frees the sources of the rest.
// Sound is not positioned: sources sit on the listener with no distance attenuation.

#include <AL/alc.h>
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace engine {

struct OutputVoice {
  const AudioVoice* voice = nullptr;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

class OpenALOutput {
 public:
  // The output aSettings ask for: headless the loopback device (with the WAV file if one is named); in a window
  // the default device, else the loopback device with a warning. Null, with a warning, if neither opens.
  static std::unique_ptr<OpenALOutput> Open(const AudioSettings& aSettings);
  ~OpenALOutput();
  OpenALOutput(const OpenALOutput&) = delete;
  OpenALOutput& operator=(const OpenALOutput&) = delete;

  int voiceLimit() const { return voiceLimit_; }
  // Makes exactly aVoices (at most voiceLimit, most important first) play, at master gain aListenerGain.
  void Update(const std::vector<OutputVoice>& aVoices, float aListenerGain);
  // Loopback: renders aSeconds of output (whole samples, the remainder carried to the next call) and writes them
  // to the file. A sound card plays by itself.
  void Render(double aSeconds);
  void CloseFile();
  // A sound card stops mixing (every source keeps its place) until resumed; the loopback device renders only
  // when asked, so it needs nothing.
  void SetPaused(bool aPaused);

 private:
  OpenALOutput() = default;
  bool CreateContext(ALCdevice* aDevice, std::vector<int> aAttributes, int aMaxVoices);
  void MakeCurrent() const;
  unsigned BufferFor(const std::shared_ptr<AudioClip>& aClip);
  unsigned TakeSource();
  void SweepBuffers();

  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned name = 0;
  };
  struct Assignment {
    uint64_t voiceId = 0;
    unsigned source = 0;
  };

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  int voiceLimit_ = 0;
  std::vector<unsigned> sources_;  // every OpenAL source made so far
  std::vector<unsigned> freeSources_;
  std::vector<Assignment> assigned_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  // Loopback rendering.
  void (*renderSamples_)(ALCdevice*, void*, int) = nullptr;
  double renderedSeconds_ = 0.0;
  int64_t renderedSamples_ = 0;
  std::vector<float> mix_;
  SNDFILE* file_ = nullptr;
};

}  // namespace engine
