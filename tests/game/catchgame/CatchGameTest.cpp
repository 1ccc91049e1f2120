// The catch game played through the player on a fixture scene with scripted input (tests/fixtures/catchgame):
// Zorbit hops between the middle of the view and a place to its right, stopping two seconds at each. The run taps
// him during the intro, away from the middle and during a cooldown (nothing happens), and grabs him four times:
// five Q presses score a point, a grab without shakes lets him escape when the meter's time runs out, and the
// third point ends the game. Read frame by frame: the state, the points, the cooldowns, the music, the arms, the
// meter, the speed factor's decay and its floor, and the hints with the strings the story heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/catchgame/ArmSelection.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/SceneControllerCatchZorbit.h"
#include "game/catchgame/ShakeHandler.h"
#include "game/catchgame/TrackingController.h"
#include "game/menus/AppleTVInputHandler.h"
#include "game/sound/AncillaryVOController.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/startup/BotSelection.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 1500;
// From frame kLineHeard the line heard last is the first category's.
constexpr int kLineHeard = 800;

struct Frame {
  EnemyStates state;
  bool introComplete;
  int points;
  float factor;
  int zorbitOrder;
  bool meterShown;
  bool detectorOn;
  std::string music;
  bool musicLoops;
  std::string arms;
};

// Opens the fixture scene headless with a scripted run of Input/, as the player does.
void OpenCatchScene(gearlings::PlayerSession& aSession, const std::string& aInput = "Catch") {
  std::string error;
  const auto options = gearlings::ParseOptions(
      {"--headless", "--content", GEARLINGS_FIXTURES "/catchgame", "--scene", "Catch", "--input",
       GEARLINGS_FIXTURES "/catchgame/Input/" + aInput + ".input.json", "--window", "320x240"},
      error);
  ASSERT_TRUE(options) << error;
  ASSERT_TRUE(aSession.Open(*options, GEARLINGS_FIXTURES "/catchgame", true));
}

class CatchGame : public ::testing::Test {
 protected:
  void SetUp() override {
    BotSelection::currentBot = "Dorrin";
    TrackingController::IsGyroEnabled = false;
    engine::Random::InitState(3);
    ASSERT_NO_FATAL_FAILURE(OpenCatchScene(session_));
    for (int i = 1; i <= kFrames; ++i) {
      if (i == kLineHeard) {
        AncillaryVOController* voices = AncillaryVOController::instance.Get();
        ASSERT_NE(voices, nullptr);
        voices->lastPlayedVO = &voices->categories.front().listOfVos.front();
      }
      session_.runtime().Step(kDt);
      frames_.push_back(Read());
    }
  }
  void TearDown() override { BotSelection::currentBot.clear(); }

  Frame Read() const {
    const CatchZorbitController* game = CatchZorbitController::instance.Get();
    auto* music = engine::GameObject::Find("Music")->GetComponent<engine::AudioSource>();
    auto* arms = engine::GameObject::Find("Arms")->GetComponent<engine::Animator>();
    return {EnemyScript::instance->CurrentState(),
            game->IntroComplete(),
            game->playerPoints,
            game->DifficultyModifier(),
            game->zorbitRenderer->sortingOrder,
            ShakeHandler::instance->canvas->enabled(),
            ShakeHandler::instance->enabled(),
            music->isPlaying() && music->clip ? music->clip->assetPath : "",
            music->loop,
            arms->GetCurrentState().name};
  }
  const Frame& At(int aFrame) const { return frames_[static_cast<size_t>(aFrame - 1)]; }

  // The frames (from 1) at which the state became aState.
  std::vector<int> FramesEntering(EnemyStates aState) const {
    std::vector<int> found;
    for (size_t i = 1; i < frames_.size(); ++i) {
      if (frames_[i].state == aState && frames_[i - 1].state != aState) found.push_back(static_cast<int>(i) + 1);
    }
    return found;
  }
  size_t Count(const std::string& aMessage, int aFrom = 0) const {
    return static_cast<size_t>(std::count_if(log_.Entries().begin(), log_.Entries().end(), [&](const auto& aEntry) {
      return aEntry.message == aMessage && static_cast<int>(aEntry.frame) >= aFrom;
    }));
  }

