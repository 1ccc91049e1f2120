// The mini-game scenes of the chase played headless through the player with their scripted demo runs: the robot
// chosen by a tap and its story branch, the scene two seconds after Next, the puzzle laid out, the canister game
// cleared by its fifteenth hit, and a seeded run replayed exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/support/PlayerRun.h"
#include "tests/support/Wav.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::FrameOf;

// One scene from --scene with its own scripted run.
class SceneRun : public gearlings::testing::PlayerRun {
 public:
  using PlayerRun::PlayerRun;
  int Play(const std::string& aScene, const std::string& aDemo, const std::vector<std::string>& aExtra = {}) {
    std::vector<std::string> args = {"--scene", aScene};
    args.insert(args.end(), aExtra.begin(), aExtra.end());
    return PlayerRun::Play(gearlings::testing::kSourceContent + "/Demo/" + aDemo + ".input.json", args);
  }
};

// How many log lines end with that message.
size_t Count(const std::string& aLog, const std::string& aMessage) {
  size_t count = 0;
  std::istringstream lines(aLog);
  for (std::string line; std::getline(lines, line);) count += line.ends_with("\t" + aMessage);
  return count;
}

// The first demo taps the locked mystery place and Next (nothing happens), then Fizzwick and Next at frame 600
// (released at 601); the other taps Tormund, changes to Nimbrel and presses Next twice, at 520 and 580.
TEST(MiniGameScenesTest, TheChosenRobotsBranchRunsAndTheNextSceneLoadsTwoSecondsAfterTheLastNext) {
  const struct {
    const char* demo;
    const char* branch;
    int lastNext;
  } runs[] = {{"RobotSelection", "RobotSelection: Fizzwick goes after Zorbit", 601},
              {"RobotSelection.other", "RobotSelection: Nimbrel goes after Zorbit", 581}};
  for (const auto& r : runs) {
    SceneRun run(std::string("selection_") + r.demo);
    ASSERT_EQ(run.Play("RobotSelection", r.demo), 0);
    const std::string log = run.Log();
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << r.demo;
    EXPECT_EQ(Count(log, "Selected"), 2u) << r.demo;
    EXPECT_GT(FrameOf(log, r.branch), 0) << r.demo << "\n" << log;
    EXPECT_EQ(Count(log, "Loaded scene 'TransformPuzzle'"), 1u) << r.demo;
    EXPECT_EQ(FrameOf(log, "Loaded scene 'TransformPuzzle'"), r.lastNext + 120) << r.demo;
  }
}

// While nobody is chosen yet, a Gearling asks to be picked two and a half seconds after the narration (which
// ends at about 8.2 s of output): the line is heard from about 11.3 s, with its caption and its speaker's portrait.
TEST(MiniGameScenesTest, AnIncidentalLineIsHeardWithItsCaptionAndPortrait) {
  gearlings::testing::PlayerRun run("selection_incidental");
  const auto audio = run.dir() / "out.wav";
  ASSERT_EQ(run.Play(GEARLINGS_FIXTURES "/minigames/Input/NoTaps.json",
                     {"--scene", "RobotSelection", "--frames", "720", "--audio-out", audio.string()}),
            0);
  EXPECT_EQ(Complaints(run.Log()), std::vector<std::string>{});
  const struct {
    const char* caption;
    int portrait;
  } picks[] = {{"Pick me! My siren is ready!", 1},  {"Boing! Choose me, please!", 4},
               {"I can fly us there fast!", 5},     {"I'm strong! Pick me!", 3},
               {"My big eye will spot Zorbit!", 2}, {"Me, me! I'm super quick!", 6}};
  const engine::Json dump = run.Dump();
  std::string caption;
  int portrait = -1;
  for (const auto& object : dump["objects"]) {
    for (const auto& component : object["components"]) {
      if (object["path"] == "Canvas/CaptionBar/CaptionPanel/CaptionText" && component["type"] == "Text")
        caption = component["text"];
      if (object["path"] == "Canvas/CaptionBar/Portraits" && component["type"] == "Mugshots")
        portrait = component["activeMug"];
    }
  }
  const auto heard =
      std::find_if(std::begin(picks), std::end(picks), [&](const auto& aPick) { return caption == aPick.caption; });
  ASSERT_NE(heard, std::end(picks)) << caption;
  EXPECT_EQ(portrait, heard->portrait);
  const gearlings::testing::Wav wav = gearlings::testing::ReadWav(audio);
  EXPECT_LT(wav.Rms(9.0, 11.0), 0.001);
  EXPECT_GT(wav.Rms(11.4, 11.9), 0.01);
}

TEST(MiniGameScenesTest, ThePuzzlePiecesLieOnTheGridAfterTheGaugeIsFull) {
  SceneRun run("puzzle");
  ASSERT_EQ(run.Play("TransformPuzzle", "TransformPuzzle", {"--frames", "900"}), 0);
  const std::string log = run.Log();
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
  EXPECT_LT(FrameOf(log, "Fill gauge: 1"), FrameOf(log, "TransformPuzzle: the pieces are together"));
  // Pieces 6.4 wide and 4.8 high: the left ones from x = -6.4056, the right ones from 0.035, rows meeting at 0.
  const struct {
    const char* piece;
    double x, y;
  } pieces[] = {{"TopLeftPiece", -3.2056, 2.4},
                {"TopRightPiece", 3.235, 2.4},
                {"BottomLeftPiece", -3.2056, -2.4},
                {"BottomRightPiece", 3.235, -2.4}};
  const engine::Json dump = run.Dump();
  for (const auto& p : pieces) {
    bool found = false;
    for (const auto& object : dump["objects"]) {
      if (object["path"] != p.piece) continue;
      found = true;
      EXPECT_NEAR(object["position"][0].get<double>(), p.x, 1e-4) << p.piece;
      EXPECT_NEAR(object["position"][1].get<double>(), p.y, 1e-4) << p.piece;
    }
    EXPECT_TRUE(found) << p.piece;
  }
}

TEST(MiniGameScenesTest, FifteenHitsClearTheRoadOnceAndASeededRunReplaysExactly) {
  std::string logs[2];
  for (std::string& log : logs) {
    SceneRun run("gas");
    ASSERT_EQ(run.Play("GasCanisters", "GasCanisters", {"--seed", "3"}), 0);
    log = run.Log();
  }
  const std::string& log = logs[0];
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
  EXPECT_EQ(Count(log, "Shot!"), 15u);
  EXPECT_EQ(Count(log, "Clear!"), 1u);
  const int clear = FrameOf(log, "Clear!");
  EXPECT_GT(FrameOf(log, "GasCanisters: the road is clear"), clear);
  EXPECT_GT(FrameOf(log, "Loaded scene 'OffToTheRace'"), clear);
  EXPECT_GT(Count(log, "GasCanisters: OnCatch"), 0u);
}

}  // namespace
