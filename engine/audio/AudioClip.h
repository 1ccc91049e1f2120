#pragma once
// A sound asset: interleaved samples with their channel count and rate. Loaded from content/Audio/NAME.wav, .ogg
// or .flac (the clip's name is the file name without extension), or made from samples at run time. A file that
// holds 16 bits a sample or fewer, or a lossy stream (which plays as 16-bit), stays 16-bit; others stay float.

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // Registered so that references checked by type name (story clip references, animation events) accept it.
  ENGINE_TYPE(AudioClip)
  // A clip of interleaved samples in -1..1; null (with an error logged) without channels, rate or whole frames.
  static std::shared_ptr<AudioClip> Create(std::string aName, std::vector<float> aSamples, int aChannels,
                                           int aFrequency);
  // Reads a sound file with libsndfile; null with an error logged when it cannot be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& aFile);
  // LoadFile in its two steps, for loading ahead: ReadFile decodes the file on any thread and logs nothing;
  // FromRead makes the clip from that and logs what went wrong, as LoadFile does.
  static std::any ReadFile(const std::filesystem::path& aFile);
  static std::shared_ptr<AudioClip> FromRead(std::any&& aRead);

  // Seconds of sound.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(samples_) / frequency_; }
  int channels() const { return channels_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  // Sample frames (one value per channel each).
  int samples() const { return samples_; }
  // The samples of a float clip in -1..1 (empty for a 16-bit one).
  const std::vector<float>& data() const { return data_; }
  // The samples of a 16-bit clip (empty for a float one).
  const std::vector<int16_t>& data16() const { return data16_; }
  bool is16Bit() const { return !data16_.empty(); }

 private:
  std::vector<float> data_;
  std::vector<int16_t> data16_;
  int channels_ = 1;
  int frequency_ = 1;
  int samples_ = 0;
};

}  // namespace engine
