/*
 * Plays one scripted story line from start to finish in four system languages and checks captions,
 * portrait, log and recorded sound. For each language the test loads the scene, steps 300 frames
 * while noting changes relative to the frame in which the line began, and then destroys the sound
 * manager. The four runs go into a single output file, so the sound is measured once at the end,
 * at the start times collected on the way.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/sound/Mugshots.h"

using namespace Tarnwick::StoryTime;

namespace {

class NarrationTest : public soundtest::SoundTest {};

// The story scene "Narration" waits half a second, then its script plays the 4-second line "vo_line" on "vo".
// Its captions come in the system language (or from "strings"), Vessik's portrait shows, its talking holds at
// 3.5 s, and the line is in the audio output.
TEST_F(NarrationTest, AStoryLinePlaysWithCaptionsPortraitAndHoldInTheSystemLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"English", {"The alarm rings out!", "Come on, Gearlings!", "Let's hurry home!"}},
      {"French", {"L'alarme sonne !", "Allez, les Gearlings !", "Rentrons vite !"}},
      {"German", {"Der Alarm schrillt!", "Los, Gearlings!", "Schnell nach Hause!"}},
      {"Italian", {"The alarm rings out!", "Come on, Gearlings!", "Let's hurry home!"}},
  };
  std::vector<double> lineStarts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    SetLanguage(c.language);
    engine::LogCapture log;
    ASSERT_TRUE(runtime.LoadSceneNow("Narration"));
    engine::Text* box = engine::GameObject::FindWithTag("ClosedCaptioning")->GetComponent<engine::Text>();
    auto* mugshots = engine::GameObject::FindWithTag("Mugshot")->GetComponent<Mugshots>();
    engine::Animator* vessik = mugshots->mugshots[1]->GetComponent<engine::Animator>();

    std::vector<std::pair<int, std::string>> changes;  // frame since the play, text
    int playFrame = -1;
    bool heldAtPlayPlus = false;
    // 300 frames are 5 s: half a second of waiting, the 4-second line and half a second of
    // silence. The silence checks at the end need that gap between two runs.
    for (int frame = 1; frame <= 300; ++frame) {
      runtime.Step(soundtest::kDt);
      engine::AudioSource* vo = Manager().FindChannel("vo");
      if (playFrame < 0 && vo != nullptr && vo->isPlaying()) {
        playFrame = frame;
        // The step has already advanced the frame count, so one is taken off to get the start of
        // the frame in which the line began: a count of 30 gives 29 / 60 = 0.483 s.
        lineStarts.push_back(static_cast<double>(engine::Time::frameCount() - 1) * soundtest::kDt);
      }
      // The first entry is taken in the play frame whatever the box holds. After that only a
      // different text adds one, so a caption that stays for 90 frames counts once.
      if (playFrame >= 0 && (changes.empty() || changes.back().second != box->text)) {
        changes.emplace_back(frame - playFrame, box->text);
      }
      // 3.5 s are 210 frames, so 211 is the first frame past that mark.
      if (playFrame >= 0 && frame - playFrame == 211) heldAtPlayPlus = vessik->GetCurrentState().IsName("Hold");
    }
    ASSERT_GE(playFrame, 0);
    EXPECT_EQ(playFrame, 30) << "after the script's half-second wait";
    // Four entries also mean that the last caption is still in the box when the loop ends, 270
    // frames after the play.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0], std::make_pair(0, std::string()));
    EXPECT_EQ(changes[1], std::make_pair(1, c.lines[0]));
    EXPECT_EQ(changes[2], std::make_pair(90, c.lines[1]));   // 1.5 s
    EXPECT_EQ(changes[3], std::make_pair(180, c.lines[2]));  // 3 s
    EXPECT_EQ(mugshots->activeMug, 1);
    EXPECT_TRUE(mugshots->mugshots[1]->activeSelf());
    EXPECT_TRUE(heldAtPlayPlus) << "talking held at 3.5 s";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Done waiting 4"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    engine::DestroyImmediate(Manager().gameObject());  // the next language's manager reads its own file
  }

  const soundtest::Wav wav = Output();
  ASSERT_EQ(lineStarts.size(), cases.size());
  for (const double start : lineStarts) {
    SCOPED_TRACE(start);
    EXPECT_LT(wav.Rms(start - 0.4, start - 0.05), 0.005) << "silent before the line";
    EXPECT_GT(wav.Rms(start + 0.05, start + 3.95), 0.1) << "the line is heard for its four seconds";
    EXPECT_LT(wav.Rms(start + 4.05, start + 4.4), 0.005) << "and then ends";
  }
}

}  // namespace