  engine::LogCapture log_;
  gearlings::PlayerSession session_;
  std::vector<Frame> frames_;
};

// Only the four taps on a centred Zorbit after the intro and outside the cooldowns grab him; the first and
// third grabs score with five Q presses, the second runs out of time (an escape: "OnRelease", no point), the
// fourth scores the third point, which shows onComplete, keeps him in the arms and stops the meter, so that
// nothing is released afterwards.
TEST_F(CatchGame, GrabsPointsTheEscapeAndTheFinish) {
  for (const auto& entry : log_.Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.frame << ": " << entry.message;
  }
  EXPECT_EQ(FramesEntering(EnemyStates::grabbed), (std::vector<int>{240, 500, 900, 1150}));
  EXPECT_EQ(Count("firing ray"), 7u) << "one for every tap";
  EXPECT_EQ(Count("heard OnTap"), 4u);
  const std::vector<int> releases = FramesEntering(EnemyStates::hiding);
  ASSERT_EQ(releases.size(), 4u);  // the game's start, then three releases
  EXPECT_EQ(releases[0], 30) << "the intro's half second";
  EXPECT_EQ(releases[1], 258) << "the fifth press, eight frames after the first";
  EXPECT_NEAR(releases[2], 500 + 180, 1) << "three seconds of meter without a point";
  EXPECT_EQ(releases[3], 918);
  EXPECT_EQ(Count("heard OnRelease"), 3u);
  for (const char* point :
       {"Zorbit caught: point 1 of 3", "Zorbit caught: point 2 of 3", "Zorbit caught: point 3 of 3"}) {
    EXPECT_EQ(Count(point), 1u) << point;
  }
  EXPECT_EQ(Count("Zorbit escaped: the shake meter's time ran out"), 1u);
  EXPECT_EQ(At(releases[1]).points, 1);
  EXPECT_EQ(At(releases[2]).points, 1) << "the escape scores nothing";
  EXPECT_EQ(At(releases[3]).points, 2);
  EXPECT_EQ(At(1167).points, 2);
  EXPECT_EQ(At(1168).points, 3);
  EXPECT_TRUE(engine::GameObject::Find("Well Done") != nullptr);
  EXPECT_EQ(At(kFrames).state, EnemyStates::grabbed) << "the finish keeps him in the arms";
  EXPECT_FALSE(At(kFrames).detectorOn);
  EXPECT_FALSE(At(kFrames).meterShown);
  EXPECT_EQ(Count("heard OnRelease", 1168), 0u) << "well past the meter's time after the third point";
}

// A grab: the arms close, the shake music plays once, Zorbit is drawn in front and the meter shows with its
// prompt. A release: the arms daze, the hunting music loops again, and for three seconds nobody can grab (the
// tap in that time did nothing) until his drawing order is set back.
TEST_F(CatchGame, WhatAGrabAndAReleaseChange) {
  const Frame& grabbed = At(241);
  EXPECT_EQ(grabbed.arms, "Holding");
  EXPECT_EQ(grabbed.music, "Audio/fancy");
  EXPECT_FALSE(grabbed.musicLoops);
  EXPECT_EQ(grabbed.zorbitOrder, 4);
  EXPECT_TRUE(grabbed.meterShown);
  EXPECT_TRUE(grabbed.detectorOn);
  EXPECT_EQ(engine::GameObject::Find("Shake Prompt")->GetComponent<engine::Animator>()->GetCurrentState().name,
            "Shown");
  const Frame& released = At(260);
  EXPECT_EQ(released.arms, "Dazed");
  EXPECT_EQ(released.music, "Audio/normal");
  EXPECT_TRUE(released.musicLoops);
  EXPECT_FALSE(released.meterShown);
  EXPECT_FALSE(released.detectorOn);
  for (int frame = 258; frame < 258 + 180; ++frame) {
    EXPECT_FALSE(At(frame).introComplete) << frame;
    EXPECT_EQ(At(frame).zorbitOrder, 4) << frame;
  }
  EXPECT_TRUE(At(258 + 180).introComplete);
  EXPECT_EQ(At(258 + 180).zorbitOrder, 0);
  // The chosen robot's arms, and only those.
  for (const char* arm : {"Dorrin Left", "Dorrin Right"}) EXPECT_NE(engine::GameObject::Find(arm), nullptr) << arm;
  for (const char* arm : {"Fizzwick Left", "Vessik Right", "Tormund Left", "Nimbrel Right"}) {
    EXPECT_EQ(engine::GameObject::Find(arm), nullptr) << arm;
  }
  EXPECT_FALSE(AppleTVInputHandler::isInputActive) << "the arrows steer while the scene runs";
}

