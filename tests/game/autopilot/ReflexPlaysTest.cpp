// The autopilot plays the games of reflexes by itself, headless, from each one's scene: the race (every obstacle
// dodged, the pop-up challenge won), the chase (Zorbit caught, the shake meter filled), the shooting game and the
// catch game (three grabs, each held by shaking), each with two seeds, until the scene hands over to the next one,
// with no warning or error in the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::Complaints;
using gearlings::testing::InfoLinesStartingWith;
using gearlings::testing::PlayerRun;

struct Game {
  const char* scene;
  const char* seed;
  const char* play;                // the play's decisions start "autopilot: PLAY: "
  std::vector<const char*> lines;  // info lines of the game, in this order
  std::vector<const char*> never;  // info lines that say the play let the child down: a crash, an escape
};

void PrintTo(const Game& aGame, std::ostream* aOut) { *aOut << aGame.scene << "_seed" << aGame.seed; }

class ReflexPlays : public ::testing::TestWithParam<Game> {};

TEST_P(ReflexPlays, PlaysTheSceneToItsEnd) {
  const Game& game = GetParam();
  PlayerRun run(std::string("autopilot_") + game.scene + "_" + game.seed);
  EXPECT_EQ(run.Run({"--scene", game.scene, "--autopilot", "--seed", game.seed}), 0);
  const std::string log = run.Log();

  const std::vector<std::string> loads = InfoLinesStartingWith(log, "Loaded scene '");
  ASSERT_EQ(loads.size(), 2u) << log;
  EXPECT_EQ(loads[0], std::string("Loaded scene '") + game.scene + "'");
  EXPECT_NE(loads[1], loads[0]);
  EXPECT_TRUE(Complaints(log).empty()) << Complaints(log).front();
  EXPECT_FALSE(InfoLinesStartingWith(log, std::string("autopilot: ") + game.play + ": ").empty());
  for (const char* line : game.never) EXPECT_TRUE(InfoLinesStartingWith(log, line).empty()) << line;
  size_t at = 0;
  for (const char* line : game.lines) {
    const size_t found = log.find(std::string("\tinfo\t") + line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
    at = found;
  }
}

// A crash in the race, a pop-up button tapped twice or missed, Zorbit slipping out of the arms.
const std::vector<const char*> kRaceSlips{"Hit a obstacle", "BUTTON NOT ACCOUNTED FOR!!!", "you fail."};
const std::vector<const char*> kChaseSlips{"Hit a obstacle"};
const std::vector<const char*> kCatchSlips{"Zorbit escaped"};

const std::vector<const char*> kRace{"NUM DODGED 6", "Race: six obstacles dodged, the story goes on",
                                     "autopilot: race: taps a pop-up button", "you win", "Race complete - Won!"};
const std::vector<const char*> kChase{"Chase: Zorbit is caught", "autopilot: race: shakes the device",
                                      "Chase: the shake meter is full", "Race complete - Won!"};
const std::vector<const char*> kShoot{"autopilot: shooting: shoots at Zorbit",
                                      "ShootZorbit: enough shots, the final segment",
                                      "autopilot: shooting: taps the last target", "ShootZorbit: Vessik's cut-in"};
const std::vector<const char*> kCatch{
    "CatchZorbit: the hunt begins",        "autopilot: catch: taps Zorbit",
    "autopilot: catch: shakes the device", "Zorbit caught: point 1 of 3",
    "autopilot: catch: holds the",         "Zorbit caught: point 2 of 3",
    "Zorbit caught: point 3 of 3",         "CatchZorbit: three catches, Zorbit is worn out"};

INSTANTIATE_TEST_SUITE_P(Scenes, ReflexPlays,
                         ::testing::Values(Game{"Race", "1", "race", kRace, kRaceSlips},
                                           Game{"Race", "2", "race", kRace, kRaceSlips},
                                           Game{"ChaseZorbit", "1", "race", kChase, kChaseSlips},
                                           Game{"ChaseZorbit", "2", "race", kChase, kChaseSlips},
                                           Game{"ShootZorbit", "1", "shooting", kShoot, {}},
                                           Game{"ShootZorbit", "2", "shooting", kShoot, {}},
                                           Game{"CatchZorbit", "1", "catch", kCatch, kCatchSlips},
                                           Game{"CatchZorbit", "2", "catch", kCatch, kCatchSlips}));

}  // namespace
