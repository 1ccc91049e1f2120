#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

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

namespace {

// Limits on what a sound file may make the loader hold: its header can claim any size, so samples are decoded in
// blocks and the clip grows only by what actually decodes.
constexpr double kMaxClipSeconds = 600.0;
constexpr int kMaxClipChannels = 8;
constexpr int kMaxClipFrequency = 192000;
// Ten minutes of 48 kHz stereo: a highly compressible file may not decode into more than this.
constexpr sf_count_t kMaxClipSampleValues = 600 * 48000 * 2;
constexpr sf_count_t kDecodeBlockFrames = 16384;

struct SndFileCloser {
  void operator()(SNDFILE* aFile) const { sf_close(aFile); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& aFile) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(aFile.c_str(), SFM_READ, &info));
  const std::string failure = "AudioClip: cannot read '" + aFile.string() + "': ";
  if (!file) {
    Log::Error(failure + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels <= 0 || info.channels > kMaxClipChannels) {
    Log::Error(failure + std::to_string(info.channels) + " channels (1 to " + std::to_string(kMaxClipChannels) +
               " are allowed)");
    return nullptr;
  }
  if (info.samplerate <= 0 || info.samplerate > kMaxClipFrequency) {
    Log::Error(failure + "a rate of " + std::to_string(info.samplerate) + " Hz (1 to " +
               std::to_string(kMaxClipFrequency) + " are allowed)");
    return nullptr;
  }
  const sf_count_t maxFrames =
      std::min(static_cast<sf_count_t>(kMaxClipSeconds * info.samplerate), kMaxClipSampleValues / info.channels);
  const std::string tooLong = failure + "longer than " + std::to_string(static_cast<int>(kMaxClipSeconds / 60)) +
                              " minutes or " + std::to_string(kMaxClipSampleValues) + " samples";
  if (info.frames > maxFrames) {
    Log::Error(tooLong + " (its header gives " + std::to_string(info.frames) + " sample frames)");
    return nullptr;
  }
  const auto channels = static_cast<size_t>(info.channels);
  std::vector<float> samples;
  try {
    sf_count_t frames = 0;
    for (;;) {
      samples.resize(static_cast<size_t>(frames + kDecodeBlockFrames) * channels);
      const sf_count_t read = sf_readf_float(file.get(), samples.data() + static_cast<size_t>(frames) * channels,
                                             kDecodeBlockFrames);
      if (read <= 0) break;
      frames += read;
      if (frames > maxFrames) {
        Log::Error(tooLong);
        return nullptr;
      }
    }
    samples.resize(static_cast<size_t>(frames) * channels);
    samples.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    Log::Error(failure + "out of memory while decoding");
    return nullptr;
  }
  return Create(aFile.stem().string(), std::move(samples), info.channels, info.samplerate);
}

}  // namespace engine
