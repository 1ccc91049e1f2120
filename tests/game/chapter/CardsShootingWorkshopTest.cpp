// The memory cards, the shooting game and the robot workshop played headless through the player with their
// scripted runs: each scene's story lines come out in order, the run goes on into the next scene of the story
// without a warning or an error, and the workshop's turned and pinched propeller ends as the scripted fingers turned
// and stretched it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/support/PlayerRun.h"

namespace {

using gearlings::testing::kSourceContent;

struct SceneRun {
  const char* name;
  const char* scene;
  const char* demo;
  // The scripted pixel positions of the shooting game and the workshop are those of the default screen; the
  // cards are tapped by name, so any size does.
  const char* window;
  std::vector<std::string> linesInOrder;
};

// The messages of the log's lines, in order.
std::vector<std::string> Messages(const std::string& aLog) {
  std::vector<std::string> out;
  std::istringstream lines(aLog);
  for (std::string line; std::getline(lines, line);) {
    const size_t second = line.find('\t', line.find('\t') + 1);
    if (second != std::string::npos) out.push_back(line.substr(second + 1));
  }
  return out;
}

// Plays a scene with its scripted run; the shooting game and the workshop at the default screen size (their
// scripted fingers are placed in its pixels).
int Play(gearlings::testing::PlayerRun& aRun, const SceneRun& aScene, const std::string& aFrames = "") {
  std::vector<std::string> extra = {"--scene", aScene.scene};
  extra.insert(extra.end(), {"--window", *aScene.window != '\0' ? aScene.window : "2048x1536"});
  if (!aFrames.empty()) extra.insert(extra.end(), {"--frames", aFrames});
  return aRun.Play(kSourceContent + "/Demo/" + aScene.demo, extra);
}

class CardsShootingWorkshop : public ::testing::TestWithParam<SceneRun> {};

TEST_P(CardsShootingWorkshop, PlayToTheirEnds) {
  const SceneRun& run = GetParam();
  gearlings::testing::PlayerRun played(std::string("minigame_") + run.name);
  ASSERT_EQ(Play(played, run), 0);
  const std::string log = played.Log();
  EXPECT_EQ(log.find("\twarning\t"), std::string::npos) << log.substr(0, 4000);
  EXPECT_EQ(log.find("\terror\t"), std::string::npos);
  const std::vector<std::string> messages = Messages(log);
  size_t at = 0;
  for (const std::string& expected : run.linesInOrder) {
    while (at < messages.size() && messages[at] != expected) ++at;
    EXPECT_LT(at, messages.size()) << run.name << ": '" << expected << "' missing or out of order";
  }
}

// Two fingers turned the propeller 50 degrees clockwise from its start at 50 and spread to 2.4 times their
// distance from its start at scale 0.5: it lies level at scale 1.2 on the socket above the robot.
TEST(CardsShootingWorkshopScenes, ThePropellerTakesTheFingersTurnAndStretch) {
  gearlings::testing::PlayerRun played("minigame_WorkshopPropeller");
  ASSERT_EQ(Play(played, SceneRun{"WorkshopPropeller", "BuildTheRobot", "BuildTheRobot.input.json", "", {}}, "1500"),
            0);
  const engine::Json dump = played.Dump();
  bool found = false;
  for (const auto& object : dump["objects"]) {
    if (object["name"] != "Propeller") continue;
    for (const auto& component : object["components"]) {
      if (component["type"] != "Transform") continue;
      found = true;
      const float turn = component["localRotation"][2].get<float>();
      EXPECT_NEAR(turn > 180.0f ? turn - 360.0f : turn, 0.0f, 0.5f);
      EXPECT_NEAR(component["localScale"][0].get<float>(), 1.2f, 0.01f);
      EXPECT_NEAR(component["localScale"][1].get<float>(), 1.2f, 0.01f);
      EXPECT_GT(object["position"][1].get<float>(), 2.5f) << "on the socket above the robot";
    }
  }
  EXPECT_TRUE(found);
}

const std::vector<std::string> kCardLines{"CardMatching: the practice pair",
                                          "Shuffle",
                                          "CardMatching: Zorbit's card",
                                          "CardMatching: the table",
                                          "CardMatching: a hint",
                                          "YOU WIN !!!",
                                          "CardMatching: Zorbit is found",
                                          "Loaded scene 'CatchZorbit'"};

INSTANTIATE_TEST_SUITE_P(
    Scenes, CardsShootingWorkshop,
    ::testing::Values(SceneRun{"Cards", "CardMatching", "CardMatching.input.json", "320x240", kCardLines},
                      SceneRun{"CardsByKeys", "CardMatching", "CardMatching.keys.input.json", "320x240", kCardLines},
                      SceneRun{"Shooting",
                               "ShootZorbit",
                               "ShootZorbit.input.json",
                               "",
                               {"ShootZorbit: shoot at Zorbit", "Shot!", "ShootZorbit: enough shots, the final segment",
                                "ShootZorbit: Vessik's cut-in", "ShootZorbit: Zorbit got away into the bushes",
                                "Loaded scene 'HideAndSeek'", "HideAndSeek: the story goes on"}},
                      SceneRun{"Workshop",
                               "BuildTheRobot",
                               "BuildTheRobot.input.json",
                               "",
                               {"BuildTheRobot: the wheels are on", "BuildTheRobot: the head is on",
                                "BuildTheRobot: the propeller is on", "Loaded scene 'ShootZorbit'"}}),
    [](const ::testing::TestParamInfo<SceneRun>& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
