// The autopilot through the player: it answers what the story waits for (a tap, a shake, a drag) and nothing
// else, gives up with an error and a failing exit status on a story that cannot go on, and plays each scene of
// the story it knows to its end without a warning or an error; robot selection picks by the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::PlayerRun;

// Runs given this folder with --content play small made-up scenes; the runs without it play the
// game's own.
const std::string kFixtures = GEARLINGS_FIXTURES "/autopilot";

TEST(Autopilot, AnswersEachAwaitedStringWithWhatSendsIt) {
  PlayerRun run("autopilot_answers");
  ASSERT_EQ(run.Run({"--content", kFixtures, "--scene", "Answers", "--autopilot"}), 0);
  const std::string log = run.Log();
  EXPECT_TRUE(Complaints(log).empty()) << log;
  std::vector<std::string> decisions = InfoLinesStartingWith(log, "autopilot: ");
  // The memory figure differs from run to run, so those lines are dropped. All other decisions are
  // compared as a whole list, so one too many fails the test just as a missing one does.
  std::erase_if(decisions,
                [](const std::string& aLine) { return aLine.find("' loaded; resident memory ") != aLine.npos; });
  // The run ends with the scene it was given: 'Stuck' is named as the next one but is not played,
  // or the run would not exit with 0.
  const std::vector<std::string> expected = {
      "autopilot: story: taps ClickMe, which sends \"tap\" awaited by AnswerStory",
      "autopilot: story: shakes the device for Shaker, which sends \"shake\" awaited by AnswerStory",
      "autopilot: story: drags Part onto Socket, which sends \"placed\" awaited by AnswerStory",
      "autopilot: 'Answers' played to its end; 'Stuck' comes next"};
  EXPECT_EQ(decisions, expected);
  // Each answer reached the story, in order: the decoy sending "wrong" was never tapped.
  const std::vector<std::string> story = {"tapped", "shaken", "placed"};
  // Each search starts where the line before was found, which enforces the order. The tabs and the
  // newline make the whole message match, not a part of a longer one. After a miss the position is
  // npos, so the later searches fail as well; the first failure is the one to look at.
  size_t at = 0;
  for (const std::string& line : story) {
    at = log.find("\tinfo\t" + line + "\n", at);
    EXPECT_NE(at, std::string::npos) << line;
  }
}

// The story waits for a string that nothing in the scene sends. The run must end with exit status
// 1 and a single complaint that names the scene, the waiting sequence and the string, enough to
// find the cause from the log alone.
TEST(Autopilot, GivesUpNamingWhatNothingAnswers) {
  PlayerRun run("autopilot_stuck");
  EXPECT_EQ(run.Run({"--content", kFixtures, "--scene", "Stuck", "--autopilot"}), 1);
  const std::vector<std::string> complaints = Complaints(run.Log());
  // Stops the test here if the count is wrong, because the checks below index the first complaint.
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_NE(complaints[0].find("\terror\tautopilot: gave up on scene 'Stuck' after 60 s without progress"),
            std::string::npos);
  EXPECT_NE(complaints[0].find("sequence 'StuckStory' waits on WaitForString \"never\""), std::string::npos);
  EXPECT_NE(complaints[0].find("nothing on screen sends \"never\""), std::string::npos);
  // It gave up after the bound, not at once: 60 s at 60 frames a second.
  EXPECT_GE(std::stoi(complaints[0].substr(0, complaints[0].find('\t'))), 3600);
}

// Starting at the title menu, three playthroughs mean three returns to it. The log must number
// them 1 to 3, show one tap on Onward in each round, and announce the quitting once.
TEST(Autopilot, GoesRoundTheChainForEachPlaythroughThenQuits) {
  PlayerRun run("autopilot_rounds");
  ASSERT_EQ(run.Run({"--content", kFixtures, "--scene", "TitleMenu", "--autopilot", "--playthroughs", "3"}), 0);
  const std::string log = run.Log();
  EXPECT_TRUE(Complaints(log).empty()) << log;
  const std::vector<std::string> returns =
      InfoLinesStartingWith(log, "autopilot: back at the title menu after playthrough ");
  ASSERT_EQ(returns.size(), 3u) << log;
  for (size_t i = 0; i < returns.size(); ++i) {
    // The compared text stops just before the memory figure, which is not the same in each run.
    EXPECT_TRUE(returns[i].starts_with("autopilot: back at the title menu after playthrough " + std::to_string(i + 1) +
                                       " of 3; resident memory "))
        << returns[i];
  }
  EXPECT_EQ(InfoLinesStartingWith(log, "autopilot: story: taps Onward").size(), 3u);
  EXPECT_EQ(InfoLinesStartingWith(log, "autopilot: 3 playthrough(s) done; quitting").size(), 1u);
  // Each return is read once the title menu has shown for half a second, not in the frame it loads in.
  std::vector<int> menuLoads, reads;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // A log line begins with its frame number and a tab; atoi stops at the tab.
    const int frame = std::atoi(line.c_str());
    if (line.ends_with("\tinfo\tLoaded scene 'TitleMenu'")) menuLoads.push_back(frame);
    if (line.find("\tinfo\tautopilot: back at the title menu") != std::string::npos) reads.push_back(frame);
  }
  // One load more than there are returns: the first is the start of the run, and each playthrough
  // ends with another.
  ASSERT_EQ(menuLoads.size(), 4u);
  ASSERT_EQ(reads.size(), 3u);
  // Return i belongs to load i + 1, past the starting one. At 60 frames a second half a second is
  // 30 frames, and the reading comes in the frame after, hence 31. The two lists must have the
  // lengths checked above for this pairing to hold.
  for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i] - menuLoads[i + 1], 31) << i;
}

