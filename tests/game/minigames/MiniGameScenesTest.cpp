// The mini-game scenes of the chase played headless through the player with their scripted demo runs: the robot
// chosen by a tap and its story branch, the scene two seconds after Next, the puzzle laid out, the canister game
// cleared by its fifteenth hit, and a seeded run replayed exactly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/data/Json.h"
#include "tests/support/Files.h"

namespace {

const std::string kContent = GEARLINGS_SOURCE_DIR "/content";

using gearlings::testing::ReadFile;

class SceneRun {
 public:
  explicit SceneRun(const std::string& aName)
      : dir_(std::filesystem::temp_directory_path() / ("gearlings_minigame_" + aName + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~SceneRun() { std::filesystem::remove_all(dir_); }

  int Play(const std::string& aScene, const std::string& aDemo, const std::vector<std::string>& aExtra = {}) {
    std::vector<std::string> args = {"--headless", "--content", kContent, "--scene", aScene, "--input",
                                     kContent + "/Demo/" + aDemo + ".input.json", "--window", "320x240",
                                     "--language", "English", "--log", (dir_ / "log.tsv").string(), "--dump",
                                     (dir_ / "dump.json").string(), "--prefs", (dir_ / "prefs.sqlite3").string()};
    args.insert(args.end(), aExtra.begin(), aExtra.end());
    std::string error;
    const auto options = gearlings::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options ? gearlings::RunPlayer(*options) : -1;
  }
  std::string Log() const { return ReadFile(dir_ / "log.tsv"); }
  engine::Json Dump() const { return engine::Json::parse(ReadFile(dir_ / "dump.json")); }

 private:
  std::filesystem::path dir_;
};

// The lines of a log file.
std::vector<std::string> Lines(const std::string& aLog) {
  std::vector<std::string> lines;
  std::istringstream in(aLog);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int FrameOf(const std::string& aLog, const std::string& aMessage) {
  for (const std::string& line : Lines(aLog)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && line.ends_with("\t" + aMessage)) return std::stoi(line.substr(0, tab));
  }
  return -1;
}

size_t Count(const std::string& aLog, const std::string& aMessage) {
  size_t count = 0;
  for (const std::string& line : Lines(aLog)) count += line.ends_with("\t" + aMessage);
  return count;
}

std::vector<std::string> Complaints(const std::string& aLog) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(aLog)) {
    if (line.find("\twarning\t") != std::string::npos || line.find("\terror\t") != std::string::npos)
      found.push_back(line);
  }
  return found;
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
    SceneRun run(r.demo);
    ASSERT_EQ(run.Play("RobotSelection", r.demo), 0);
    const std::string log = run.Log();
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << r.demo;
    EXPECT_EQ(Count(log, "Selected"), 2u) << r.demo;
    EXPECT_GT(FrameOf(log, r.branch), 0) << r.demo << "\n" << log;
    EXPECT_EQ(Count(log, "Loaded scene 'TransformPuzzle'"), 1u) << r.demo;
    EXPECT_EQ(FrameOf(log, "Loaded scene 'TransformPuzzle'"), r.lastNext + 120) << r.demo;
  }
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
  EXPECT_GT(FrameOf(log, "Loaded scene 'ToBeContinued'"), clear);
  EXPECT_GT(Count(log, "GasCanisters: OnCatch"), 0u);
}

}  // namespace
