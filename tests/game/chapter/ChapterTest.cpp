// The first chapter played headless through the player with the scripted demo input, as tools/play runs it:
// from the splash screens the select press on the title menu starts the story (at frame 560), the child's two
// taps move it on, every line shows its caption and its speaker's portrait, the Gearlings introduce themselves
// page by page, and the story hands over to the robot selection without a warning or an error in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/support/PlayerRun.h"

namespace {

const std::string kDemo = gearlings::testing::kSourceContent + "/Demo/demo.input.json";

using gearlings::testing::Complaints;
using gearlings::testing::FindComponent;
using gearlings::testing::FrameOf;
using gearlings::testing::HasObject;

// The chapter's demo through the player.
class ChapterRun : public gearlings::testing::PlayerRun {
 public:
  explicit ChapterRun(const std::string& aName) : PlayerRun("chapter_" + aName) {}
  int Play(const std::vector<std::string>& aExtra) { return PlayerRun::Play(kDemo, aExtra); }
};

constexpr const char* kCaption = "Canvas/CaptionBar/CaptionPanel/CaptionText";
constexpr const char* kPortraits = "Canvas/CaptionBar/Portraits";

TEST(ChapterTest, TheDemoPlaysTheChapterIntoTheRobotSelectionAndQuits) {
  ChapterRun run("whole");
  const auto shots = run.dir() / "shots";
  ASSERT_EQ(run.Play({"--screenshot-dir", shots.string(), "--screenshot-every", "60"}), 0);

  const std::string log = run.Log();
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
  // The stages follow one another, the story only once the title menu has loaded it, the Firehouse only after
  // the first tap (frame 1720) and the road only after the second (frame 3480); the pages turn at the select
  // press (frame 6938), the tap on the arrow (7538) and the last select press (8338).
  const struct {
    const char* message;
    int after;
  } stages[] = {{"Loaded scene 'Splash'", -1},
                {"Loaded scene 'TitleMenu'", 0},
                {"Loaded scene 'FriendshipStory'", 470},
                {"FriendshipStory: the street at dusk", 560},
                {"FriendshipStory: the alarm in the Firehouse", 1720},
                {"FriendshipStory: the road out of town", 3480},
                {"FriendshipStory: on to the next scene", 3480},
                {"GearlingsTogether: page 1", 3480},
                {"GearlingsTogether: page 2", 6938},
                {"GearlingsTogether: page 3", 7538},
                {"Loaded scene 'RobotSelection'", 8338},
                {"RobotSelection: who will go after Zorbit?", 8338}};
  int previous = -1;
  for (const auto& stage : stages) {
    const int frame = FrameOf(log, stage.message);
    EXPECT_GT(frame, stage.after) << stage.message << "\n" << log;
    EXPECT_GT(frame, previous) << stage.message << "\n" << log;
    previous = frame;
  }

  const engine::Json dump = run.Dump();
  EXPECT_TRUE(HasObject(dump, "Choose"));
  EXPECT_TRUE(HasObject(dump, "Canvas/NamePlate"));
  EXPECT_FALSE(HasObject(dump, "CityStage"));
  EXPECT_EQ(FindComponent(dump, kCaption, "Text")["text"], "Who will go and find him?");
  EXPECT_EQ(FindComponent(dump, kPortraits, "Mugshots")["activeMug"], 8);

  // At least one screenshot for every second of the story.
  const uint64_t frames = dump["frame"].get<uint64_t>();
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) count += entry.path().extension() == ".png";
  EXPECT_EQ(count, frames / 60);
}

// Part way through the demo: the caption on show and the speaker whose portrait is up.
struct Checkpoint {
  const char* name;
  int frame;
  const char* caption;
  int portrait;  // 0 Jorvel, 1 Vessik, 4 Fizzwick, 5 Dorrin, 8 the narrator
};

void PrintTo(const Checkpoint& aCheckpoint, std::ostream* aOut) { *aOut << aCheckpoint.name; }

class ChapterCheckpointTest : public testing::TestWithParam<Checkpoint> {};

TEST_P(ChapterCheckpointTest, ShowsTheLineAndItsSpeaker) {
  const Checkpoint& c = GetParam();
  ChapterRun run(c.name);
  ASSERT_EQ(run.Play({"--frames", std::to_string(c.frame)}), 0);
  EXPECT_EQ(Complaints(run.Log()), std::vector<std::string>{});
  const engine::Json dump = run.Dump();
  EXPECT_EQ(FindComponent(dump, kCaption, "Text")["text"], c.caption);
  EXPECT_EQ(FindComponent(dump, kPortraits, "Mugshots")["activeMug"], c.portrait);
  EXPECT_TRUE(HasObject(dump, std::string(kPortraits) + "/Portrait" + std::to_string(c.portrait)));
}

// Chosen well inside each caption line. The story starts at frame 560; the first tap comes at frame 1720, the
// second at 3480.
INSTANTIATE_TEST_SUITE_P(Lines, ChapterCheckpointTest,
                         testing::Values(Checkpoint{"NarratorOpens", 860, "to the Firehouse when suddenly,", 8},
                                         Checkpoint{"VessikHurries", 1410, "Come on, Gearlings, let's hurry home!", 1},
                                         Checkpoint{"WaitingForTheButton", 1710, "Tap the arrow to go on!", 8},
                                         Checkpoint{"FizzwickWorries", 2860, "What if he gets lost?", 4},
                                         Checkpoint{"DorrinAfterTheTap", 3560, "Don't worry, Harrow.", 5}),
                         [](const testing::TestParamInfo<Checkpoint>& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
