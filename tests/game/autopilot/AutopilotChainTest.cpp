// The whole app played by the autopilot from the splash through the story to its end and back to the title menu, in
// each of the five languages, each with another seed (so another robot): the scenes load in the chain's order,
// each once, and the log has no warning or error. The sanitizer build plays English only (the run is long there).
#include <gtest/gtest.h>

#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::PlayerRun;

const std::vector<std::string> kChain = {"Splash",         "TitleMenu",       "FriendshipStory", "GearlingsTogether",
                                         "RobotSelection", "TransformPuzzle", "GasCanisters",    "OffToTheRace",
                                         "Race",           "ChaseZorbit",     "AfterTheChase",   "BuildTheRobot",
                                         "ShootZorbit",    "HideAndSeek",     "CardMatching",    "CatchZorbit",
                                         "TheEnd",         "TitleMenu"};

struct ChainCase {
  const char* language;
  const char* seed;
};

class AutopilotChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(AutopilotChain, PlaysFromTheSplashToTheEndAndBack) {
  const ChainCase& chain = GetParam();
  PlayerRun run(std::string("autopilot_chain_") + chain.language);
  ASSERT_EQ(run.Run({"--autopilot", "--language", chain.language, "--seed", chain.seed}), 0);
  const std::string log = run.Log();
  const std::vector<std::string> complaints = Complaints(log);
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  std::vector<std::string> loaded;
  for (const std::string& line : InfoLinesStartingWith(log, "Loaded scene '")) {
    loaded.push_back(line.substr(14, line.size() - 15));
  }
  EXPECT_EQ(loaded, kChain);
  EXPECT_EQ(InfoLinesStartingWith(log, "autopilot: back at the title menu after playthrough 1 of 1;").size(), 1u);
  EXPECT_EQ(InfoLinesStartingWith(log, "autopilot: robots: picks ").size(), 1u);
}

#ifdef GEARLINGS_SANITIZED
INSTANTIATE_TEST_SUITE_P(Languages, AutopilotChain, ::testing::Values(ChainCase{"English", "0"}),
                         [](const ::testing::TestParamInfo<ChainCase>& aInfo) { return aInfo.param.language; });
#else
INSTANTIATE_TEST_SUITE_P(Languages, AutopilotChain,
                         ::testing::Values(ChainCase{"English", "0"}, ChainCase{"French", "1"},
                                           ChainCase{"German", "2"}, ChainCase{"Spanish", "3"},
                                           ChainCase{"Portuguese", "4"}),
                         [](const ::testing::TestParamInfo<ChainCase>& aInfo) { return aInfo.param.language; });
#endif

}  // namespace
