#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioClip, "AudioClip", void)

std::shared_ptr<AudioClip> AudioClip::Create(std::string aName, std::vector<float> aSamples, int aChannels,
                                             int aFrequency) {
  if (aChannels <= 0 || aFrequency <= 0 || aSamples.size() % static_cast<size_t>(aChannels) != 0 ||
      aSamples.size() / static_cast<size_t>(aChannels) > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Log::Error("AudioClip '" + aName + "': needs channels, a rate and whole sample frames");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(aName);
  clip->channels_ = aChannels;
  clip->frequency_ = aFrequency;
  clip->samples_ = static_cast<int>(aSamples.size() / static_cast<size_t>(aChannels));
  clip->data_ = std::move(aSamples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& aFile) {
  SF_INFO info{};
  SNDFILE* file = sf_open(aFile.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    Log::Error("AudioClip: cannot read '" + aFile.string() + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  std::vector<float> samples;
  if (info.channels > 0 && info.frames > 0 && info.frames <= std::numeric_limits<int>::max()) {
    samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  }
  sf_close(file);
  return Create(aFile.stem().string(), std::move(samples), info.channels, info.samplerate);
}

}  // namespace engine
