// The race scenes played headless through the player with their demo inputs: the story waits on the dodged
// count and goes on, the pop-up challenge is won (or lost), Race goes on to ChaseZorbit, where Zorbit is caught
// and the shake meter fills before the story goes on; by touch and by keys alone, with no warning or error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "tests/support/Files.h"

namespace {

// GEARLINGS_SOURCE_DIR has to expand to a string literal, because it is joined to "/content" by
// literal concatenation.
const std::string kContent = GEARLINGS_SOURCE_DIR "/content";

// One run of the player. The input name also goes into the temporary directory and the test name,
// so two entries must not share one.
struct Demo {
  const char* scene;
  const char* input;
  const char* window;  // the touch demos tap the boost button by its place on a 2048 x 1536 screen
  std::vector<const char*> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of Demo; a
// failure then shows the input name instead of raw bytes.
void PrintTo(const Demo& aDemo, std::ostream* aOut) { *aOut << aDemo.input; }

class RaceDemo : public ::testing::TestWithParam<Demo> {};

TEST_P(RaceDemo, PlaysToTheNextScene) {
  const Demo& demo = GetParam();
  // The input name keeps the demos of one process apart, the process id keeps parallel runs apart.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("gearlings_race_demo_" + std::string(demo.input) + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The log and the preferences both go into the run's own directory, so no demo sees what another
  // one saved.
  std::vector<std::string> args = {"--headless",
                                   "--content",
                                   kContent,
                                   "--scene",
                                   demo.scene,
                                   "--input",
                                   kContent + "/Demo/" + demo.input,
                                   "--window",
                                   demo.window,
                                   "--log",
                                   (dir / "log.tsv").string(),
                                   "--prefs",
                                   (dir / "prefs.sqlite3").string()};
  std::string error;
  const auto options = gearlings::ParseOptions(args, error);
  // Stops here on a bad argument, before the options are dereferenced.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(gearlings::RunPlayer(*options), 0);
  const std::string log = gearlings::testing::ReadFile(dir / "log.tsv");
  // The log is already in memory, so a failed search below leaves no directory behind.
  std::filesystem::remove_all(dir);
  size_t at = 0;
  for (const char* line : demo.lines) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
    // The next search starts at this match, not behind it: entries must appear in the listed
    // order, but the same text listed twice would be satisfied by a single occurrence.
    at = found;
  }
  // The tabs match a whole field of the log, so a message that merely contains the word does not
  // fail the test.
  EXPECT_EQ(log.find("\twarning\t"), std::string::npos);
  EXPECT_EQ(log.find("\terror\t"), std::string::npos);
}

const std::vector<const char*> kRaceStart{"\tSpawning enabled", "\tNUM DODGED 5", "\tNUM DODGED 6",
                                          "Race: six obstacles dodged, the story goes on", "Fill gauge: 0.25"};

// Puts the outcome of the challenge between the shared start and the shared end, since won or lost
// the story continues to the same next scene.
std::vector<const char*> RaceLines(const char* aChallenge) {
  std::vector<const char*> lines = kRaceStart;
  lines.insert(lines.end(), {aChallenge, "Race: the pop-up challenge is over", "Race complete - Won!",
                             "Loaded scene 'ChaseZorbit'"});
  return lines;
}

const std::vector<const char*> kChaseLines{"Chase: Zorbit is ahead",         "Chase: Zorbit is caught",
                                           "Chase: the shake meter is full", "we are getting here",
                                           "Race complete - Won!",           "Loaded scene 'AfterTheChase'"};

// The keys demos run at 320x240, as they need no screen position; each window here is 4:3.
INSTANTIATE_TEST_SUITE_P(Demos, RaceDemo,
                         ::testing::Values(Demo{"Race", "Race.input.json", "2048x1536", RaceLines("\tyou win")},
                                           Demo{"Race", "RaceChallengeLost.input.json", "2048x1536",
                                                RaceLines("\tyou fail.")},
                                           Demo{"Race", "Race.keys.input.json", "320x240", RaceLines("\tyou fail.")},
                                           Demo{"ChaseZorbit", "ChaseZorbit.input.json", "1024x768", kChaseLines},
                                           Demo{"ChaseZorbit", "ChaseZorbit.keys.input.json", "320x240", kChaseLines}),
                         [](const ::testing::TestParamInfo<Demo>& aInfo) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name: "Race.keys.input.json" is cut to "Race.keys" and becomes
                           // "Race_keys".
                           std::string name = aInfo.param.input;
                           name = name.substr(0, name.find(".input"));
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return name;
                         });

}  // namespace
