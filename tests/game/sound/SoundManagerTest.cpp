/*
 * Checks the sound manager on two levels: the state of its channels right after a call, and the
 * samples in the recorded output. A test issues plays, lets frames pass with Steps and calls
 * Output last, since that closes the file. Recorded time runs on from the first step at 60 frames
 * a second, so the windows given to Rms follow from the frames stepped before them. The manager
 * outlives scene loads, so tests with several cases destroy it after each one, and the next starts
 * without old channels, mutes or requests.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

using soundtest::kDt;
using Tarnwick::StoryTime::StoryTimeSoundManager;

namespace {

class SoundManagerTest : public soundtest::SoundTest {};

// The priority call makes the channel, while FindChannel only looks one up and gives null for an
// unknown name. A scene load leaves the manager and its channel as they are. Destroying the object
// drops the channels, and the next GetInstance builds a new manager.
TEST_F(SoundManagerTest, CreatedOnceOnItsOwnSurvivingObjectWithChannelsOnFirstUse) {
  StoryTimeSoundManager& manager = Manager();
  EXPECT_EQ(&manager, StoryTimeSoundManager::GetInstance());
  EXPECT_EQ(manager.gameObject()->name, "StoryTimeSoundManager");
  EXPECT_EQ(manager.gameObject()->scene(), &runtime.dontDestroyScene());

  manager.SetChannelPriority("sfx", 3);
  engine::AudioSource* sfx = manager.FindChannel("sfx");
  ASSERT_NE(sfx, nullptr);
  EXPECT_EQ(sfx->priority, 3);
  EXPECT_FLOAT_EQ(sfx->volume, 1.0f);
  EXPECT_FALSE(sfx->loop);
  EXPECT_FALSE(sfx->playOnAwake);
  EXPECT_EQ(manager.FindChannel("SFX"), nullptr) << "names are compared with their case";

  runtime.LoadSceneNow("Empty");
  EXPECT_EQ(StoryTimeSoundManager::GetInstance(), &manager);
  EXPECT_EQ(manager.FindChannel("sfx"), sfx);

  engine::DestroyImmediate(manager.gameObject());
  StoryTimeSoundManager& fresh = Manager();
  EXPECT_NE(&fresh, &manager);
  EXPECT_EQ(fresh.FindChannel("sfx"), nullptr);
  EXPECT_FALSE(fresh.ccMap.empty()) << "a new manager loads the captions again";
}

// What is heard: a second play on the same channel replaces the first, on another channel they add up.
TEST_F(SoundManagerTest, ASecondPlayReplacesTheFirstOnlyOnTheSameChannel) {
  struct Case {
    const char* secondChannel;
    bool firstHeardAfterSecondEnds;
  };
  // Each case fills one second of output, "a" from 0 to 1 s and "b" from 1 to 2 s. The short clip
  // covers the first half of each second, and the 2-second tone would outlast it if it is not
  // replaced.
  for (const Case& c : {Case{"a", false}, Case{"b", true}}) {
    SCOPED_TRACE(c.secondChannel);
    StoryTimeSoundManager& manager = Manager();
    manager.PlaySound(Clip("tone"), "a", false, 1.0f);
    EXPECT_TRUE(manager.FindChannel("a")->isPlaying());
    manager.PlaySound(Clip("short"), c.secondChannel, false, 1.0f);
    Steps(60);
    EXPECT_EQ(manager.FindChannel("a")->isPlaying(), c.firstHeardAfterSecondEnds);
    manager.StopSoundEffect("a");
    engine::DestroyImmediate(manager.gameObject());
  }
  const soundtest::Wav wav = Output();
  const double single = wav.Rms(0.1, 0.4);
  ASSERT_GT(single, 0.05);
  EXPECT_LT(wav.Rms(0.6, 0.95), 0.01) << "the same channel: nothing after the short clip";
  // Both clips are the same 440 Hz sine started in the same frame, so they run in phase and their
  // amplitudes add: 0.5 + 0.5 doubles the RMS.
  EXPECT_NEAR(wav.Rms(1.1, 1.4), 2.0 * single, 0.1 * single) << "two channels: both tones together";
  EXPECT_NEAR(wav.Rms(1.6, 1.95), single, 0.1 * single) << "two channels: the long tone goes on";
}

// A one-shot's volume is a factor on the channel's volume; a looping play sets the channel's volume.
TEST_F(SoundManagerTest, OneShotVolumeScalesTheChannelVolumeLoopingSetsIt) {
  StoryTimeSoundManager& manager = Manager();
  manager.PlaySound(Clip("short"), "ref", false, 1.0f);
  Steps(30);
  // A play without a clip makes the channel, so that the volume call after it has something to
  // set; on a missing channel it would only log a warning.
  manager.PlaySound(nullptr, "shot", false, 1.0f);
  manager.SetChannelVolume("shot", 0.5f);
  manager.PlaySound(Clip("short"), "shot", false, 0.8f);
  EXPECT_FLOAT_EQ(manager.GetChannelVolume("shot"), 0.5f);
  Steps(30);
  manager.PlaySound(nullptr, "loop", false, 1.0f);
  manager.SetChannelVolume("loop", 0.5f);
  manager.PlaySound(Clip("short"), "loop", true, 0.8f);
  EXPECT_FLOAT_EQ(manager.GetChannelVolume("loop"), 0.8f);
  EXPECT_TRUE(manager.FindChannel("loop")->loop);
  Steps(30);
  const soundtest::Wav wav = Output();
  const double full = wav.Rms(0.05, 0.45);
  ASSERT_GT(full, 0.05);
  // Dividing by the reference play cancels the clip's own level and leaves the volume: 0.5 * 0.8 =
  // 0.4 for the one-shot, and 0.8 for the loop, which replaced the 0.5.
  EXPECT_NEAR(wav.Rms(0.55, 0.95) / full, 0.4, 0.02);
  EXPECT_NEAR(wav.Rms(1.05, 1.45) / full, 0.8, 0.02);
}

// A button's call to a manager placed in its scene reaches the live manager: the music it plays falls silent.
TEST_F(SoundManagerTest, SceneControlsReachTheLiveManager) {
  engine::RegisterUiTypes();
  engine::LogCapture log;
  ASSERT_TRUE(runtime.LoadSceneNow("MuteButton"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  StoryTimeSoundManager& live = Manager();
  // The scene holds a manager component of its own, which is not the instance. The button calls
  // this one, and its lists must stay empty because the call is passed on to the live manager.
  auto* placed = engine::GameObject::Find("Sound Controls")->GetComponent<StoryTimeSoundManager>();
  ASSERT_NE(placed, &live);
  live.PlaySound(Clip("tone"), "mus", true, 1.0f);
  Steps(30);
  const double pressedAt = Now();
  engine::GameObject::Find("Mute Music")->GetComponent<engine::Button>()->Press();
  Steps(30);
  EXPECT_EQ(live.mutedChannels.size(), 1u);
  EXPECT_TRUE(placed->mutedChannels.empty());
  EXPECT_TRUE(placed->audioChannels.empty());
  const soundtest::Wav wav = Output();
  EXPECT_GT(wav.Rms(0.05, pressedAt - 0.05), 0.05) << "the music plays";
  EXPECT_LT(wav.Rms(pressedAt + 0.05, pressedAt + 0.45), 0.005) << "muted by the button";
}

// Muted plays keep the requested volume for the unmute; a one-shot stays silent, a loop becomes audible.
TEST_F(SoundManagerTest, MutedPlaysAndUnmuting) {
  struct Case {
    bool loop;
    bool heardAfterUnmute;
    double from = 0.0;
  };
  std::vector<Case> cases = {{false, false}, {true, true}};
  // Taken by reference, not const, because the start time of each case is stored for the sound
  // checks after the loop.
  for (Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "one-shot");
    StoryTimeSoundManager& manager = Manager();
    manager.MuteChannel("m");
    ASSERT_EQ(manager.mutedChannels.size(), 1u);
    EXPECT_FLOAT_EQ(manager.mutedChannels[0].tempVolume, 0.0f) << "a channel that does not exist yet";
    manager.PlaySound(Clip("tone"), "m", c.loop, 0.7f);
    EXPECT_FLOAT_EQ(manager.mutedChannels[0].tempVolume, 0.7f);
    // The second mute must not overwrite the stored 0.7, which the unmute below still has to bring
    // back.
    manager.MuteChannel("m");
    EXPECT_EQ(manager.mutedChannels.size(), 1u) << "muting twice keeps one entry";
    c.from = Now();
    Steps(30);
    manager.UnmuteChannel("m");
    EXPECT_TRUE(manager.mutedChannels.empty());
    EXPECT_FLOAT_EQ(manager.GetChannelVolume("m"), 0.7f) << "unmuting sets the requested volume";
    Steps(30);
    manager.UnmuteChannel("m");  // no entry: nothing happens
    engine::DestroyImmediate(manager.gameObject());
  }
  const soundtest::Wav wav = Output();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "one-shot");
    EXPECT_LT(wav.Rms(c.from + 0.05, c.from + 0.45), 0.005) << "muted";
    // The one-shot still has 1.5 s of its tone left at the unmute and its channel is back at 0.7,
    // yet it stays silent: its loudness was settled when it was played.
    EXPECT_EQ(wav.Rms(c.from + 0.55, c.from + 0.95) > 0.05, c.heardAfterUnmute);
  }
}

// The section runs from 0.5 s to 1.0 s of the clip, so its stop is due 30 frames after the play.
// The stop belongs to the channel and not to the sound that set it up: the looping play that takes
// over at frame 15 is cut at frame 30 as well.
TEST_F(SoundManagerTest, SectionPlayStopsAtItsEndEvenUnderALaterPlay) {
  StoryTimeSoundManager& manager = Manager();
  manager.PlaySound(Clip("tone"), "s", false, 0.5f, 1.0f, 1.0f);
  engine::AudioSource* channel = manager.FindChannel("s");
  EXPECT_FLOAT_EQ(channel->time(), 0.5f);
  EXPECT_FALSE(channel->loop);
  Steps(15);
  manager.PlaySound(Clip("three_lines"), "s", true, 1.0f);
  Steps(14);
  EXPECT_TRUE(channel->isPlaying()) << "one frame before the section's end (0.5 s after its start)";
  Steps(1);
  EXPECT_FALSE(channel->isPlaying()) << "the pending stop fired under the later play";
}

// There is one stop-looping request for the whole manager, a flag and a channel name, so a second
// call replaces the first. Both sections last 0.5 s and reach their end at frame 30. There "b"
// finds its own name, clears the request and plays on, while "a" goes back to 0.25 s.
TEST_F(SoundManagerTest, LoopingSectionRewindsUntilItsStopLoopingRequestIsConsumed) {
  StoryTimeSoundManager& manager = Manager();
  manager.PlaySound(Clip("tone"), "a", true, 0.25f, 0.75f, 1.0f);
  manager.PlaySound(Clip("tone"), "b", true, 0.0f, 0.5f, 1.0f);
  engine::AudioSource* a = manager.FindChannel("a");
  engine::AudioSource* b = manager.FindChannel("b");
  Steps(15);
  manager.StopLooping("a");
  manager.StopLooping("b");  // replaces the request for "a"
  EXPECT_EQ(manager.stopLoopingChannel, "b");
  Steps(15);  // both wake at 0.5 s: "a" rewinds, "b" takes the request and plays on
  EXPECT_FALSE(manager.stopLoopingValue);
  EXPECT_EQ(manager.stopLoopingChannel, "");
  EXPECT_NEAR(a->time(), 0.25f, 0.02f);
  EXPECT_NEAR(b->time(), 0.5f, 0.02f);
  Steps(30);
  EXPECT_NEAR(a->time(), 0.25f, 0.02f) << "still looping";
  EXPECT_NEAR(b->time(), 1.0f, 0.02f);
  // 130 frames have passed now, about 2.17 s. "b" started at the clip's beginning and ran out
  // after 2 s, while "a" keeps turning within its section.
  Steps(70);
  EXPECT_FALSE(b->isPlaying()) << "played on to the clip's end";
  EXPECT_TRUE(a->isPlaying());
}

// A start beyond the clip starts at its end; the stop or the loop's next turn comes in the next frame.
TEST_F(SoundManagerTest, SectionStartingBeyondTheClip) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    StoryTimeSoundManager& manager = Manager();
    // The start of 5 s is cut to the clip's length of 2 s. That is already past the section's end
    // at 1 s, so no time is left to wait.
    manager.PlaySound(Clip("tone"), "c", loop, 5.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(manager.FindChannel("c")->time(), 2.0f);
    manager.StopLooping("c");
    Steps(1);
    EXPECT_FALSE(manager.FindChannel("c")->isPlaying());
    // A section that does not loop never looks at the request, so the flag stays set in that case.
    EXPECT_EQ(manager.stopLoopingValue, !loop) << "a loop takes the request at its turn one frame later";
    engine::DestroyImmediate(manager.gameObject());
  }
}

// Reading the volume, setting it and stopping each log one warning for an unknown name and leave
// the channel unmade; the volume then reads as -1. A swap with one unknown name changes nothing,
// so "here" keeps its source and plays on.
TEST_F(SoundManagerTest, ChannelsThatDoNotExist) {
  StoryTimeSoundManager& manager = Manager();
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(manager.GetChannelVolume("nowhere"), -1.0f);
  manager.SetChannelVolume("nowhere", 0.5f);
  manager.StopSoundEffect("nowhere");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No audio channel named: nowhere"), 3);
  manager.PlaySound(Clip("tone"), "here", false, 1.0f);
  manager.SwapAudioChannels("here", "nowhere");
  manager.UnmuteChannel("nowhere");
  EXPECT_EQ(log.Entries().size(), 3u) << "swap and unmute ignore missing channels silently";
  EXPECT_TRUE(manager.FindChannel("here")->isPlaying());
  EXPECT_EQ(manager.FindChannel("nowhere"), nullptr);
  manager.PlaySound(nullptr, "nowhere", false, 1.0f, 2.0f, 1.0f);
  EXPECT_NE(manager.FindChannel("nowhere"), nullptr) << "a play without a clip still makes the channel";
}

TEST_F(SoundManagerTest, SwapExchangesTheSourcesUnderTheNames) {
  StoryTimeSoundManager& manager = Manager();
  // The play loops so that 0.3 becomes the volume of the channel itself, which the swap can then
  // be seen to carry along. For a one-shot it would only be a factor on that sound.
  manager.PlaySound(Clip("tone"), "x", true, 0.3f);
  manager.PlaySound(nullptr, "y", false, 1.0f);
  engine::AudioSource* x = manager.FindChannel("x");
  manager.SwapAudioChannels("x", "y");
  EXPECT_EQ(manager.FindChannel("y"), x);
  EXPECT_FLOAT_EQ(manager.GetChannelVolume("y"), 0.3f);
  EXPECT_TRUE(x->isPlaying());
  EXPECT_FALSE(manager.FindChannel("x")->isPlaying());
}

// A section's pending stop dies with the scene when its channel was silenced: it would cut the next scene's sound.
TEST_F(SoundManagerTest, PendingStopOfASilencedChannelDoesNotReachTheNextScene) {
  struct Case {
    bool silencedBeforeLoad;
    bool newSoundPlaysAfterOldEnd;
  };
  // The old section's stop is due 60 frames after its play. With 10 frames before the load and 60
  // after it, that moment is passed in both cases.
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.silencedBeforeLoad);
    StoryTimeSoundManager& manager = Manager();
    manager.PlaySound(Clip("tone"), "mus", false, 0.0f, 1.0f, 1.0f);
    Steps(10);
    if (c.silencedBeforeLoad) manager.StopSoundEffect("mus");
    runtime.LoadSceneNow("Empty");
    // Silencing after the load comes too late: the channel was still sounding during the load, so
    // the pending stop was kept, and StopSoundEffect does not cancel it. It then ends the new
    // sound.
    if (!c.silencedBeforeLoad) manager.StopSoundEffect("mus");
    // An 8-second looping clip cannot end by itself within the 60 frames, so a silent channel
    // afterwards means that the old stop fired.
    manager.PlaySound(Clip("three_lines"), "mus", true, 1.0f);
    Steps(60);
    EXPECT_EQ(manager.FindChannel("mus")->isPlaying(), c.newSoundPlaysAfterOldEnd);
    engine::DestroyImmediate(manager.gameObject());
  }
}

}  // namespace
