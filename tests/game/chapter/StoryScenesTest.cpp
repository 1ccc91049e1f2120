// The story scenes between the games and the end of the story, played headless through the player with their
// scripted runs: each lights its stage, tells its lines, waits for the arrow and goes on to the next scene of the
// story, leaving its mark for the title menu's Continue; the end stores "Activities", clears the mark and returns
// to the title menu, which then shows the golden gear the story promised. The mark: the title menu offers to
// continue from the last scene of the story reached, by touch and by the remote, and Start Story still starts
// from the beginning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::FindComponent;
using gearlings::testing::FrameOf;
using gearlings::testing::HasObject;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::kSourceContent;
using gearlings::testing::PlayerRun;

struct Stored {
  std::string resumeScene;
  bool hasResumeScene = false;
  int activities = 0;
};

const std::string kResume = GEARLINGS_FIXTURES "/resume/";

Stored ReadPrefs(const PlayerRun& aRun) {
  engine::Prefs prefs;
  EXPECT_TRUE(prefs.Open((aRun.dir() / "prefs.sqlite3").string()));
  return {prefs.GetString("ResumeScene"), prefs.HasKey("ResumeScene"), prefs.GetInt("Activities")};
}

TEST(StoryScenes, EachTellsItsLinesAndGoesOnAtTheArrow) {
  const struct {
    const char* scene;
    const char* next;
  } cases[] = {
      {"OffToTheRace", "Race"},
      {"AfterTheChase", "BuildTheRobot"},
      {"HideAndSeek", "CardMatching"},
      {"TheEnd", "TitleMenu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string scene = c.scene;
    PlayerRun run("story_" + scene);
    ASSERT_EQ(run.Play(kSourceContent + "/Demo/" + scene + ".input.json", {"--scene", scene}), 0);
    const std::string log = run.Log();
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});
    const int told = FrameOf(log, scene + ": the story goes on");
    const int waiting = FrameOf(log, scene + ": waiting for the arrow");
    const int left = FrameOf(log, scene + ": on to " + c.next);
    const int loaded = FrameOf(log, "Loaded scene '" + std::string(c.next) + "'");
    EXPECT_GE(told, 0);
    EXPECT_GT(waiting, told + 300) << "the lines are told before the arrow shows";
    EXPECT_GT(left, waiting);
    EXPECT_GT(loaded, left);
    // The next scene's own mark replaces this one (the title menu has none).
    const Stored stored = ReadPrefs(run);
    if (scene == "TheEnd") {
      EXPECT_FALSE(stored.hasResumeScene) << stored.resumeScene;
      EXPECT_EQ(stored.activities, 1);
    } else {
      EXPECT_EQ(stored.resumeScene, c.next);
      EXPECT_EQ(stored.activities, 0);
    }
  }
}

// The title menu reads "Activities": before the end of the story the golden gear stays hidden; after it, it shows
// on the Activities button and in the Activities panel.
TEST(StoryScenes, TheTitleMenuShowsTheGoldenGearOnceTheStoryIsFinished) {
  PlayerRun run("story_golden_gear");
  const std::vector<std::string> title = {"--scene", "TitleMenu", "--language", "English", "--frames", "10"};
  ASSERT_EQ(run.Run(title), 0);
  EXPECT_FALSE(HasObject(run.Dump(), "Canvas/ActivitiesButton/GoldenGearBadge"));
  EXPECT_GE(FrameOf(run.Log(), "TitleMenu: the story is not finished yet"), 0);

  ASSERT_EQ(run.Run({"--scene", "TheEnd", "--language", "English", "--frames", "2"}), 0);
  ASSERT_EQ(run.Run(title), 0);
  const engine::Json dump = run.Dump();
  EXPECT_TRUE(HasObject(dump, "Canvas/ActivitiesButton/GoldenGearBadge"));
  bool prizeShown = false;
  for (const auto& object : dump["objects"]) {
    if (object["name"] == "GoldenGear") prizeShown = object["active"] == true;
  }
  EXPECT_TRUE(prizeShown) << "in the Activities panel, shown when the panel opens";
  EXPECT_EQ(Complaints(run.Log()), std::vector<std::string>{});
}

void WriteResumeScene(const PlayerRun& aRun, const std::string& aScene) {
  engine::Prefs prefs;
  ASSERT_TRUE(prefs.Open((aRun.dir() / "prefs.sqlite3").string()));
  prefs.SetString("ResumeScene", aScene);
}

int PlayTitle(PlayerRun& aRun, const std::string& aInput) {
  return aRun.Run({"--scene", "TitleMenu", "--language", "English", "--input", kResume + aInput});
}

