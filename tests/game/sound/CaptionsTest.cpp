/*
 * Checks captions from the document to the screen. The first tests read caption text straight into
 * fresh tables and look at entries, speakers and logged faults. The others load a scene, play
 * clips through the sound manager and follow the caption box and the portraits frame by frame,
 * including over a second clip and a scene load. Where cases share a test, the manager is
 * destroyed or the clip left to run out between them, because sounds and pending lines would
 * otherwise reach the next case.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/sound/Mugshots.h"
#include "game/story/StoryTimeActor.h"

using namespace Tarnwick::StoryTime;

namespace {

// Documents read straight from text: what each kind of content and fault gives.
TEST(CaptionFileTest, ReadsEveryStringElementAndStopsAtTheFirstFault) {
  struct Case {
    const char* name;
    const char* document;
    std::vector<std::string> ids;  // entries read, in any order
    std::vector<float> timesOfA;
    std::vector<std::string> textOfA;
    const char* error;  // part of the error logged, or "" for none
  };
  // Times begin with 0 for the first line and go on with the values of timings, so "2.5 6" gives
  // 0, 2.5 and 6. Text is split at line breaks and keeps its outer blanks. The two lists need not
  // be equally long: "no timings" has one time for two lines. After a fault the entries already
  // read stay, while the one with the bad timing and those behind it are missing.
  const std::vector<Case> cases = {
      {"timings and lines",
       R"(<r><string id="a" pID="Vessik" timings="2.5 6"> one
two
three </string></r>)",
       {"a"},
       {0.0f, 2.5f, 6.0f},
       {" one", "two", "three "},
       ""},
      {"no timings",
       R"(<r><string id="a">x
y</string></r>)",
       {"a"},
       {0.0f},
       {"x", "y"},
       ""},
      {"any depth, root is an entry too",
       R"(<string id="a">root<g><h><string id="b">deep</string></h></g></string>)",
       {"a", "b"},
       {0.0f},
       {"root"},
       ""},
      {"no id is skipped", R"(<r><string>x</string><string id="a">y</string></r>)", {"a"}, {0.0f}, {"y"}, ""},
      {"empty entries", R"(<r><string id="a"/><string id="b"></string></r>)", {"a", "b"}, {0.0f}, {""}, ""},
      {"entities and CDATA", R"(<r><string id="a"><![CDATA[<b>&]]></string></r>)", {"a"}, {0.0f}, {"<b>&"}, ""},
      {"bad timing stops there",
       R"(<r><string id="a" timings="1">x</string><string id="b" timings="1,5">y</string>
         <string id="c">z</string></r>)",
       {"a"},
       {0.0f, 1.0f},
       {"x"},
       "timing '1,5'"},
      {"two spaces", R"(<r><string id="a" timings="1  2">x</string></r>)", {}, {}, {}, "timing ''"},
      {"not a number",
       R"(<r><string id="a" timings="1e">x</string><string id="b">y</string></r>)",
       {},
       {},
       {},
       "timing '1e'"},
      {"not well-formed",
       R"(<r><string id="a">x</string><string id="b">y</r>)",
       {"a", "b"},
       {0.0f},
       {"x"},
       "not well-formed"},
      {"not XML", "\x01\xff garbage", {}, {}, {}, "not well-formed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    CaptionTables tables;
    ReadCaptionDocument(c.document, "test", tables);
    std::vector<std::string> ids;
    for (const auto& entry : tables.ccMap) ids.push_back(entry.first);
    // The map has no fixed order, so the names are sorted; a case must list its ids
    // alphabetically.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids);
    if (!c.timesOfA.empty()) {
      // Has to come before the lookups below, since operator[] would add an empty entry for a
      // missing "a".
      ASSERT_TRUE(tables.ccMap.contains("a"));
      EXPECT_EQ(tables.ccMap["a"].time, c.timesOfA);
      EXPECT_EQ(tables.ccMap["a"].text, c.textOfA);
    }
    if (std::string(c.error).empty()) {
      EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    } else {
      EXPECT_TRUE(log.Has(c.error));
    }
  }
}

TEST(CaptionFileTest, SizeAndDepthAreBounded) {
  engine::LogCapture log;
  CaptionTables tables;
  // "b" stands before the nesting and "a" behind 100000 open elements. Reading must stop at the
  // depth limit, keep the first and never get to the second.
  std::string deep = "<r><string id=\"b\">first</string>";
  for (int i = 0; i < 100000; ++i) deep += "<g>";
  deep += "<string id=\"a\">top</string>";
  ReadCaptionDocument(deep, "deep", tables);
  EXPECT_TRUE(tables.ccMap.contains("b"));
  EXPECT_FALSE(tables.ccMap.contains("a"));
  EXPECT_TRUE(log.Has("nests elements deeper than 64"));

  // One byte over the limit, the smallest size that must be refused.
  const std::string big(kMaxCaptionFileBytes + 1, ' ');
  ReadCaptionDocument(big, "big", tables);
  EXPECT_TRUE(log.Has("big is larger than"));
}

// Text and speaker are kept in separate tables, each filled by the first entry that has something
// for it. For "e" that means the text of the first entry with the speaker of the second.
TEST(CaptionFileTest, FirstEntryForAClipWinsForTextAndSpeaker) {
  CaptionTables tables;
  ReadCaptionDocument(R"(<r><string id="d" pID="Jorvel">one</string><string id="d" pID="Harrow">two</string>
    <string id="e">three</string><string id="e" pID="Dorrin">four</string></r>)",
                      "dups", tables);
  EXPECT_EQ(tables.ccMap["d"].text, std::vector<std::string>{"one"});
  EXPECT_EQ(tables.mugMap["d"], "Jorvel");
  EXPECT_EQ(tables.ccMap["e"].text, std::vector<std::string>{"three"});
  EXPECT_EQ(tables.mugMap["e"], "Dorrin") << "the speaker table takes the first entry that names one";
}

// The fixture scene "Captions": a caption box tagged ClosedCaptioning and nine portraits under Mugshot.
class CaptionsTest : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    runtime.LoadSceneNow("Captions");
    box = engine::GameObject::FindWithTag("ClosedCaptioning")->GetComponent<engine::Text>();
    mugshots = engine::GameObject::FindWithTag("Mugshot")->GetComponent<Mugshots>();
  }
  // Steps until aSeconds after now, recording the time of every change of the caption text.
  std::vector<std::pair<double, std::string>> Watch(double aSeconds) {
    std::vector<std::pair<double, std::string>> changes;
    // Times come from the frame count and not from a running sum, so no rounding error builds up
    // and the tests can compare to within 1e-9.
    const uint64_t start = engine::Time::frameCount();
    std::string last = box->text;
    // Rounded, because the division may land just below a whole number and a plain cast would then
    // drop a frame.
    const int frames = static_cast<int>(std::lround(aSeconds / soundtest::kDt));
    for (int i = 0; i < frames; ++i) {
      runtime.Step(soundtest::kDt);
      // Only a change of the text is seen: a line already shown when the watch begins, or one
      // replaced by the same words, is not recorded.
      if (box->text != last) {
        last = box->text;
        changes.emplace_back(static_cast<double>(engine::Time::frameCount() - start) * soundtest::kDt, last);
      }
    }
    return changes;
  }
  // Both point into the loaded scene, so a test that loads a scene again has to look them up anew
  // before using them.
  engine::Text* box = nullptr;
  Mugshots* mugshots = nullptr;
};

TEST_F(CaptionsTest, LinesAppearOnTimeAndTheLastStays) {
  Manager().PlaySound(Clip("three_lines"), "sfx", false, 1.0f);
  const auto changes = Watch(10.0);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[0].first, soundtest::kDt, 1e-9) << "one frame after the play";
  EXPECT_NEAR(changes[1].first, 2.5, 1e-9);
  EXPECT_NEAR(changes[2].first, 6.0, 1e-9);
  EXPECT_EQ(changes[2].second, "Third line");
  EXPECT_EQ(box->text, "Third line") << "after the clip's end";
}

TEST_F(CaptionsTest, ASecondCaptionedClipCancelsThePendingLinesAClipWithoutEntryDoesNot) {
  struct Case {
    const char* secondClip;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"second", {"First line", "Second line", "Other one", "Other two"}},
      {"tone", {"First line", "Second line", "Third line"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondClip);
    // The last caption stays in the box after its clip, so text from the case before has to be
    // removed.
    box->text.clear();
    Manager().PlaySound(Clip("three_lines"), "vo", false, 1.0f);
    std::vector<std::string> lines;
    // The first clip's lines are due at 0, 2.5 and 6 s. After 3 s two have been shown and the
    // third is pending, and the next watch runs to 8 s, long enough for it to appear unless the
    // second clip cancels it. That clip plays on another channel, so the first sound itself is not
    // replaced.
    for (const auto& change : Watch(3.0)) lines.push_back(change.second);
    Manager().PlaySound(Clip(c.secondClip), "sfx", false, 1.0f);
    for (const auto& change : Watch(5.0)) lines.push_back(change.second);
    EXPECT_EQ(lines, c.lines);
    engine::DestroyImmediate(Manager().gameObject());
  }
}

TEST_F(CaptionsTest, SpeakersPickTheirPortrait) {
  struct Case {
    const char* clip;
    int portrait;
  };
  for (const Case& c :
       {Case{"vo_line", 1}, Case{"dup", 0}, Case{"stranger", Mugshots::kOtherSpeaker}, Case{"hold_vo", 6}}) {
    SCOPED_TRACE(c.clip);
    engine::LogCapture log;
    // No step follows before the checks: the portrait is chosen within the PlaySound call, not in
    // a later frame.
    Manager().PlaySound(Clip(c.clip), "sfx", false, 1.0f);
    EXPECT_EQ(mugshots->activeMug, c.portrait);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mugshots->mugshots[i]->activeSelf(), i == c.portrait) << i;
    EXPECT_TRUE(log.Has("Found key for mug"));
    EXPECT_TRUE(log.Has("Active now lmao"));
  }
}

// A 4-second voice-over holds the portrait's talking at 3.5 s, on "VO" as on "vo"; other channels do not.
TEST_F(CaptionsTest, VoiceOverHoldsThePortraitHalfASecondBeforeItsEnd) {
  struct Case {
    const char* channel;
    bool holds;
  };
  for (const Case& c : {Case{"VO", true}, Case{"vo", true}, Case{"sfx", false}}) {
    SCOPED_TRACE(c.channel);
    Manager().PlaySound(Clip("hold_vo"), c.channel, false, 1.0f);
    engine::Animator* animator = mugshots->mugshots[6]->GetComponent<engine::Animator>();
    engine::LogCapture log;
    // 209 frames are just under 3.5 s, so nothing may have happened yet. Frame 210 ends the wait,
    // and the animator shows the new state one frame later.
    Steps(209);
    EXPECT_TRUE(animator->GetCurrentState().IsName("Talk"));
    EXPECT_FALSE(log.Has("Done waiting"));
    Steps(1);  // 3.5 s
    EXPECT_EQ(log.Has("Done waiting 4"), c.holds);
    Steps(1);
    EXPECT_EQ(animator->GetCurrentState().IsName("Hold"), c.holds);
    mugshots->RestartAnim();
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentState().IsName("Talk"));
    // Takes the case to 272 frames, about 4.5 s, so the 4-second clip is over before the next one
    // starts.
    Steps(60);
  }
}

// Captions of a line silenced before a scene load never show in the next scene; a line still playing keeps them,
// and they find the new scene's caption box.
TEST_F(CaptionsTest, CaptionsAcrossASceneLoadFollowTheirSound) {
  struct Case {
    bool silenced;
    std::string shownAfterLoad;
  };
  for (const Case& c : {Case{true, ""}, Case{false, "Third line"}}) {
    SCOPED_TRACE(c.silenced);
    Manager().PlaySound(Clip("three_lines"), "vo", false, 1.0f);
    // Leaves the line due at 6 s still pending at the load; the 4 s watched afterwards reach 7 s,
    // so it would show if it were still alive.
    Watch(3.0);
    if (c.silenced) Manager().StopSoundEffect("vo");
    runtime.LoadSceneNow("Captions");
    // The earlier box went with the old scene, and a stale pointer here would be read by Watch.
    box = engine::GameObject::FindWithTag("ClosedCaptioning")->GetComponent<engine::Text>();
    Watch(4.0);
    EXPECT_EQ(box->text, c.shownAfterLoad);
    engine::DestroyImmediate(Manager().gameObject());
  }
}

TEST_F(CaptionsTest, AnActorsSoundRequestReachesTheManager) {
  auto* actor = engine::GameObject::Create("Actor")->AddComponent<StoryTimeActor>();
  StoryTimeActor::AnimationEventData data;
  auto clip = Clip("vo_line");
  data.objectReferenceParameter = clip.get();
  // The event data holds a plain pointer, so the local clip has to stay alive until the request
  // has been made.
  data.stringParameter = "vo";
  data.floatParameter = 0.5f;
  actor->PlaySound(data);
  engine::AudioSource* vo = Manager().FindChannel("vo");
  ASSERT_NE(vo, nullptr);
  EXPECT_TRUE(vo->isPlaying());
  EXPECT_EQ(mugshots->activeMug, 1) << "captions are on for animation events";
  actor->StopSoundEffect("vo");
  EXPECT_FALSE(vo->isPlaying());
  // An object of another type must be ignored: the channel stopped above stays silent.
  data.objectReferenceParameter = box;  // not a sound clip
  actor->PlaySound(data);
  EXPECT_FALSE(vo->isPlaying());
}

}  // namespace