// The factor starts at the touch-steering value (0.45), falls by 0.01 a second and stops at the first value at or
// below 0.4; a point puts it back to 0.45, the escape does not.
TEST_F(CatchGame, TheSpeedFactorDecaysToItsFloorAndAPointResetsIt) {
  EXPECT_FLOAT_EQ(At(1).factor, 0.45f);
  EXPECT_FLOAT_EQ(At(58).factor, 0.45f);
  EXPECT_FLOAT_EQ(At(62).factor, 0.44f);
  float lowest = 1.0f;
  for (const Frame& frame : frames_) lowest = std::min(lowest, frame.factor);
  EXPECT_GE(lowest, 0.39f);
  EXPECT_LE(lowest, 0.4f + 1e-6f);
  EXPECT_FLOAT_EQ(At(260).factor, 0.45f) << "reset by the first point";
  // Floored well before the escape, and still there after it.
  EXPECT_FLOAT_EQ(At(660).factor, lowest);
  EXPECT_FLOAT_EQ(At(900).factor, lowest);
  EXPECT_FLOAT_EQ(At(920).factor, 0.45f) << "reset by the second point";
}

// A hint every two seconds, in every state of the game; drawn between "OnFind" and "OnSide" until the line heard
// last is one of the first category's, and "OnSide" every time from then on.
TEST_F(CatchGame, HintsEveryTwoSecondsAndOnlyOnSideAfterALineOfTheFirstCategory) {
  EXPECT_EQ(Count("Random VO Called."), static_cast<size_t>(kFrames / 120));
  EXPECT_GT(Count("heard OnFind"), 0u);
  EXPECT_GT(Count("heard OnSide"), Count("heard OnSide", kLineHeard));
  EXPECT_EQ(Count("heard OnFind", kLineHeard), 0u);
  EXPECT_EQ(Count("heard OnSide", kLineHeard), Count("Random VO Called.", kLineHeard));
  EXPECT_EQ(Count("heard OnFind") + Count("heard OnSide"), Count("Random VO Called."));
}

// The steering mode in force when the scene starts decides Zorbit's first speed factor and which controls
// narration the intro plays; the shake meter switches the gyroscope on where there is one.
TEST(CatchGameStart, TheFirstFactorAndTheControlsNarrationFollowTheSteeringMode) {
  for (const bool gyro : {true, false}) {
    SCOPED_TRACE(gyro);
    TrackingController::IsGyroEnabled = gyro;
    gearlings::PlayerSession session;
    // The gyroscope run reports a gyroscope; the other has none.
    ASSERT_NO_FATAL_FAILURE(OpenCatchScene(session, gyro ? "Gyro" : "Catch"));
    session.runtime().Step(kDt);
    EXPECT_FLOAT_EQ(CatchZorbitController::instance->DifficultyModifier(), gyro ? 1.2f : 0.45f);
    EXPECT_EQ(engine::Input::gyro().enabled, gyro) << "the shake meter switches on the device's gyroscope only";
    const auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    const auto channel = manager->audioChannels.find("vo");
    ASSERT_NE(channel, manager->audioChannels.end());
    ASSERT_TRUE(channel->second);
    const std::vector<engine::AudioVoice>& playing = channel->second->oneShots();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip->assetPath, gyro ? "Audio/help_gyro" : "Audio/help_touch");
  }
  TrackingController::IsGyroEnabled = false;
}

