// The incidental voice lines: which lines a scene may play for the chosen robot, the priority gate, the
// no-repeat rule shared by all categories, the countdown, and the story action that plays a line.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/sound/AncillaryVOController.h"
#include "game/sound/SoundTypes.h"
#include "game/startup/BotSelection.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A silent clip of aSeconds (10 frames a second), named after its line.
std::shared_ptr<engine::AudioClip> Silence(const std::string& aName, float aSeconds) {
  return engine::AudioClip::Create(aName, std::vector<float>(static_cast<size_t>(aSeconds * 10.0f), 0.0f), 1, 10);
}

AncillaryVO Line(const std::string& aBot, const std::string& aName, float aSeconds) {
  AncillaryVO line;
  line.currentBot = aBot;
  line.voLine = aName.empty() ? nullptr : Silence(aName, aSeconds);
  return line;
}

AncillaryVOCategory Category(const std::string& aName, int32_t aPriority, std::vector<AncillaryVO> aLines,
                             bool aFromOthers = false) {
  AncillaryVOCategory category;
  category.categoryName = aName;
  category.priorityLevel = aPriority;
  category.listOfVos = std::move(aLines);
  category.useVOFromOtherBots = aFromOthers;
  return category;
}

// A scene's controller for Vessik: three cheers (priority 2), one hint (priority 3), one reaction (priority 1),
// the other robots' cheers, a category where only Vessik speaks but the others are asked for, and a line
// without its clip.
class AncillaryVOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tarnwick::StoryTime::RegisterSoundTypes();
    engine::Random::InitState(7);
    BotSelection::currentBot = "Vessik";
    auto* object = engine::GameObject::Create("Voices");
    object->SetActive(false);
    controller = object->AddComponent<AncillaryVOController>();
    controller->categories = {
        Category("cheer", 2,
                 {Line("Vessik", "cheer_a", 1), Line("Fizzwick", "cheer_f", 1), Line("Vessik", "cheer_b", 1),
                  Line("Vessik", "cheer_c", 1)}),
        Category("hint", 3, {Line("Vessik", "hint_a", 2), Line("Dorrin", "hint_d", 2)}),
        Category("react", 1, {Line("Vessik", "react_a", 0.5f)}),
        Category("othersCheer", 1, {Line("Vessik", "mine", 1), Line("Dorrin", "theirs_d", 1),
                                    Line("Nimbrel", "theirs_n", 1)},
                 true),
        Category("onlyMine", 1, {Line("Vessik", "only", 1)}, true),
        Category("broken", 1, {Line("Vessik", "", 0)}),
        Category("cheer", 9, {Line("Vessik", "shadowed", 1)}),
    };
    object->SetActive(true);  // created now: assembles for Vessik
    BotSelection::currentBot = "Tormund";  // a later choice changes nothing in this scene
  }
  void TearDown() override { BotSelection::currentBot.clear(); }

  // The clip's name, or "" for none.
  std::string Call(const std::string& aCategory) {
    std::shared_ptr<engine::AudioClip> clip = controller->CallCategory(aCategory);
    return clip ? clip->name : "";
  }
  void Wait(float aSeconds) {
    for (int i = 0; i < static_cast<int>(aSeconds * 60.0f + 0.5f); ++i) runtime.Step(kDt);
  }

  engine::Runtime runtime;
  AncillaryVOController* controller = nullptr;
};

TEST_F(AncillaryVOTest, EachCategoryKeepsTheLinesOfTheRobotChosenWhenTheSceneStarted) {
  EXPECT_EQ(AncillaryVOController::instance.Get(), controller);
  const struct {
    size_t category;
    std::vector<std::string> lines;
  } cases[] = {{0, {"cheer_a", "cheer_b", "cheer_c"}}, {1, {"hint_a"}}, {3, {"theirs_d", "theirs_n"}}, {4, {}}};
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const AncillaryVO* line : controller->categories[c.category].possibleVOCalls)
      names.push_back(line->voLine->name);
    EXPECT_EQ(names, c.lines) << controller->categories[c.category].categoryName;
  }
}

