// The chapter overlay and the page arrows of a story scene, played through the player with scripted input: a
// focus loss opens the overlay and holds the story until the remote closes it; a chapter chosen in it fades out
// and loads; the arrows turn pages, restart a page shown again and leave the scene at both ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::FrameOf;
using gearlings::testing::HasObject;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::PlayerRun;

const std::string kFixtures = GEARLINGS_FIXTURES "/menus";
constexpr const char* kScene = "GearlingsTogether";

int Play(PlayerRun& aRun, const std::string& aInput, const std::vector<std::string>& aMore = {}) {
  std::vector<std::string> args{"--scene", kScene, "--language", "English"};
  if (!aInput.empty()) args.insert(args.end(), {"--input", kFixtures + "/" + aInput});
  args.insert(args.end(), aMore.begin(), aMore.end());
  return aRun.Run(args);
}

// Open for the 690 frames from the focus loss to the select press on Continue, the overlay holds the page's
// story that long; the remote goes down the chapter list to Continue.
TEST(ChapterOverlay, FocusLossPausesTheStoryUntilClosed) {
  PlayerRun plain(std::string("overlay_") + "plain");
  ASSERT_EQ(Play(plain, "", {"--frames", "1000"}), 0);
  const int told = FrameOf(plain.Log(), std::string(kScene) + ": page 1 told");
  ASSERT_GT(told, 400);

  PlayerRun paused(std::string("overlay_") + "paused");
  ASSERT_EQ(Play(paused, "OverlayPause.input.json"), 0);
  const std::string log = paused.Log();
  const int heldTold = FrameOf(log, std::string(kScene) + ": page 1 told");
  EXPECT_GE(heldTold, told + 689);
  EXPECT_LE(heldTold, told + 691);
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});

  PlayerRun open(std::string("overlay_") + "open");
  ASSERT_EQ(Play(open, "OverlayPause.input.json", {"--frames", "600"}), 0);
  EXPECT_TRUE(HasObject(open.Dump(), "ChapterOverlay/SelectionPanel"));
  EXPECT_TRUE(HasObject(open.Dump(), "ChapterOverlay/SelectionPanel/Panel/ChapterList/Content/Chapter1/Marker"))
      << "the current chapter is marked";
}

TEST(ChapterOverlay, AChosenChapterFadesOutAndLoads) {
  PlayerRun run(std::string("overlay_") + "chapter");
  ASSERT_EQ(Play(run, "OverlayChapter.input.json"), 0);
  const std::string log = run.Log();
  const int loaded = FrameOf(log, "Loaded scene 'FriendshipStory'");
  // The press at frame 400 lands on the first chapter; the scene follows a second of the fade later.
  EXPECT_GE(loaded, 460);
  EXPECT_LE(loaded, 463);
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

// Forward: two pages turned, then past the last page the next scene a second later. Back: a page shown again
// restarts its story, and before the first page the previous scene.
TEST(PageArrows, TurnPagesAndLeaveAtBothEnds) {
  struct Case {
    const char* input;
    std::vector<std::string> pages;
    const char* leftFor;
    int leftAfter;
  };
  const std::string page = std::string(kScene) + ": page ";
  for (const Case& c : {Case{"PagesForward.input.json", {page + "1", page + "2", page + "3"}, "RobotSelection", 181},
                        Case{"PagesBack.input.json",
                             {page + "1", page + "1 told", page + "2", page + "1 again", page + "1"},
                             "FriendshipStory",
                             1101}}) {
    PlayerRun run(std::string("pages_") + c.input);
    ASSERT_EQ(Play(run, c.input), 0);
    const std::string log = run.Log();
    EXPECT_EQ(InfoLinesStartingWith(log, page), c.pages) << c.input;
    const int left = FrameOf(log, std::string("Loaded scene '") + c.leftFor + "'");
    EXPECT_GE(left, c.leftAfter + 59) << c.input;
    EXPECT_LE(left, c.leftAfter + 62) << c.input;
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << c.input;
  }
}

}  // namespace
