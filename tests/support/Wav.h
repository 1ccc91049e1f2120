#pragma once
// Reading a WAV file back in tests, to check what would have been heard.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace gearlings::testing {

struct Wav {
  std::vector<float> samples;  // interleaved
  int channels = 0;
  int rate = 0;
  sf_count_t frames = 0;

  // Root mean square over all channels between two times in seconds.
  double Rms(double aFrom, double aTo) const {
    const auto first = static_cast<size_t>(aFrom * rate) * static_cast<size_t>(channels);
    const auto last = std::min(static_cast<size_t>(aTo * rate) * static_cast<size_t>(channels), samples.size());
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
  }
};

// The whole file as floats; empty when it cannot be read.
inline Wav ReadWav(const std::filesystem::path& aFile) {
  Wav wav;
  SF_INFO info{};
  SNDFILE* file = sf_open(aFile.c_str(), SFM_READ, &info);
  if (file == nullptr) return wav;
  wav.channels = info.channels;
  wav.rate = info.samplerate;
  wav.frames = info.frames;
  wav.samples.resize(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, wav.samples.data(), info.frames);
  sf_close(file);
  return wav;
}

}  // namespace gearlings::testing