// Quitting in the middle of the race and starting again: the title menu shows Continue beside Start Story, in the
// child's language; the remote reaches it (right of Start Story) and a tap presses it; either loads the race.
TEST(StoryResume, QuittingInTheRaceOffersToContinueThere) {
  PlayerRun run("resume_race");
  ASSERT_EQ(run.Play(kSourceContent + "/Demo/OffToTheRace.input.json", {"--scene", "OffToTheRace", "--frames", "1700"}),
            0);
  const int raceLoaded = FrameOf(run.Log(), "Loaded scene 'Race'");
  ASSERT_GT(raceLoaded, 0);
  ASSERT_LT(raceLoaded, 1500) << "the run quits in the middle of the race";
  EXPECT_EQ(ReadPrefs(run).resumeScene, "Race");

  for (const char* language : {"English", "French", "German"}) {
    SCOPED_TRACE(language);
    ASSERT_EQ(run.Run({"--scene", "TitleMenu", "--language", language, "--frames", "10"}), 0);
    const engine::Json dump = run.Dump();
    EXPECT_TRUE(HasObject(dump, "Canvas/ContinueStoryButton"));
    EXPECT_TRUE(FindComponent(dump, "Canvas/ContinueStoryButton", "NavigationNode")["isNodeActive"].get<bool>());
    const std::string label = FindComponent(dump, "Canvas/ContinueStoryButton/Label", "Text")["text"];
    EXPECT_EQ(label, std::string(language) == "English"  ? "Continue Story"
                     : std::string(language) == "French" ? "Continuer l'histoire"
                                                         : "Geschichte fortsetzen");
    EXPECT_LT(FindComponent(dump, "Canvas/StartStoryButton", "RectTransform")["anchoredPosition"][0].get<float>(), 0.0f)
        << "Start Story moves aside for Continue";
  }

  for (const char* input : {"ContinueByRemote.input.json", "ContinueByTap.input.json"}) {
    SCOPED_TRACE(input);
    ASSERT_EQ(PlayTitle(run, input), 0);
    const std::string log = run.Log();
    EXPECT_GT(FrameOf(log, "Loaded scene 'Race'"), 30);
    EXPECT_EQ(FrameOf(log, "Loaded scene 'FriendshipStory'"), -1);
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});
  }

  // Start Story still starts from the beginning, and the beginning then becomes the mark.
  ASSERT_EQ(PlayTitle(run, "StartByRemote.input.json"), 0);
  EXPECT_GT(FrameOf(run.Log(), "Loaded scene 'FriendshipStory'"), 60);
  EXPECT_EQ(ReadPrefs(run).resumeScene, "FriendshipStory");
}

// With no mark (a first run, or after the end of the story), or a mark naming a scene the content no longer has,
// only Start Story is offered, in the middle; the remote never lands on the hidden Continue, and the select press
// starts the story. A stale mark is reported.
TEST(StoryResume, WithoutAUsableMarkOnlyStartStoryIsOffered) {
  for (const char* mark : {"", "NoSuchScene"}) {
    SCOPED_TRACE(mark);
    PlayerRun run(std::string("resume_none") + mark);
    if (*mark) WriteResumeScene(run, mark);
    ASSERT_EQ(run.Run({"--scene", "TitleMenu", "--language", "English", "--frames", "10"}), 0);
    const engine::Json dump = run.Dump();
    EXPECT_FALSE(HasObject(dump, "Canvas/ContinueStoryButton"));
    EXPECT_EQ(FindComponent(dump, "Canvas/StartStoryButton", "RectTransform")["anchoredPosition"][0].get<float>(),
              0.0f);
    ASSERT_EQ(PlayTitle(run, "ContinueByRemote.input.json"), 0);
    EXPECT_EQ(InfoLinesStartingWith(run.Log(), "FOUND THE NODE! ContinueStoryButton"), std::vector<std::string>{});
    ASSERT_EQ(PlayTitle(run, "StartByRemote.input.json"), 0);
    const std::string log = run.Log();
    EXPECT_GT(FrameOf(log, "Loaded scene 'FriendshipStory'"), 60);
    const std::vector<std::string> complaints = Complaints(log);
    if (*mark) {
      ASSERT_EQ(complaints.size(), 1u);
      EXPECT_NE(complaints[0].find("names no scene ('NoSuchScene')"), std::string::npos) << complaints[0];
    } else {
      EXPECT_EQ(complaints, std::vector<std::string>{});
    }
  }
}

// Continuing from the race goes on through every later scene of the story to its end and back to the title menu,
// played by the autopilot in one run: the end, as soon as it starts, clears the mark and stores "Activities", and
// the title menu then offers only Start Story.
TEST(StoryResume, ContinuingFromTheRaceReachesTheEnd) {
  PlayerRun run("resume_to_the_end");
  WriteResumeScene(run, "Race");
  ASSERT_EQ(PlayTitle(run, "ContinueByTap.input.json"), 0);
  EXPECT_GT(FrameOf(run.Log(), "Loaded scene 'Race'"), 30);

  ASSERT_EQ(run.Run({"--scene", "Race", "--language", "English", "--autopilot", "--playthroughs", "1"}), 0);
  const std::string log = run.Log();
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
  int previous = -1;
  for (const char* scene : {"Race", "ChaseZorbit", "AfterTheChase", "BuildTheRobot", "ShootZorbit", "HideAndSeek",
                            "CardMatching", "CatchZorbit", "TheEnd", "TitleMenu"}) {
    const int loaded = FrameOf(log, "Loaded scene '" + std::string(scene) + "'");
    EXPECT_GT(loaded, previous) << scene;
    previous = loaded;
  }
  const Stored stored = ReadPrefs(run);
  EXPECT_FALSE(stored.hasResumeScene) << stored.resumeScene;
  EXPECT_EQ(stored.activities, 1);
  ASSERT_EQ(run.Run({"--scene", "TitleMenu", "--language", "English", "--frames", "10"}), 0);
  EXPECT_FALSE(HasObject(run.Dump(), "Canvas/ContinueStoryButton"));
}

// A chapter reached through the overlay becomes the mark too.
TEST(StoryResume, AChapterChosenInTheOverlayBecomesTheMark) {
  PlayerRun run("resume_overlay");
  ASSERT_EQ(run.Run({"--scene", "GearlingsTogether", "--language", "English", "--input",
                     kResume + "OverlayToHideAndSeek.input.json"}),
            0);
  EXPECT_GT(FrameOf(run.Log(), "Loaded scene 'HideAndSeek'"), 120);
  EXPECT_EQ(ReadPrefs(run).resumeScene, "HideAndSeek");
}

}  // namespace
