/*
 * Checks clip loading and playback by what can be measured: clip properties, log messages and the
 * loudness of a recorded wave file. Clip tests write small sound files into a temporary content
 * folder and load them by name. Playback tests share a fixture: they create sources, step the
 * runtime in frames of 1/60 second, then close the output file and read it back. A frame count
 * therefore translates straight into a time window of the recording, and a test's windows depend
 * on the order and length of its earlier steps. Windows usually sit slightly inside the segment
 * they measure, which keeps its edges out of the comparison.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "tests/support/Wav.h"

using namespace engine;

namespace {

// Frames are the clock of the playback tests: 6 are 0.1 seconds, 15 are 0.25 and 60 are one
// second.
constexpr double kFrame = 1.0 / 60.0;

// A sine tone in -aAmplitude..aAmplitude, optionally silent before aToneFrom seconds.
std::vector<float> Sine(double aSeconds, int aRate, int aChannels, float aAmplitude = 0.5f, double aToneFrom = 0.0) {
  std::vector<float> samples;
  // Rounded rather than cut off, so a product that lands just below a whole number loses no frame.
  // A quarter second at 22050 Hz is 5512.5 and becomes 5513 frames.
  const int frames = static_cast<int>(std::lround(aSeconds * aRate));
  for (int frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / aRate;
    const float value =
        t < aToneFrom ? 0.0f : aAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * t));
    // Frames are interleaved with the same value in each channel: half a second of stereo at 22050
    // Hz is 22050 floats.
    for (int channel = 0; channel < aChannels; ++channel) samples.push_back(value);
  }
  return samples;
}

// A mono clip with peak 0.5, whose own RMS is 0.5 / sqrt(2), about 0.35. Tests that ask whether a
// tone is heard at all compare with 0.1, and anything under 1e-4 counts as silence.
std::shared_ptr<AudioClip> Tone(double aSeconds, double aToneFrom = 0.0) {
  return AudioClip::Create("tone", Sine(aSeconds, 48000, 1, 0.5f, aToneFrom), 1, 48000);
}

// Must be called while a test is running, because current_test_info is null outside one. The
// process id keeps test processes that run side by side from sharing a file; within one test the
// same aName gives the same path.
std::filesystem::path TempPath(const std::string& aName) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::string(test->test_suite_name()) + "_" + test->name() + "_" + std::to_string(getpid());
  // Parameterised test names contain slashes, which would turn the file name into nested folders.
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  return std::filesystem::temp_directory_path() / ("gearlings_audio_" + unique + "_" + aName);
}

using gearlings::testing::ReadWav;
using gearlings::testing::Wav;

// A headless runtime writing its output to a file of its own.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Install({}); }
  void TearDown() override { std::filesystem::remove(outFile); }

  // Headless mode and the output path override whatever the caller passed, so a test can vary only
  // the other settings, such as maxVoices. A second call in the same test starts a new recording
  // at time 0 on the same path, and sources made before it can still be played.
  void Install(AudioSettings aSettings) {
    aSettings.headless = true;
    aSettings.outFile = outFile.string();
    InstallAudio(runtime, aSettings);
  }
  // The returned pointer is borrowed: the component belongs to its GameObject and dies with it. A
  // null clip will do for a source that plays one-shots.
  AudioSource* MakeSource(const std::string& aName, std::shared_ptr<AudioClip> aClip) {
    AudioSource* source = GameObject::Create(aName)->AddComponent<AudioSource>();
    source->clip = std::move(aClip);
    return source;
  }
  void Steps(int aFrames) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(kFrame);
  }
  // Closes the file first so that ReadWav sees the complete recording. Call it after the last step
  // that has to be heard.
  Wav Output() {
    runtime.System<AudioSystem>().CloseOutputFile();
    return ReadWav(outFile);
  }

  // Set while the fixture is constructed, when the test is already the current one, so SetUp finds
  // a path ready to install.
  std::filesystem::path outFile = TempPath("out.wav");
  Runtime runtime;
};

}  // namespace

TEST(AudioClipTest, LoadsEachFormatFromContentByFileName) {
  const std::filesystem::path content = TempPath("content");
  std::filesystem::create_directories(content / "Audio");
  Runtime runtime;
  InstallContent(runtime, content);
  RegisterAudioTypes();
  const std::vector<float> samples = Sine(0.5, 22050, 2);
  for (const auto& [extension, format] :
       std::vector<std::pair<std::string, int>>{{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                                {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                                {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}}) {
    SCOPED_TRACE(extension);
    // The extension goes into the stem as well, as in chimewav.wav. Load is given no extension, so
    // a shared stem would leave open which of the three files answered.
    const std::string name = "chime" + extension.substr(1);
    SF_INFO info{0, 22050, 2, format, 0, 0};
    SNDFILE* file = sf_open((content / "Audio" / (name + extension)).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // sf_writef_float counts frames, not floats, hence the division by the two channels.
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
    sf_close(file);

    const auto clip = Assets::Load<AudioClip>("Audio/" + name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Counts frames: 0.5 s at 22050 Hz is 11025, although the clip holds twice as many values.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  }
  std::filesystem::remove_all(content);
}

// A FLAC file of nothing but its stream header, which claims aFrames sample frames of aChannels channels.
std::string ForgedFlac(uint64_t aFrames, int aChannels, uint64_t aRate = 44100) {
  // Lengths are given explicitly because the literals contain zero bytes, at which a plain C
  // string would end. The 34 bytes of stream info add up as 4 + 6 on the next line, 8 from the
  // packed word and 16 at the end.
  std::string bytes("fLaC\x80\x00\x00\x22", 8);  // the last (and only) metadata block: 34 bytes of stream info
  bytes += std::string("\x10\x00\x10\x00", 4) + std::string(6, '\0');  // block sizes, frame sizes
  // From the top: 20 bits of sample rate, 3 of channels minus one, 5 of bits per sample minus one
  // (15 means 16-bit) and 36 of frame count. A larger argument would spill into its neighbour;
  // 655350 still fits below 2^20 = 1048576, and two billion frames lie well below 2^36.
  const uint64_t packed = (aRate << 44) | (static_cast<uint64_t>(aChannels - 1) << 41) | (15ull << 36) | aFrames;
  // Most significant byte first, as FLAC stores its numbers, whatever the byte order of the
  // machine.
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((packed >> shift) & 0xff);
  return bytes + std::string(16, '\0');  // checksum
}

// Sound files whose headers lie or ask too much: each is refused with one error naming it, without holding the
// memory its header claims; a long genuine file still decodes to its last frame.
TEST(AudioClipTest, RefusesForgedAndOversizedFilesWithOneErrorNamingThem) {
  const std::filesystem::path content = TempPath("content");
  std::filesystem::create_directories(content / "Audio");
  Runtime runtime;
  InstallContent(runtime, content);
  RegisterAudioTypes();
  struct Case {
    std::string name;
    std::string bytes;
    std::string error;
  };
  // Two billion frames at 44100 Hz claim about 12.6 hours, and with eight 16-bit channels about 32
  // GB. The "fast" file claims 1000 frames, under 2 ms, so its length can't be what gets it
  // refused.
  const std::vector<Case> cases{
      {"eight", ForgedFlac(2'000'000'000, 8), "longer than 10 minutes"},
      {"mono", ForgedFlac(2'000'000'000, 1), "longer than 10 minutes"},
      {"fast", ForgedFlac(1000, 1, 655350), "a rate of 655350 Hz"},
      {"empty", "", "AudioClip: cannot read"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before Load opens the file.
    std::ofstream(content / "Audio" / (test.name + ".flac"), std::ios::binary) << test.bytes;
    // Made anew in each round, so the count below covers one file.
    LogCapture log;
    EXPECT_EQ(Assets::Load<AudioClip>("Audio/" + test.name), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string message = log.Entries().front().message;
    EXPECT_NE(message.find(test.name + ".flac"), std::string::npos) << message;
    EXPECT_NE(message.find(test.error), std::string::npos) << message;
  }
  {
    SCOPED_TRACE("nine channels");
    SF_INFO info{0, 8000, 9, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
    SNDFILE* file = sf_open((content / "Audio" / "nine.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The file is genuine and just 100 frames long, which leaves the channel count as the thing to
    // refuse.
    const std::vector<float> silence(9 * 100, 0.0f);
    sf_writef_float(file, silence.data(), 100);
    sf_close(file);
    LogCapture log;
    EXPECT_EQ(Assets::Load<AudioClip>("Audio/nine"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  {
    SCOPED_TRACE("several blocks");
    const std::vector<float> samples = Sine(1.25, 44100, 1);
    SF_INFO info{0, 44100, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0, 0};
    SNDFILE* file = sf_open((content / "Audio" / "long.flac").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    const auto clip = Assets::Load<AudioClip>("Audio/long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), static_cast<int>(samples.size()));
    ASSERT_TRUE(clip->is16Bit());
    // The last sample is compared as well as the count, which would expose a tail left unfilled or
    // shifted. Dividing by 32767 brings the 16-bit value back to the range of the floats.
    EXPECT_NEAR(clip->data16().back() / 32767.0f, samples.back(), 1e-3f);
  }
  std::filesystem::remove_all(content);
}

// A file keeps 16-bit samples when it holds no more than that (or is a lossy stream, which plays as 16-bit), and
// float samples when it holds more; the values are the file's either way.
TEST(AudioClipTest, SixteenBitFilesStaySixteenBit) {
  const std::filesystem::path content = TempPath("content16");
  std::filesystem::create_directories(content / "Audio");
  Runtime runtime;
  InstallContent(runtime, content);
  RegisterAudioTypes();
  const std::vector<float> samples = Sine(0.25, 22050, 1);
  const struct {
    const char* name;
    int format;
    bool sixteen;
  } cases[] = {
      {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
      {"pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, true},
      {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
      {"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, false},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SF_INFO info{0, 22050, 1, c.format, 0, 0};
    SNDFILE* file = sf_open((content / "Audio" / c.name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    const std::string stem = std::filesystem::path(c.name).stem().string();
    const auto clip = Assets::Load<AudioClip>("Audio/" + stem);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->is16Bit(), c.sixteen);
    EXPECT_EQ(clip->samples(), static_cast<int>(samples.size()));
    // Lossy and 8-bit files come back close to what went in, the others all but exactly.
    const float tolerance = c.format == (SF_FORMAT_WAV | SF_FORMAT_PCM_16) || !c.sixteen ? 1e-4f : 0.05f;
    // Spot checks: with 5513 samples the loop looks at 1000, 1997, 2994, 3991 and 4988.
    for (size_t i = 1000; i < samples.size(); i += 997) {
      const float value = c.sixteen ? clip->data16()[i] / 32767.0f : clip->data()[i];
      EXPECT_NEAR(value, samples[i], tolerance) << i;
    }
    // A clip fills one of its two sample stores and leaves the other empty, so code that reads
    // samples has to ask is16Bit first.
    EXPECT_EQ(c.sixteen ? clip->data().size() : clip->data16().size(), 0u);
  }
  std::filesystem::remove_all(content);
}

// Three samples over two channels would be one and a half frames. The second clip has a whole
// frame but a rate of 0, from which no length can be computed. Both come back null, with two
// errors between them.
TEST(AudioClipTest, CreateRefusesSamplesThatDoNotFillWholeFrames) {
  LogCapture log;
  EXPECT_EQ(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2, 48000), nullptr);
  EXPECT_EQ(AudioClip::Create("norate", {0.1f}, 1, 0), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Expected times are frames / 60 * pitch, wrapped at the one-second clip: 90 frames give 1.5 and
// so 0.5, and 75 frames at pitch 2 give 2.5 and so 0.5. Without looping, a source that reaches the
// end stops and reads 0.
TEST_F(AudioTest, PositionAdvancesByFrameTimeAndWrapsWhenLooping) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
    float time;
  };
  for (const Case& c : std::vector<Case>{{true, 1.0f, 90, true, 0.5f},
                                         {true, 1.0f, 120, true, 0.0f},
                                         {false, 1.0f, 30, true, 0.5f},
                                         {false, 1.0f, 60, false, 0.0f},
                                         {true, 2.0f, 75, true, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
    AudioSource* source = MakeSource("Speaker", Tone(1.0));
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->Play();
    Steps(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    // The 120-frame case ends exactly on the wrap and must read 0; a rounding error that left it
    // just short of 1 would fail here.
    EXPECT_NEAR(source->time(), c.time, 1e-4);
    // Removed at once, so the source of one case doesn't play on into the next.
    DestroyImmediate(source->gameObject());
  }
}

TEST_F(AudioTest, SeekingMovesTheEnginePositionAndWhatIsHeard) {
  // The first half of the clip is silent, the second half a tone: only a seek makes the first frames audible.
  AudioSource* seeker = MakeSource("Seeker", Tone(1.0, 0.5));
  seeker->Play();
  seeker->SetTime(0.5f);
  // 15 frames from 0.5 lead to 0.75, still inside the sounding half.
  Steps(15);
  EXPECT_NEAR(seeker->time(), 0.75f, 1e-4);
  const double seekedTone = Output().Rms(0.01, 0.24);
  EXPECT_GT(seekedTone, 0.1);

  // Seeking while stopped: Play goes on from there; seeking back while playing returns to silence.
  Install({});
  // With a new recording begun, the windows below count from here: six frames of tone up to 0.1 s,
  // then six of silence up to 0.2 s.
  seeker->Stop();
  seeker->SetTime(0.5f);
  seeker->Play();
  Steps(6);
  seeker->SetTime(0.0f);
  Steps(6);
  EXPECT_NEAR(seeker->time(), 0.1f, 1e-4);
  const Wav wav = Output();
  EXPECT_NEAR(wav.Rms(0.01, 0.09), seekedTone, 0.02);
  EXPECT_LT(wav.Rms(0.11, 0.2), 1e-4);
}

// The source has no clip of its own, so isPlaying speaks for the one-shots alone.
TEST_F(AudioTest, OneShotKeepsTheVolumeFactorItStartedWith) {
  // Four quarter-second segments: a reference shot; a shot at 0.8 on a source at 0.5 (heard at 0.4); a shot at 0
  // (a muted request) whose source is turned up afterwards; a shot whose source fades to half mid-way.
  AudioSource* source = MakeSource("Effects", nullptr);
  const auto shot = Tone(0.25);
  source->PlayOneShot(shot, 1.0f);
  Steps(15);
  source->volume = 0.5f;
  source->PlayOneShot(shot, 0.8f);
  Steps(15);
  // The factor of 0 stays with the shot, so raising the source's volume on the next line must not
  // make it audible.
  source->PlayOneShot(shot, 0.0f);
  source->volume = 1.0f;
  Steps(14);
  // A muted shot still takes its full time: after 14 of its 15 frames it counts as playing.
  EXPECT_TRUE(source->isPlaying());
  Steps(1);
  source->PlayOneShot(shot, 1.0f);
  // Eight frames reach 0.75 + 8 / 60 = 0.883 s, so the volume change falls between the last two
  // windows measured below.
  Steps(8);
  source->volume = 0.5f;
  Steps(7);
  EXPECT_FALSE(source->isPlaying());

  const Wav wav = Output();
  const double reference = wav.Rms(0.01, 0.24);
  EXPECT_GT(reference, 0.1);
  // Levels are taken relative to the first shot, which keeps the absolute output gain out of the
  // test. Here 0.5 * 0.8 gives 0.4.
  EXPECT_NEAR(wav.Rms(0.26, 0.49) / reference, 0.4, 0.01);
  EXPECT_LT(wav.Rms(0.51, 0.74), 1e-4);
  EXPECT_NEAR(wav.Rms(0.76, 0.88) / reference, 1.0, 0.01);
  EXPECT_NEAR(wav.Rms(0.91, 0.99) / reference, 0.5, 0.01);
}

// The recording goes on during the pause while the source's position stands still. The windows
// therefore count run time: 0.25 s playing, 0.5 s held, 0.25 s playing again and 0.25 s at half
// volume.
TEST_F(AudioTest, ListenerPauseHoldsEverySourceAndVolumeScalesTheOutput) {
  AudioSource* music = MakeSource("Music", Tone(1.0));
  music->loop = true;
  music->Play();
  Steps(15);
  AudioListener::SetPause(true);
  Steps(30);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->isVirtual());
  EXPECT_NEAR(music->time(), 0.25f, 1e-4);
  AudioListener::SetPause(false);
  Steps(15);
  EXPECT_NEAR(music->time(), 0.5f, 1e-4);
  AudioListener::SetVolume(0.5f);
  Steps(15);

  const Wav wav = Output();
  const double full = wav.Rms(0.01, 0.24);
  EXPECT_GT(full, 0.1);
  EXPECT_LT(wav.Rms(0.26, 0.74), 1e-4);
  EXPECT_NEAR(wav.Rms(0.76, 0.99) / full, 1.0, 0.01);
  EXPECT_NEAR(wav.Rms(1.01, 1.24) / full, 0.5, 0.01);
}

TEST_F(AudioTest, PriorityChoosesWhichSourcesFallSilent) {
  AudioSettings twoVoices;
  twoVoices.maxVoices = 2;
  Install(twoVoices);
  ASSERT_EQ(runtime.System<AudioSystem>().voiceLimit(), 2);
  AudioSource* narration = MakeSource("Narration", Tone(1.0));
  AudioSource* ambience = MakeSource("Ambience", Tone(1.0));
  AudioSource* effect = MakeSource("Effect", Tone(1.0));
  narration->priority = 0;
  ambience->priority = 200;
  effect->priority = 10;
  // Started with the least important first, so handing out voices in order of arrival would fail
  // the test. The lower number wins: with two voices, 0 and 10 are heard and 200 is not.
  for (AudioSource* source : {ambience, effect, narration}) {
    source->loop = true;
    source->Play();
  }
  Steps(6);
  EXPECT_FALSE(narration->isVirtual());
  EXPECT_FALSE(effect->isVirtual());
  EXPECT_TRUE(ambience->isVirtual());
  // A culled source keeps time, and is heard as soon as a voice frees up.
  EXPECT_NEAR(ambience->time(), 0.1f, 1e-4);
  narration->Stop();
  // One step is enough for the freed voice to pass to the waiting source.
  Steps(1);
  EXPECT_FALSE(ambience->isVirtual());
}

// Covers two ways of being switched off: Play on a disabled component is refused with a log
// message, and deactivating the object stops a source that Play was called on before.
TEST_F(AudioTest, DisabledSourceDoesNotPlay) {
  LogCapture log;
  AudioSource* source = MakeSource("Speaker", Tone(1.0));
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Has("Can not play a disabled audio source"));
  source->SetEnabled(true);
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, FixtureSceneWritesOneSecondOfToneThenSilence) {
  InstallContent(runtime, GEARLINGS_FIXTURES "/audio");
  RegisterAudioTypes();
  ASSERT_TRUE(runtime.LoadSceneNow("Tone"));
  Steps(120);
  const Wav wav = Output();
  ASSERT_EQ(wav.rate, kAudioOutputRate);
  ASSERT_EQ(wav.channels, kAudioOutputChannels);
  // 120 frames of 1/60 s must add up to exactly two seconds; samples lost or doubled between steps
  // would change the count.
  EXPECT_EQ(wav.frames, 2 * kAudioOutputRate);
  const double tone = wav.Rms(0.0, 1.0);
  EXPECT_GT(tone, 0.1);
  // Twenty windows of 0.1 s, each trimmed by 5 ms at both ends. Windows 0 to 9 must match the
  // level of the whole first second, so a gap or fade inside the tone shows up; from window 10 on
  // there must be silence.
  for (int window = 0; window < 20; ++window) {
    SCOPED_TRACE(window);
    const double rms = wav.Rms(window * 0.1 + 0.005, window * 0.1 + 0.095);
    if (window < 10) {
      EXPECT_NEAR(rms, tone, 0.01);
    } else {
      EXPECT_LT(rms, 1e-4);
    }
  }
}

namespace engine {
namespace {

// In a window without any sound device, the sound libraries say nothing of their own: standard error holds our
// one warning (a machine with a sound card opens it, and there is nothing to check).
TEST(AudioOutputTest, WithoutASoundDeviceOnlyOurWarningReachesStandardError) {
  ::testing::internal::CaptureStderr();
  std::string heard;
  {
    Runtime runtime;
    AudioSettings windowed;
    windowed.headless = false;
    runtime.System<AudioSystem>().Configure(windowed);
    // Capturing ends while the runtime is still alive, so anything written during its destruction
    // is not part of the text.
    heard = ::testing::internal::GetCapturedStderr();
  }
  if (heard.empty()) GTEST_SKIP() << "a sound device is there";
  EXPECT_EQ(heard, "[warning] Audio: no sound device could be opened; playing silently\n");
}

}  // namespace
}  // namespace engine