// Calls in order, with the wait before each; "" means nothing played, with that info line.
TEST_F(AncillaryVOTest, ThePriorityGateAndTheNoRepeatRuleOverCallSequences) {
  const struct {
    float waitBefore;
    const char* category;
    bool plays;
    const char* message;  // the info line when nothing plays
  } steps[] = {
      {0.0f, "hint", true, nullptr},  // hint_a, 2 s, priority 3
      {0.0f, "cheer", false, AncillaryVOController::kAlreadyPlaying},
      {1.0f, "hint", false, AncillaryVOController::kAlreadyPlaying},  // equal priority waits too
      {1.1f, "hint", false, AncillaryVOController::kEmptyList},       // over, but its only line was the last one
      {0.0f, "cheer", true, nullptr},                                 // priority 2 plays
      {0.0f, "react", false, AncillaryVOController::kAlreadyPlaying},
      {0.0f, "hint", true, nullptr},   // priority 3 gets through, and the last line is now the cheer
      {2.1f, "react", true, nullptr},  // the hint is over: priority 1 plays
      {0.6f, "cheer", true, nullptr},
      {0.0f, "nowhere", false, AncillaryVOController::kNoCategory},
      {0.0f, "onlyMine", false, AncillaryVOController::kAlreadyPlaying},
      {1.1f, "onlyMine", false, AncillaryVOController::kEmptyList},
  };
  int index = 0;
  for (const auto& step : steps) {
    Wait(step.waitBefore);
    engine::LogCapture log;
    const std::string played = Call(step.category);
    EXPECT_EQ(!played.empty(), step.plays) << "step " << index << " " << step.category << " " << played;
    if (step.message != nullptr) {
      ASSERT_EQ(log.Entries().size(), 1u) << "step " << index;
      EXPECT_EQ(log.Entries().front().message, step.message) << "step " << index;
    }
    ++index;
  }
}

TEST_F(AncillaryVOTest, TwoCallsInARowNeverRepeatALineAndTheFirstCategoryOfANameWins) {
  std::set<std::string> heard;
  std::string previous;
  for (int i = 0; i < 30; ++i) {
    const std::string line = Call("cheer");
    ASSERT_FALSE(line.empty()) << i;
    EXPECT_NE(line, previous) << i;
    heard.insert(line);
    previous = line;
    Wait(1.05f);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"cheer_a", "cheer_b", "cheer_c"}));
}

TEST_F(AncillaryVOTest, ALineWithoutItsClipPlaysNothingAndLeavesTheGateOpen) {
  controller->isPlayingVO = true;  // something of lower priority plays
  controller->currentPriority = 0;
  engine::LogCapture log;
  EXPECT_EQ(Call("broken"), "");
  EXPECT_FALSE(controller->isPlayingVO);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries().front().level, engine::LogLevel::Warning);
  EXPECT_EQ(Call("react"), "react_a");
}

TEST_F(AncillaryVOTest, TheCountdownRunsInGameTime) {
  EXPECT_EQ(Call("react"), "react_a");  // 0.5 s
  engine::Time::SetTimeScale(0.0f);
  Wait(1.0f);
  EXPECT_TRUE(controller->isPlayingVO);
  engine::Time::SetTimeScale(1.0f);
  Wait(0.5f);
  EXPECT_FALSE(controller->isPlayingVO);
}

TEST_F(AncillaryVOTest, CaptionsFollowTheFirstCategoryOfTheName) {
  controller->categories[1].enableCaptions = false;
  EXPECT_TRUE(controller->CheckCategoryCaptions("cheer"));
  EXPECT_FALSE(controller->CheckCategoryCaptions("hint"));
  EXPECT_FALSE(controller->CheckCategoryCaptions("nowhere"));
}

}  // namespace
