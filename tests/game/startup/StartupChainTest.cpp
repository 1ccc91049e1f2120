// The app from its first screen, played through the player: the splash chain into the title menu and the story
// with keys only and with touches only, the skip inputs, the permission screen of the expansion check, and the
// interface texts in the device's language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/startup/ExpansionCheck.h"
#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::FindComponent;
using gearlings::testing::FrameOf;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::PlayerRun;

const std::string kFixtures = GEARLINGS_FIXTURES "/startup";
const std::vector<std::string> kPath{"Loaded scene 'Splash'", "Loaded scene 'TitleMenu'",
                                     "Loaded scene 'FriendshipStory'"};

// With keys alone the splashes hand over by themselves and the select press starts the story; with touches alone
// two taps skip both splashes at once and a tap on Start Story starts it.
TEST(StartupChain, ReachesTheStoryWithKeysOnlyAndWithTouchesOnly) {
  struct Case {
    const char* name;
    std::string input;
    int titleBefore;  // the title menu loads before this frame
  };
  for (const Case& c : {Case{"keys", gearlings::testing::kSourceContent + "/Demo/Splash.input.json", 430},
                        Case{"touches", kFixtures + "/Touches.input.json", 130}}) {
    PlayerRun run(std::string("startup_") + c.name);
    ASSERT_EQ(run.Run({"--input", c.input, "--language", "English"}), 0);
    const std::string log = run.Log();
    EXPECT_EQ(InfoLinesStartingWith(log, "Loaded scene"), kPath) << c.name;
    EXPECT_LT(FrameOf(log, "Loaded scene 'TitleMenu'"), c.titleBefore) << c.name;
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << c.name;
  }
}

TEST(StartupChain, EachTapSkipsTheSplashShowing) {
  PlayerRun run(std::string("startup_") + "skips");
  ASSERT_EQ(run.Run({"--input", kFixtures + "/Touches.input.json", "--frames", "140"}), 0);
  const std::string log = run.Log();
  EXPECT_EQ(FrameOf(log, "calling 1"), 30);
  EXPECT_EQ(FrameOf(log, "calling 2"), 60);
  // The check waits a second, then finds the data (the content folder) and goes on.
  EXPECT_EQ(FrameOf(log, "API level 0"), 120);
}

// The permission screen shows when the main expansion file is missing. From API level 23 the child's button asks
// for the permission, and a refusal shows the screen again; at 22 and below the data is fetched at once.
TEST(StartupChain, PermissionScreenAsksAgainAfterARefusal) {
  struct Case {
    const char* name;
    std::string api;
    std::string answers;
    int titleAfter;  // the title menu loads after this frame and before the next; -1: never
    int titleBefore;
  };
  for (const Case& c : {Case{"refusedOnce", "30", "PERMISSION_DENIED,PERMISSION_GRANTED", 541, 610},
                        Case{"granted", "30", "PERMISSION_GRANTED", 451, 520},
                        Case{"noRuntimePermission", "22", "PERMISSION_DENIED", 450, 490},
                        Case{"refusedAlways", "30", "PERMISSION_DENIED", -1, -1}}) {
    PlayerRun run(std::string("startup_") + c.name);
    ASSERT_EQ(run.Run({"--input", kFixtures + "/Permission.input.json", "--android-api", c.api, "--expansion-missing",
                       "--permission-answers", c.answers}),
              0);
    const std::string log = run.Log();
    const int title = FrameOf(log, "Loaded scene 'TitleMenu'");
    if (c.titleAfter < 0) {
      EXPECT_EQ(title, -1) << c.name;
      EXPECT_TRUE(gearlings::testing::HasObject(run.Dump(), "ExpansionCheck/PermissionScreen")) << c.name;
    } else {
      EXPECT_GT(title, c.titleAfter) << c.name;
      EXPECT_LT(title, c.titleBefore) << c.name;
    }
    EXPECT_EQ(FrameOf(log, "API level " + c.api), 421) << c.name;
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << c.name;
  }
}

// The splash's skip label and the title menu's buttons in the device's language; a language without texts of
// its own shows English.
TEST(StartupChain, LabelsFollowTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* skip;
    const char* start;
    const char* activities;
  };
  for (const Case& c : {Case{"Spanish", "Omitir >>>", "Empezar historia", "Actividades"},
                        Case{"French", "Passer >>>", "Commencer", "Activités"},
                        Case{"German", "Überspringen >>>", "Story beginnen", "Aktivitäten"},
                        Case{"Portuguese", "Pular >>>", "Iniciar História", "Atividades"},
                        Case{"English", "Skip >>>", "Start Story", "Activities"},
                        Case{"Italian", "Skip >>>", "Start Story", "Activities"}}) {
    PlayerRun splash(std::string("startup_") + std::string("splash") + c.language);
    ASSERT_EQ(splash.Run({"--language", c.language, "--frames", "30"}), 0);
    EXPECT_EQ(FindComponent(splash.Dump(), "Canvas/SkipLabel", "Text")["text"], c.skip) << c.language;
    PlayerRun title(std::string("startup_") + std::string("title") + c.language);
    ASSERT_EQ(title.Run({"--language", c.language, "--frames", "440"}), 0);
    const engine::Json dump = title.Dump();
    EXPECT_EQ(FindComponent(dump, "Canvas/StartStoryButton/Label", "Text")["text"], c.start) << c.language;
    EXPECT_EQ(FindComponent(dump, "Canvas/ActivitiesButton/Label", "Text")["text"], c.activities) << c.language;
  }
}

TEST(ExpansionCheck, ReadsTheApiLevelAfterItsMarker) {
  struct Case {
    const char* description;
    int level;
  };
  for (const Case& c : {Case{"Android OS 12 / API-31 (SP1A)", 31}, Case{"Android OS 5.1 / API-22", 22},
                        Case{"Linux 6.1", 0}, Case{"API-", 0}, Case{"API-3x rest", 0}, Case{"API-99999999999999", 0}}) {
    EXPECT_EQ(DownloadObbExample::ParseApiLevel(c.description), c.level) << c.description;
  }
}

}  // namespace
