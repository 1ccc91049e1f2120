// The robot selection screen on robots made in code: pictures, tints, the name, the Next button, the published
// choice, the two-second advance, and the branch on the choice.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/minigames/BotSelectionBot.h"
#include "game/minigames/BotSelectionBranch.h"
#include "game/minigames/BotSelectionController.h"
#include "game/minigames/SceneControllerBotSelection.h"
#include "game/startup/BotSelection.h"
#include "MiniGameTestSupport.h"

namespace {

using engine::GameObject;

constexpr engine::Color kDimmed(1.0f, 1.0f, 1.0f, 0.8f);
constexpr engine::Color kFull(1.0f, 1.0f, 1.0f, 1.0f);

// Six robots in the controller's order; the last one is the locked surprise.
class SelectionScreen : public ::testing::Test {
 protected:
  // One index serves kNames, bots and renderers, and the tests pick robots by literal index
  // (bots[4] is Dorrin), so a reordering has to be carried into them.
  static constexpr std::array<const char*, 6> kNames = {"Vessik", "Crankel", "Tormund", "Fizzwick", "Dorrin",
                                                        "?????"};

  // currentBot is static and outlives a test, so it is cleared before each one. Install has to
  // come before the objects are made, because it loads the scene they are created in.
  void SetUp() override {
    BotSelection::currentBot.clear();
    minigametest::Install(runtime);
    GameObject* screenObject = GameObject::Create("Screen");
    screen = screenObject->AddComponent<BotSelectionController>();
    GameObject* fade = GameObject::Create("Fade");
    screen->TransitionObject = fade;
    name = GameObject::Create("Name")->AddComponent<engine::Text>();
    next = GameObject::Create("Next");
    next->AddComponent<engine::Image>();
    next->AddComponent<engine::Button>();
    // Starts hidden, so that finding it active after a tap proves the tap showed it.
    next->SetActive(false);
    for (size_t i = 0; i < kNames.size(); ++i) {
      GameObject* robot = GameObject::Create(kNames[i]);
      auto* renderer = robot->AddComponent<engine::SpriteRenderer>();
      renderer->sprite = authored;
      auto* bot = robot->AddComponent<BotSelectionBot>();
      bot->controller = screenObject;
      bot->botName = kNames[i];
      bot->nameDisplay = name;
      bot->nextButton = next;
      bot->standardSprite = standard;
      bot->selectedSprite = selected;
      bot->nextButtonOK = okSprite;
      bot->nextButtonLocked = lockedSprite;
      bots[i] = bot;
      renderers[i] = renderer;
    }
    screen->vessik = bots[0]->gameObject();
    screen->crankel = bots[1]->gameObject();
    screen->tormund = bots[2]->gameObject();
    screen->fizzwick = bots[3]->gameObject();
    screen->dorrin = bots[4]->gameObject();
    screen->nimbrel = bots[5]->gameObject();
    // The test bodies rely on this frame: it is what gives the robots their starting pictures and
    // fills prevSprite.
    runtime.Step(minigametest::kDt);  // Start
  }

