#pragma once
// Shared by the sound tests: a headless runtime on a temporary copy of the sound fixtures with generated tone
// clips, writing its audio output to a file of its own, and the reading of that file.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/PlatformServices.h"
#include "game/sound/SoundTypes.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "tests/support/Wav.h"

namespace soundtest {

inline constexpr double kDt = 1.0 / 60.0;
inline constexpr int kRate = 48000;

// A path for this test alone (ctest runs cases in parallel processes).
inline std::filesystem::path TempPath(const std::string& aName) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::string(test->test_suite_name()) + "_" + test->name() + "_" + std::to_string(getpid());
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  return std::filesystem::temp_directory_path() / ("gearlings_sound_" + unique + "_" + aName);
}

// A mono 440 Hz sine of aSeconds at aAmplitude.
inline std::vector<float> Sine(double aSeconds, float aAmplitude = 0.5f) {
  std::vector<float> samples(static_cast<size_t>(std::lround(aSeconds * kRate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = aAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
  }
  return samples;
}

inline void WriteWav(const std::filesystem::path& aFile, const std::vector<float>& aSamples) {
  SF_INFO info{0, kRate, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0, 0};
  SNDFILE* file = sf_open(aFile.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  sf_writef_float(file, aSamples.data(), static_cast<sf_count_t>(aSamples.size()));
  sf_close(file);
}

using gearlings::testing::ReadWav;
using gearlings::testing::Wav;

// The fixtures copied to a temporary folder, with the clips the scripts and tests name: "tone" (2 s), "short"
// (0.5 s), "vo_line" and "hold_vo" (4 s), "three_lines" (8 s), "second" and "dup" and "stranger" (2 s).
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(GEARLINGS_FIXTURES) + "/sound", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(content / "Audio");  // the clips are made here, not kept in the tree
    for (const auto& [name, seconds] : std::vector<std::pair<std::string, double>>{{"tone", 2.0},
                                                                                   {"short", 0.5},
                                                                                   {"vo_line", 4.0},
                                                                                   {"hold_vo", 4.0},
                                                                                   {"three_lines", 8.0},
                                                                                   {"second", 2.0},
                                                                                   {"dup", 2.0},
                                                                                   {"stranger", 2.0}}) {
      WriteWav(content / "Audio" / (name + ".wav"), Sine(seconds));
    }
    SetLanguage("English");
    Tarnwick::StoryTime::RegisterSoundTypes();
    engine::InstallContent(runtime, content);
    engine::InstallAnim(runtime);
    engine::InstallAudio(runtime, {.headless = true, .outFile = outFile.string()});
  }
  void TearDown() override {
    std::filesystem::remove(outFile);
    std::filesystem::remove_all(content);
  }

  // The platform's language for this test; the sound manager reads it when it is created.
  void SetLanguage(const std::string& aLanguage) {
    platform.reset();
    engine::PlatformConfig config;
    config.application.language = aLanguage;
    platform = std::make_unique<engine::PlatformServices>(std::move(config));
  }
  std::shared_ptr<engine::AudioClip> Clip(const std::string& aName) {
    return engine::Assets::Load<engine::AudioClip>("Audio/" + aName);
  }
  Tarnwick::StoryTime::StoryTimeSoundManager& Manager() {
    return *Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance();
  }
  void Steps(int aFrames) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(kDt);
  }
  Wav Output() {
    runtime.System<engine::AudioSystem>().CloseOutputFile();
    return ReadWav(outFile);
  }
  // Output time of the start of the frame about to be stepped.
  double Now() const { return static_cast<double>(engine::Time::frameCount()) * kDt; }

  std::filesystem::path content = TempPath("content");
  std::filesystem::path outFile = TempPath("out.wav");
  std::unique_ptr<engine::PlatformServices> platform;
  engine::Runtime runtime;
};

}  // namespace soundtest