struct SceneCase {
  // Also used in the run's name and as the test's name, so it has to be unique in the list and
  // made of characters that GoogleTest accepts there: letters, digits and underscores.
  const char* scene;
  // Decisions that must come, in this order (each the start of an "autopilot: " line).
  std::vector<std::string> decisions;
};

class AutopilotScene : public ::testing::TestWithParam<SceneCase> {};

// Plays one scene of the game by itself and looks for the listed decisions as a subsequence: other
// decisions may come in between, but the listed ones must keep their order. The language is fixed
// so that each run plays the same version.
TEST_P(AutopilotScene, PlaysToItsEndWithoutComplaint) {
  const SceneCase& scene = GetParam();
  PlayerRun run(std::string("autopilot_scene_") + scene.scene);
  ASSERT_EQ(run.Run({"--scene", scene.scene, "--autopilot", "--language", "English"}), 0);
  const std::string log = run.Log();
  // A full log can be very long, so a failure prints only its first 6000 characters.
  EXPECT_TRUE(Complaints(log).empty()) << log.substr(0, 6000);
  const std::vector<std::string> lines = InfoLinesStartingWith(log, "autopilot: ");
  // The position carries over from one decision to the next, so a line already passed cannot match
  // later. It stays on the matched line, which means that two neighbouring entries must not both
  // fit the same line. A decision that is missing uses up all the lines, and those after it fail
  // too.
  size_t at = 0;
  for (const std::string& decision : scene.decisions) {
    while (at < lines.size() && !lines[at].starts_with(decision)) ++at;
    EXPECT_LT(at, lines.size()) << "no decision \"" << decision << "\" in order";
  }
  // Calling back() on an empty vector is undefined, so the test has to stop here when the
  // autopilot logged nothing.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("autopilot: '" + std::string(scene.scene) + "' played to its end;"))
      << lines.back();
}

// Entries are only the starts of lines, cut before whatever may vary. RobotSelection, for example,
// ends at "picks " because the seed decides which robot follows, and GasCanisters stops before the
// name of the canister.
INSTANTIATE_TEST_SUITE_P(
    Story, AutopilotScene,
    ::testing::Values(SceneCase{"FriendshipStory",
                                {"autopilot: story: taps the button NextButton, which sends \"next\"",
                                 "autopilot: story: taps NextArrow, which sends \"next\""}},
                      SceneCase{"GearlingsTogether",
                                {"autopilot: pages: page 1 of 3 is told; taps NextPage",
                                 "autopilot: pages: page 2 of 3 is told; taps NextPage",
                                 "autopilot: pages: page 3 of 3 is told; taps NextPage"}},
                      SceneCase{"RobotSelection",
                                {"autopilot: robots: picks ",
                                 "autopilot: story: taps the button NextButton, which sends \"next\""}},
                      SceneCase{"TransformPuzzle",
                                {"autopilot: puzzle: taps Gear0", "autopilot: puzzle: taps Gear1",
                                 "autopilot: puzzle: taps Gear2", "autopilot: puzzle: taps Gear3"}},
                      SceneCase{"GasCanisters", {"autopilot: canisters: taps the canister at Pipes/"}},
                      SceneCase{"OffToTheRace", {"autopilot: story: taps NextArrow, which sends \"next\""}},
                      SceneCase{"AfterTheChase", {"autopilot: story: taps NextArrow, which sends \"next\""}},
                      SceneCase{"HideAndSeek", {"autopilot: story: taps NextArrow, which sends \"next\""}},
                      SceneCase{"TheEnd", {"autopilot: story: taps NextArrow, which sends \"next\""}},
                      SceneCase{"CardMatching",
                                {"autopilot: cards: turns Card98", "autopilot: cards: turns Card99",
                                 "autopilot: cards: turns zorbit_tutorial", "autopilot: cards: turns Card00"}},
                      SceneCase{"BuildTheRobot",
                                {"autopilot: story: drags WheelLeft onto WheelSocket",
                                 "autopilot: story: drags WheelRight onto WheelSocket",
                                 "autopilot: story: drags Head onto HeadSocket",
                                 "autopilot: story: drags Propeller onto PropSocket"}}),
    [](const ::testing::TestParamInfo<SceneCase>& aInfo) { return std::string(aInfo.param.scene); });

// Runs the selection scene once for each of three seeds and expects three different robots. The
// set drops duplicates, so two seeds that picked the same robot would leave it with fewer than
// three entries.
TEST(Autopilot, EachSeedPicksAnotherRobot) {
  std::set<std::string> picked;
  for (const char* seed : {"0", "1", "2"}) {
    PlayerRun run(std::string("autopilot_robot_") + seed);
    ASSERT_EQ(run.Run({"--scene", "RobotSelection", "--autopilot", "--seed", seed}), 0);
    const std::vector<std::string> picks = InfoLinesStartingWith(run.Log(), "autopilot: robots: picks ");
    ASSERT_EQ(picks.size(), 1u) << seed;
    // Only the part before " (" is kept, so that a difference in the remark after the robot's name
    // cannot pass for a different pick.
    picked.insert(picks[0].substr(0, picks[0].find(" (")));
    // The game took the pick: the robot's selection was logged after it.
    EXPECT_NE(run.Log().find("\tinfo\tSelected\n", run.Log().find(picks[0])), std::string::npos);
  }
  EXPECT_EQ(picked.size(), 3u);
}

}  // namespace