  engine::Runtime runtime;
  // The five sprites look alike, but comparing shared_ptrs compares addresses, so each picture
  // needs an object of its own for the checks to tell them apart.
  std::shared_ptr<engine::Sprite> authored = minigametest::PlainSprite(1, 1);
  std::shared_ptr<engine::Sprite> standard = minigametest::PlainSprite(1, 1);
  std::shared_ptr<engine::Sprite> selected = minigametest::PlainSprite(1, 1);
  std::shared_ptr<engine::Sprite> okSprite = minigametest::PlainSprite(1, 1);
  std::shared_ptr<engine::Sprite> lockedSprite = minigametest::PlainSprite(1, 1);
  BotSelectionController* screen = nullptr;
  engine::Text* name = nullptr;
  GameObject* next = nullptr;
  std::array<BotSelectionBot*, 6> bots{};
  std::array<engine::SpriteRenderer*, 6> renderers{};
};

TEST_F(SelectionScreen, StartKeepsVessiksAuthoredPictureAndGivesTheOthersTheirStandardOne) {
  EXPECT_EQ(renderers[0]->sprite, authored);
  EXPECT_EQ(bots[0]->prevSprite, authored);
  for (size_t i = 1; i < bots.size(); ++i) {
    EXPECT_EQ(renderers[i]->sprite, standard) << kNames[i];
    EXPECT_EQ(bots[i]->prevSprite, standard) << kNames[i];
  }
  EXPECT_FALSE(next->activeSelf());
}

// Each tap highlights the tapped robot and dims every other; the Next button follows whether it can be taken.
TEST_F(SelectionScreen, ATapHighlightsTheRobotDimsTheOthersAndSetsNext) {
  // The locked robot sits between two that can be taken, so Next has to change to locked and back
  // again; state left over from the tap before would fail the next row.
  const struct {
    size_t tapped;
    bool takeable;
  } taps[] = {{3, true}, {5, false}, {0, true}};
  for (const auto& tap : taps) {
    // A fresh capture for each tap makes front() the first message of that tap.
    engine::LogCapture log;
    bots[tap.tapped]->OnMouseDown();
    EXPECT_EQ(log.Entries().front().message, "Selected");
    EXPECT_EQ(name->text, kNames[tap.tapped]);
    EXPECT_EQ(screen->selectedBot, kNames[tap.tapped]);
    for (size_t i = 0; i < bots.size(); ++i) {
      const bool isTapped = i == tap.tapped;
      // prevSprite is the picture a robot returns to: after the second tap, robot 3 must have
      // dropped its selected sprite for the standard one, while robot 0 goes back to its authored
      // one.
      EXPECT_EQ(renderers[i]->sprite, isTapped ? selected : bots[i]->prevSprite) << kNames[i];
      EXPECT_EQ(renderers[i]->color, isTapped ? kFull : kDimmed) << kNames[i];
    }
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(next->GetComponent<engine::Image>()->sprite, tap.takeable ? okSprite : lockedSprite);
    EXPECT_EQ(next->GetComponent<engine::Button>()->interactable, tap.takeable);
    EXPECT_EQ(BotSelection::currentBot, "") << "only Next publishes the choice";
  }
}

TEST_F(SelectionScreen, TheSceneControllerFocusesTheFirstRobot) {
  auto* sceneController = GameObject::Create("Director")->AddComponent<SceneControllerBotSelection>();
  EXPECT_EQ(SceneControllerBotSelection::instance.Get(), sceneController);
  sceneController->FocusVessik();  // no robots yet: nothing happens
  EXPECT_EQ(screen->selectedBot, "");
  // With two robots in the list, the check below shows that the first one is taken.
  sceneController->bots = {bots[0], bots[1]};
  sceneController->FocusVessik();
  EXPECT_EQ(screen->selectedBot, "Vessik");
  EXPECT_EQ(renderers[0]->sprite, selected);
}

// Next publishes the robot at once; the scene loads two seconds after the last press, once, and a second press
// within the wait restarts it with its own scene.
TEST_F(SelectionScreen, NextTwiceWithinTwoSecondsLoadsTheSecondScene) {
  bots[4]->Activate();
  screen->SceneTransition("Road");
  EXPECT_EQ(BotSelection::currentBot, "Dorrin");
  minigametest::StepFrames(runtime, 60);  // one second
  bots[1]->Activate();
  screen->SceneTransition("Hills");
  EXPECT_EQ(BotSelection::currentBot, "Crankel");
  // Frame 179 since the first press, 119 since the second. A wait left running from the first
  // press would have loaded Road at frame 120; the next step completes the 120 frames of the
  // second.
  minigametest::StepFrames(runtime, 119);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Empty") << "the wait started again at the second press";
  runtime.Step(minigametest::kDt);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Hills");
  // Three seconds outlast another full wait, so a late load of Road would show here.
  minigametest::StepFrames(runtime, 180);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Hills");
}

TEST_F(SelectionScreen, LeavingWithoutNextKeepsTheEarlierChoice) {
  BotSelection::currentBot = "Tormund";
  bots[3]->Activate();
  // Activate selects Fizzwick on the screen only; the scene is then left without SceneTransition,
  // the call that publishes.
  runtime.LoadSceneNow("Road");
  EXPECT_EQ(BotSelection::currentBot, "Tormund");
}

TEST(BotSelectionBranchTest, EachRobotTakesItsOwnTargetAndNoChoiceGoesOn) {
  BotSelectionBranch branch;
  // Each field gets a different number, so a branch that returned the wrong robot's target would
  // be noticed.
  branch.vessik.value = 1;
  branch.fizzwick.value = 2;
  branch.dorrin.value = 3;
  branch.tormund.value = 4;
  branch.crankel.value = 5;
  branch.nimbrel.value = 6;
  const struct {
    const char* bot;
    int32_t target;
  } cases[] = {{"Vessik", 1}, {"Fizzwick", 2}, {"Dorrin", 3}, {"Tormund", 4}, {"Crankel", 5},
               {"Nimbrel", 6}, {"", -1},       {"vessik", -1}, {"?????", -1}};
  for (const auto& c : cases) {
    BotSelection::currentBot = c.bot;
    EXPECT_EQ(branch.Evaluate().value, c.target) << c.bot;
  }
  BotSelection::currentBot.clear();
}

}  // namespace
