/*
 * Checks the four sound switches through what is heard, through the mute flags of the channels,
 * through the caption components and through the stored preferences. A switch acts on channels by
 * the kind their name belongs to, and it mutes a source without stopping it. Since the switches
 * live in the preferences, which are shared by the whole process, the fixture closes these before
 * and after each test so that no setting carries over.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/sound/SoundSwitches.h"

using namespace Tarnwick::StoryTime;

namespace {

class SoundSwitchesTest : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    engine::Prefs::Instance().Close();  // in memory only, empty
  }
  void TearDown() override {
    engine::Prefs::Instance().Close();
    SoundTest::TearDown();
  }
};

// Each switch silences exactly the channels of its kind; the others stay audible.
TEST_F(SoundSwitchesTest, EachSwitchSilencesTheChannelsOfItsKind) {
  const std::vector<std::string> channels = {"vo", "VO", "mus", "music", "MUS", "musspecial", "sfx", "SFX",
                                             "sfxloop", "crossfadeaudio", "DraggableSoundEffect", "anything"};
  struct Case {
    SoundSwitch off;
    std::vector<std::string> silenced;
  };
  const std::vector<Case> cases = {
      {SoundSwitch::Narration, {"vo", "VO"}},
      {SoundSwitch::Music, {"mus", "music", "MUS", "musspecial"}},
      {SoundSwitch::Effects, {"sfx", "SFX", "sfxloop", "crossfadeaudio", "DraggableSoundEffect", "anything"}},
      {SoundSwitch::Captions, {}},
  };
  // One window of 0.6 s a channel and case: a 0.5 s clip, then silence.
  for (const Case& c : cases) {
    // In the first case the channels do not exist yet when the switch goes off, in the later cases
    // they do, so it has to hold for new and for existing channels.
    SetSoundSwitch(c.off, false);
    for (const std::string& channel : channels) {
      Manager().PlaySound(Clip("short"), channel, false, 1.0f);
      // 36 frames are 0.6 s, which with 12 channels gives 7.2 s a case. The reading loop below
      // must go through cases and channels in the same order for its time to match.
      Steps(36);
    }
    SetSoundSwitch(c.off, true);
  }
  const soundtest::Wav wav = Output();
  double t = 0.0;
  for (const Case& c : cases) {
    for (const std::string& channel : channels) {
      SCOPED_TRACE(std::string(SoundSwitchKey(c.off)) + " off, channel " + channel);
      const bool silenced = std::find(c.silenced.begin(), c.silenced.end(), channel) != c.silenced.end();
      const double rms = wav.Rms(t + 0.05, t + 0.45);
      if (silenced) {
        EXPECT_LT(rms, 0.01);
      } else {
        // The clip's sine has an amplitude of 0.5 and so an RMS of about 0.35, well above this
        // limit.
        EXPECT_GT(rms, 0.2);
      }
      t += 0.6;
    }
  }
}

// Switching off silences what already plays, without stopping it, so that whatever waits on it keeps its time.
TEST_F(SoundSwitchesTest, SwitchingOffSilencesAPlayingSoundThatGoesOnPlaying) {
  Manager().PlaySound(Clip("tone"), "vo", false, 1.0f);
  Steps(30);
  SetSoundSwitch(SoundSwitch::Narration, false);
  Steps(30);
  EXPECT_TRUE(Manager().FindChannel("vo")->isPlaying());
  // Unlike a one-shot played under MuteChannel, this one is heard again, because the switch sets
  // the source's mute flag and leaves the volumes alone.
  SetSoundSwitch(SoundSwitch::Narration, true);
  Steps(30);
  const soundtest::Wav wav = Output();
  EXPECT_GT(wav.Rms(0.1, 0.45), 0.2);
  EXPECT_LT(wav.Rms(0.55, 0.95), 0.01);
  EXPECT_GT(wav.Rms(1.05, 1.45), 0.2) << "on again: the rest of the line is heard";
}

// Swapping two channels swaps their sources; the switches stay with the names.
TEST_F(SoundSwitchesTest, TheSwitchFollowsTheChannelNameAcrossASwap) {
  SetSoundSwitch(SoundSwitch::Music, false);
  Manager().PlaySound(Clip("tone"), "crossfadeaudio", true, 1.0f);
  // "mus" is made after the switch went off and must start out muted. "crossfadeaudio" counts as
  // an effect, so the music switch leaves it audible.
  Manager().PlaySound(nullptr, "mus", true, 1.0f);
  EXPECT_FALSE(Manager().FindChannel("crossfadeaudio")->mute);
  EXPECT_TRUE(Manager().FindChannel("mus")->mute);
  // The sources change places, so the mute flags have to be set anew by name. If they moved with
  // the sources, the tone would be heard as music although music is off.
  Manager().SwapAudioChannels("mus", "crossfadeaudio");
  EXPECT_TRUE(Manager().FindChannel("mus")->mute) << "the tone now plays as music";
  EXPECT_FALSE(Manager().FindChannel("crossfadeaudio")->mute);
}

// The captions switch hides the caption box and its panel, now and in every scene loaded later.
TEST_F(SoundSwitchesTest, CaptionsSwitchHidesTheBoxAndItsPanelInLaterScenesToo) {
  const auto loadWithPanel = [this]() {
    runtime.LoadSceneNow("Captions");
    engine::GameObject* box = engine::GameObject::FindWithTag("ClosedCaptioning");
    engine::GameObject* panel = engine::GameObject::Create("Panel", box->transform()->parent()->gameObject());
    panel->AddComponent<engine::Image>();
    box->transform()->SetParent(panel->transform());
    // Called by hand once the box sits inside the panel: the panel did not exist during the load,
    // and the manager has to see the box with its new parent.
    Manager().OnSceneLoaded();
    return std::pair{box->GetComponent<engine::Text>(), panel->GetComponent<engine::Image>()};
  };
  auto [text, image] = loadWithPanel();
  EXPECT_TRUE(text->enabled());
  EXPECT_TRUE(image->enabled());
  SetSoundSwitch(SoundSwitch::Captions, false);
  EXPECT_FALSE(text->enabled());
  EXPECT_FALSE(image->enabled());
  // Both names now point at the components of the newly loaded scene, which must be hidden without
  // another call to the switch.
  std::tie(text, image) = loadWithPanel();
  EXPECT_FALSE(text->enabled());
  EXPECT_FALSE(image->enabled());
  SetSoundSwitch(SoundSwitch::Captions, true);
  EXPECT_TRUE(text->enabled());
  EXPECT_TRUE(image->enabled());
}

// The switches are preferences: written to the file at once and read back by the next run.
TEST_F(SoundSwitchesTest, SwitchesAreKeptAcrossARestartAndDefaultToOn) {
  const std::filesystem::path file = soundtest::TempPath("prefs.sqlite3");
  ASSERT_TRUE(engine::Prefs::Instance().Open(file.string()));
  for (SoundSwitch s : {SoundSwitch::Narration, SoundSwitch::Music, SoundSwitch::Effects, SoundSwitch::Captions}) {
    EXPECT_TRUE(IsSoundSwitchOn(s)) << "never written reads as on";
  }
  SetSoundSwitch(SoundSwitch::Narration, false);
  SetSoundSwitch(SoundSwitch::Captions, false);
  // Closing and opening the same file stands in for a restart: the values read next have to come
  // from the file.
  engine::Prefs::Instance().Close();
  ASSERT_TRUE(engine::Prefs::Instance().Open(file.string()));
  EXPECT_FALSE(IsSoundSwitchOn(SoundSwitch::Narration));
  EXPECT_TRUE(IsSoundSwitchOn(SoundSwitch::Music));
  EXPECT_TRUE(IsSoundSwitchOn(SoundSwitch::Effects));
  EXPECT_FALSE(IsSoundSwitchOn(SoundSwitch::Captions));
  EXPECT_EQ(engine::Prefs::Instance().GetInt("Narration"), 0);
  engine::Prefs::Instance().Close();
  // The file lies outside the content folder that the fixture clears, so it is removed here, with
  // the side files SQLite may leave in WAL mode. Removing a file that does not exist is no error.
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
}

}  // namespace