// Shakes of the device: an acceleration of at least the threshold counts one shake at once and then one every
// 0.2 s while held, so five fill the fixture's meter in four intervals; a device at rest counts nothing.
TEST(CatchGameShakes, AHeldShakeCountsOncePerIntervalUntilTheMeterIsFull) {
  TrackingController::IsGyroEnabled = false;
  engine::Random::InitState(3);
  gearlings::PlayerSession session;
  ASSERT_NO_FATAL_FAILURE(OpenCatchScene(session, "Grab"));
  engine::Runtime& runtime = session.runtime();
  for (int frame = 1; frame <= 240; ++frame) runtime.Step(kDt);
  ASSERT_EQ(EnemyScript::instance->CurrentState(), EnemyStates::grabbed);
  engine::InputDevice& device = runtime.System<engine::InputSystem>().device();
  device.SetAcceleration({0.0f, 0.0f, -1.0f});
  for (int frame = 241; frame <= 300; ++frame) runtime.Step(kDt);
  EXPECT_FLOAT_EQ(ShakeHandler::instance->slider->value(), 0.0f) << "at rest";
  device.SetAcceleration({0.0f, 0.0f, 1.25f});
  std::vector<float> meter;
  while (CatchZorbitController::instance->playerPoints == 0 && meter.size() < 120) {
    runtime.Step(kDt);
    meter.push_back(ShakeHandler::instance->slider->value());
  }
  ASSERT_EQ(CatchZorbitController::instance->playerPoints, 1);
  EXPECT_FLOAT_EQ(meter.front(), 1.0f) << "the first shake counts at once";
  EXPECT_NEAR(static_cast<int>(meter.size()), 1 + 4 * 12, 1) << "then one every twelve frames";
}

// The chosen robot's pair of arms and no other; any other key, or none, shows Fizzwick's.
TEST(ArmSelectionTest, EachRobotsOwnArmsAndFizzwicksForAnyOtherKey) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {{"Tormund", "tormund"},   {"Dorrin", "dorrin"},    {"Vessik", "vessik"}, {"Nimbrel", "nimbrel"},
               {"Fizzwick", "fizzwick"}, {"Crankel", "fizzwick"}, {"", "fizzwick"},     {"tormund", "fizzwick"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Runtime runtime;
    RegisterCatchGameTypes();
    auto* selection = engine::GameObject::Create("Arms")->AddComponent<ArmSelection>();
    using Arm = engine::Ref<engine::GameObject> ArmSelection::*;
    const std::pair<const char*, Arm> fields[] = {
        {"vessik", &ArmSelection::vessikLeft},     {"vessik", &ArmSelection::vessikRight},
        {"tormund", &ArmSelection::tormundLeft},   {"tormund", &ArmSelection::tormundRight},
        {"dorrin", &ArmSelection::dorrinLeft},     {"dorrin", &ArmSelection::dorrinRight},
        {"fizzwick", &ArmSelection::fizzwickLeft}, {"fizzwick", &ArmSelection::fizzwickRight},
        {"nimbrel", &ArmSelection::nimbrelLeft},   {"nimbrel", &ArmSelection::nimbrelRight}};
    std::vector<std::pair<std::string, engine::GameObject*>> arms;
    for (const auto& [bot, field] : fields) {
      engine::GameObject* arm = engine::GameObject::Create(bot);
      arm->SetActive(false);
      selection->*field = arm;
      arms.emplace_back(bot, arm);
    }
    BotSelection::currentBot = c.key;
    runtime.Step(kDt);
    for (const auto& [bot, arm] : arms) EXPECT_EQ(arm->activeSelf(), bot == c.shown) << arm->name;
  }
  BotSelection::currentBot.clear();
}

// The remote's menu input is off while the catch scene runs and on again once it is left, so that the menus of
// the scenes after it answer the remote.
TEST(SceneControllerCatchZorbitTest, TheRemotesMenuInputIsOffOnlyWhileTheSceneRuns) {
  engine::Runtime runtime;
  RegisterCatchGameTypes();
  AppleTVInputHandler::isInputActive = true;
  engine::GameObject* scene = engine::GameObject::Create("Scene Controller");
  scene->AddComponent<SceneControllerCatchZorbit>();
  runtime.Step(kDt);
  EXPECT_FALSE(AppleTVInputHandler::isInputActive);
  engine::Destroy(scene);
  runtime.Step(kDt);
  EXPECT_TRUE(AppleTVInputHandler::isInputActive);
}

}  // namespace
