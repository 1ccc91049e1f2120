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

// Files whose samples fit 16 bits without loss, or lossy streams, which the player turns into 16 bits anyway.
bool Holds16Bits(int aFormat) {
  switch (aFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
    case SF_FORMAT_GSM610:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
      return true;
    default:
      return false;
  }
}

// Decodes every sample frame, a block at a time, into aSamples; false (logged) past aMaxFrames.
template <class Sample, class Read>
bool DecodeAll(Read aRead, size_t aChannels, sf_count_t aMaxFrames, const std::string& aTooLong,
               std::vector<Sample>& aSamples) {
  sf_count_t frames = 0;
  for (;;) {
    aSamples.resize(static_cast<size_t>(frames + kDecodeBlockFrames) * aChannels);
    const sf_count_t read = aRead(aSamples.data() + static_cast<size_t>(frames) * aChannels, kDecodeBlockFrames);
    if (read <= 0) break;
    frames += read;
    if (frames > aMaxFrames) {
      Log::Error(aTooLong);
      return false;
    }
  }
  aSamples.resize(static_cast<size_t>(frames) * aChannels);
  aSamples.shrink_to_fit();
  return true;
}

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
  std::vector<int16_t> samples16;
  const bool as16 = Holds16Bits(info.format);
  try {
    SNDFILE* in = file.get();
    if (as16) {
      // A lossy stream may decode a little past full scale: clip it rather than let it wrap round.
      sf_command(in, SFC_SET_CLIPPING, nullptr, SF_TRUE);
      auto read = [in](int16_t* aTo, sf_count_t aFrames) { return sf_readf_short(in, aTo, aFrames); };
      if (!DecodeAll(read, channels, maxFrames, tooLong, samples16)) return nullptr;
    } else {
      auto read = [in](float* aTo, sf_count_t aFrames) { return sf_readf_float(in, aTo, aFrames); };
      if (!DecodeAll(read, channels, maxFrames, tooLong, samples)) return nullptr;
    }
  } catch (const std::bad_alloc&) {
    Log::Error(failure + "out of memory while decoding");
    return nullptr;
  }
  if (!as16) return Create(aFile.stem().string(), std::move(samples), info.channels, info.samplerate);
  auto clip = std::make_shared<AudioClip>();
  clip->name = aFile.stem().string();
  clip->channels_ = info.channels;
  clip->frequency_ = info.samplerate;
  clip->samples_ = static_cast<int>(samples16.size() / channels);
  clip->data16_ = std::move(samples16);
  return clip;
}

}  // namespace engine
