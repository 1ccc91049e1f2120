// The CatchZorbit scene played headless through the player with its two scripted runs, at the 2048 x 1536 screen
// the touch run's turn buttons are placed for: by touch with no gyroscope (the turn buttons, a drag, taps on
// Zorbit, device shakes) and by keys alone with a gyroscope (the arrow keys, Return, Q). Each run shows the intro,
// three points, one escape when the shake meter's time runs out ("OnRelease" sent by it), the hints, the finish and
// the next scene loading, with no warning or error.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/PlayerRun.h"

namespace {

struct Demo {
  const char* name;
  const char* input;
  const char* steering;  // what the gyroscope component says when it starts
};

void PrintTo(const Demo& aDemo, std::ostream* aOut) { *aOut << aDemo.input; }

size_t Count(const std::string& aLog, const std::string& aText) {
  size_t count = 0;
  for (size_t at = aLog.find(aText); at != std::string::npos; at = aLog.find(aText, at + 1)) ++count;
  return count;
}

class CatchZorbitDemo : public ::testing::TestWithParam<Demo> {};

TEST_P(CatchZorbitDemo, PlaysThreeCatchesAndAnEscapeToTheNextScene) {
  const Demo& demo = GetParam();
  gearlings::testing::PlayerRun run(std::string("catch_") + demo.name);
  ASSERT_EQ(run.Play(gearlings::testing::kSourceContent + "/Demo/" + demo.input,
                     {"--scene", "CatchZorbit", "--window", "2048x1536"}),
            0);
  const std::string log = run.Log();
  // In this order: the steering mode, the intro, the first point, the escape on the meter's time-out with the
  // story told of it, the last point, the finish and the next scene.
  size_t at = 0;
  for (const char* line :
       {demo.steering, "CatchZorbit: Zorbit hides in the scrapyard park", "CatchZorbit: the hunt begins",
        "CatchZorbit: OnTap", "Zorbit caught: point 1 of 3", "Zorbit escaped: the shake meter's time ran out",
        "CatchZorbit: OnRelease", "Zorbit caught: point 2 of 3", "Zorbit caught: point 3 of 3",
        "CatchZorbit: three catches, Zorbit is worn out", "CatchZorbit: on to the next scene",
        "Loaded scene 'TheEnd'"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
    at = found;
  }
  EXPECT_EQ(Count(log, "Zorbit caught: point"), 3u);
  EXPECT_EQ(Count(log, "Zorbit escaped"), 1u);
  EXPECT_EQ(Count(log, "CatchZorbit: OnTap"), 4u);
  EXPECT_EQ(Count(log, "CatchZorbit: OnRelease"), 3u) << "two points and the escape release him; the third does not";
  EXPECT_GE(Count(log, "CatchZorbit: hint On"), 2u);
  EXPECT_EQ(gearlings::testing::Complaints(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, CatchZorbitDemo,
                         ::testing::Values(Demo{"touch", "CatchZorbit.input.json",
                                                "Gyro is disabled. Enabled alternate tracking mode."},
                                           Demo{"keys", "CatchZorbit.keys.input.json", "Gyro is enabled."}));

}  // namespace
