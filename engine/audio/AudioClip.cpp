/*
 * Builds clips from ready samples or from sound files, as float or 16-bit data. File loading runs
 * in two halves: ReadFile checks the header, decodes and packs samples or an error text into a
 * SoundRead inside a std::any; FromRead unpacks it, logs the error or makes the clip. Float
 * results pass through Create and its checks, while 16-bit ones fill the clip directly and rely on
 * the checks ReadFile has made.
 */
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
  // The channel count is tested first because the later tests divide by it. Seven values for two
  // channels are refused (7 % 2 = 1); an empty vector passes and gives a clip of zero length. The
  // frame count must fit the int it is stored in.
  if (aChannels <= 0 || aFrequency <= 0 || aSamples.size() % static_cast<size_t>(aChannels) != 0 ||
      aSamples.size() / static_cast<size_t>(aChannels) > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Log::Error("AudioClip '" + aName + "': needs channels, a rate and whole sample frames");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(aName);
  clip->channels_ = aChannels;
  clip->frequency_ = aFrequency;
  // Counted before the move below empties aSamples.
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
  // The mask drops the container and byte order, so the sample encoding alone decides. Encodings
  // not listed, such as 24-bit PCM, are kept as float.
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

// Decodes every sample frame, a block at a time, into aSamples; false past aMaxFrames.
template <class Sample, class Read>
bool DecodeAll(Read aRead, size_t aChannels, sf_count_t aMaxFrames, std::vector<Sample>& aSamples) {
  sf_count_t frames = 0;
  for (;;) {
    // Makes room for one more block behind what is decoded. The write address is worked out anew
    // each round, since the resize may move the buffer. 20000 stereo frames arrive as 16384, then
    // 3616, then 0, and the final resize trims the vector to 40000 values.
    aSamples.resize(static_cast<size_t>(frames + kDecodeBlockFrames) * aChannels);
    const sf_count_t read = aRead(aSamples.data() + static_cast<size_t>(frames) * aChannels, kDecodeBlockFrames);
    if (read <= 0) break;
    frames += read;
    // Tested after each block, so the buffer outgrows the limit by less than two blocks before
    // decoding stops.
    if (frames > aMaxFrames) return false;
  }
  aSamples.resize(static_cast<size_t>(frames) * aChannels);
  aSamples.shrink_to_fit();
  return true;
}

// What ReadFile hands to FromRead.
struct SoundRead {
  std::string name;
  std::string error;  // the whole message; empty on success
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples;
  std::vector<int16_t> samples16;
  bool as16 = false;
};

// Moves the caller's record out with the error set, so aRead must not be used afterwards.
SoundRead Failed(SoundRead& aRead, std::string aError) {
  aRead.error = std::move(aError);
  return std::move(aRead);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& aFile) { return FromRead(ReadFile(aFile)); }

std::any AudioClip::ReadFile(const std::filesystem::path& aFile) {
  SoundRead read;
  read.name = aFile.stem().string();
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(aFile.c_str(), SFM_READ, &info));
  const std::string failure = "AudioClip: cannot read '" + aFile.string() + "': ";
  // With no handle to ask, a null argument makes libsndfile report why the last open failed.
  if (!file) return Failed(read, failure + sf_strerror(nullptr));
  if (info.channels <= 0 || info.channels > kMaxClipChannels) {
    return Failed(read, failure + std::to_string(info.channels) + " channels (1 to " +
                            std::to_string(kMaxClipChannels) + " are allowed)");
  }
  if (info.samplerate <= 0 || info.samplerate > kMaxClipFrequency) {
    return Failed(read, failure + "a rate of " + std::to_string(info.samplerate) + " Hz (1 to " +
                            std::to_string(kMaxClipFrequency) + " are allowed)");
  }
  // The smaller of the time limit and the value limit, in frames. 48 kHz stereo reaches both at
  // 28,800,000 frames; 192 kHz stereo is held to the same number by the value limit, which is 150
  // seconds.
  const sf_count_t maxFrames =
      std::min(static_cast<sf_count_t>(kMaxClipSeconds * info.samplerate), kMaxClipSampleValues / info.channels);
  const std::string tooLong = failure + "longer than " + std::to_string(static_cast<int>(kMaxClipSeconds / 60)) +
                              " minutes or " + std::to_string(kMaxClipSampleValues) + " samples";
  // Refuses a file by its header before decoding anything; DecodeAll applies the same limit to the
  // frames that really arrive.
  if (info.frames > maxFrames) {
    return Failed(read, tooLong + " (its header gives " + std::to_string(info.frames) + " sample frames)");
  }
  const auto channels = static_cast<size_t>(info.channels);
  read.channels = info.channels;
  read.frequency = info.samplerate;
  read.as16 = Holds16Bits(info.format);
  // Growing the sample vectors can throw; running out of memory becomes an ordinary load error
  // here.
  try {
    SNDFILE* in = file.get();
    if (read.as16) {
      // A lossy stream may decode a little past full scale: clip it rather than let it wrap round.
      sf_command(in, SFC_SET_CLIPPING, nullptr, SF_TRUE);
      // The readf calls count frames rather than single values, as DecodeAll expects.
      auto decode = [in](int16_t* aTo, sf_count_t aFrames) { return sf_readf_short(in, aTo, aFrames); };
      if (!DecodeAll(decode, channels, maxFrames, read.samples16)) return Failed(read, tooLong);
    } else {
      auto decode = [in](float* aTo, sf_count_t aFrames) { return sf_readf_float(in, aTo, aFrames); };
      if (!DecodeAll(decode, channels, maxFrames, read.samples)) return Failed(read, tooLong);
    }
  } catch (const std::bad_alloc&) {
    read.samples = {};
    read.samples16 = {};
    return Failed(read, failure + "out of memory while decoding");
  }
  return read;
}

std::shared_ptr<AudioClip> AudioClip::FromRead(std::any&& aRead) {
  // The pointer form of any_cast gives null for another content type instead of throwing.
  auto* read = std::any_cast<SoundRead>(&aRead);
  if (read == nullptr) return nullptr;
  if (!read->error.empty()) {
    Log::Error(read->error);
    return nullptr;
  }
  if (!read->as16) return Create(std::move(read->name), std::move(read->samples), read->channels, read->frequency);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(read->name);
  clip->channels_ = read->channels;
  clip->frequency_ = read->frequency;
  // ReadFile has ensured at least one channel and a frame count that fits an int. The count is
  // taken before the samples are moved away.
  clip->samples_ = static_cast<int>(read->samples16.size() / static_cast<size_t>(read->channels));
  clip->data16_ = std::move(read->samples16);
  return clip;
}

}  // namespace engine
