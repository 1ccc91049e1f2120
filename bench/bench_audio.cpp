// Mixing: 32 sources playing at once (one-second looping tones, mono and stereo, different rates so OpenAL
// resamples) rendered through the loopback device, one second of output in 60 frames per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<engine::AudioClip> LoopTone(int aIndex) {
  const int rate = aIndex % 2 == 0 ? 44100 : 22050;
  const int channels = aIndex % 3 == 0 ? 2 : 1;
  std::vector<float> samples;
  for (int frame = 0; frame < rate; ++frame) {
    const float value =
        0.02f * static_cast<float>(std::sin(2.0 * std::numbers::pi * (220.0 + 20.0 * aIndex) * frame / rate));
    for (int channel = 0; channel < channels; ++channel) samples.push_back(value);
  }
  return engine::AudioClip::Create("tone" + std::to_string(aIndex), std::move(samples), channels, rate);
}

void BM_Mix32SourcesOneSecond(benchmark::State& aState) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime;
  engine::InstallAudio(runtime, engine::AudioSettings{true, "", 32});
  for (int i = 0; i < 32; ++i) {
    auto* source = engine::GameObject::Create("Source" + std::to_string(i))->AddComponent<engine::AudioSource>();
    source->clip = LoopTone(i);
    source->loop = true;
    source->volume = 0.5f + 0.01f * static_cast<float>(i);
    source->Play();
  }
  for (auto _ : aState) {
    for (int frame = 0; frame < 60; ++frame) runtime.Step(1.0 / 60.0);
  }
  // Seconds per 1/60-s frame of output.
  aState.counters["per_frame"] = benchmark::Counter(static_cast<double>(aState.iterations()) * 60.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
