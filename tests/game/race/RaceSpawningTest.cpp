// The spawn manager and its obstacles, the pop-up challenge, the runaway on the track, the shake meter, the
// remote's commands and the race story events that need no story scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Selectable.h"
#include "game/minigames/FillGaugeController.h"
#include "game/race/PopupButton.h"
#include "game/race/PopupButtonController.h"
#include "game/race/RaceObstacleScript.h"
#include "game/race/RaceSpawnManager.h"
#include "game/race/RaceStoryEvents.h"
#include "game/race/RaceZorbitController.h"
#include "game/race/SceneControllerRaces.h"
#include "game/race/ShakeDeviceHandler.h"
#include "game/story/StoryTimeSequence.h"

namespace {

using racetest::RaceRig;

// A race with a spawn manager whose templates carry obstacle scripts of the given kinds.
struct SpawnRig : RaceRig {
  engine::GameObject* managerObject = nullptr;
  RaceSpawnManager* manager = nullptr;

  // Five obstacles, the boost, the automatic boost and the pickup make eight templates, which the
  // manager turns into eight pools. The manager object stays inactive, so that a test can fill in
  // its lists and intervals before it wakes.
  SpawnRig() {
    for (int i = 0; i < 5; ++i)
      race->obstacles.emplace_back(
          Scripted("Obstacle" + std::to_string(i), RaceObstacleScript::ObstacleType::obstacle));
    race->boostObject = Scripted("Boost", RaceObstacleScript::ObstacleType::boost);
    race->autoBoostObject = Scripted("AutoBoost", RaceObstacleScript::ObstacleType::autoBoost);
    race->pickupObject = Scripted("Pickup", RaceObstacleScript::ObstacleType::fillGauge);
    managerObject = engine::GameObject::Create("SpawnManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<RaceSpawnManager>();
    manager->raceController = race;
  }
  // The script sits on the template, so the pooled copies made from it carry the same kind.
  engine::GameObject* Scripted(const std::string& aName, RaceObstacleScript::ObstacleType aType) {
    engine::GameObject* object = Template(aName, 0.5f);
    object->AddComponent<RaceObstacleScript>()->obstacleType = aType;
    return object;
  }
  // Call once, after the test has set the fields of the race and the manager: the race is started
  // first, and only then does the manager wake.
  void StartAll() {
    Start();
    managerObject->SetActive(true);
  }
  // The active objects of one pool.
  std::vector<engine::GameObject*> Active(int aPool) const {
    // Pooled objects exist all the time, so being active is what tells a spawned one from a spare
    // one. Pools 0 to 4 hold the obstacles; the others are reached by the manager's constants.
    std::vector<engine::GameObject*> active;
    for (const auto& object : manager->objectPool[static_cast<size_t>(aPool)]) {
      if (object->activeInHierarchy()) active.push_back(object.Get());
    }
    return active;
  }
};

// Builds one entry of the one-time list. A distance of 0 is not a position but the end of the
// list.
ManualSpawnEntity Manual(RaceEntities aWhat, Lanes aLane, float aAt, float aInterval = 0.0f) {
  ManualSpawnEntity entry;
  entry.obstacle = aWhat;
  entry.lane = aLane;
  entry.spawnDistance = aAt;
  entry.newSpawnInterval = aInterval;
  return entry;
}

TEST(RaceSpawnManager, OneTimeListStopsAtAZeroDistanceAndAutoEntriesCycle) {
  engine::LogCapture log;
  SpawnRig rig;
  rig.race->targetSpeed = 60.0f;  // one unit a frame
  // The last entry lies behind the terminator at a distance that the run does reach, so its
  // absence can only come from the terminator.
  rig.manager->manuallyPlacedEntities = {
      Manual(RaceEntities::box1, Lanes::top, 3), Manual(RaceEntities::box2, Lanes::bottom, 5),
      Manual(RaceEntities::dirtPile, Lanes::top, 0), Manual(RaceEntities::junkedBlueCar, Lanes::top, 9)};
  rig.StartAll();
  EXPECT_EQ(rig.manager->objectPool.size(), 8u);
  for (const auto& pool : rig.manager->objectPool) EXPECT_EQ(pool.size(), 5u);
  rig.manager->enableSpawning = true;
  // Twelve frames at one unit each go past 9, the largest distance in the list.
  rig.Step(12);
  EXPECT_EQ(rig.Active(0).size(), 1u);
  EXPECT_EQ(rig.Active(1).size(), 1u);
  EXPECT_TRUE(rig.Active(2).empty()) << "the zero-distance entry ends the list";
  EXPECT_TRUE(rig.Active(3).empty()) << "and nothing behind it spawns";
  EXPECT_TRUE(log.Has("We have run out of manually placed obstacles"));
  // The bottom lane is at y = -1 and the top lane at y = 1.
  EXPECT_FLOAT_EQ(rig.Active(1)[0]->transform()->position().y, -1.0f);

  // Automatic entries: in order, cyclically, every autoSpawnInterval of distance.
  SpawnRig cyc;
  cyc.race->targetSpeed = 60.0f;
  cyc.manager->autoSpawnInterval = 2.0f;
  RaceSpawnEntity a;
  a.obstacle = RaceEntities::box1;
  a.lane = Lanes::top;
  RaceSpawnEntity b = a;
  b.obstacle = RaceEntities::voltrixCube;
  cyc.manager->autoSpawnObjects = {a, b};
  cyc.StartAll();
  cyc.manager->enableSpawning = true;
  // The two entries alternate: box at 2, cube at 4, box again at 6, hence two boxes and one cube.
  cyc.Step(6);  // spawns at 2, 4, 6
  EXPECT_EQ(cyc.Active(0).size(), 2u);
  EXPECT_EQ(cyc.Active(RaceSpawnManager::kBoostPool).size(), 1u);
  cyc.manager->enableSpawning = false;
  // Six more units would have brought three more spawns. The boxes have by now travelled about 10
  // and 6 units, so whichever is first in the pool is more than 5 from the right edge.
  cyc.Step(6);
  EXPECT_EQ(cyc.Active(0).size(), 2u) << "switched off, nothing new spawns";
  EXPECT_LT(cyc.Active(0)[0]->transform()->position().x, cyc.race->screenRightBounds - 5.0f) << "but objects move";
}

TEST(RaceSpawnManager, PlacesByLaneAndXAndGrowsAFullPool) {
  // A fixed seed makes the random obstacle and the random lane the same in every run.
  engine::Random::InitState(3);
  SpawnRig rig;
  rig.StartAll();
  rig.manager->SpawnEntity(RaceEntities::randomObstacle, Lanes::top, 8.0f);
  // An x of 0 stands for "no position given" and puts the object at the right edge of the screen.
  rig.manager->SpawnEntity(RaceEntities::box1, Lanes::random, 0.0f);
  int obstacles = 0;
  for (int pool = 0; pool < 5; ++pool) {
    for (engine::GameObject* object : rig.Active(pool)) {
      ++obstacles;
      const engine::Vector3 at = object->transform()->position();
      // The x tells the two apart: the random obstacle may come from any of the five pools, but it
      // alone was placed at 8.
      if (at.x == 8.0f) {
        EXPECT_FLOAT_EQ(at.y, 1.0f);
      } else {
        EXPECT_EQ(pool, 0);
        EXPECT_FLOAT_EQ(at.x, rig.race->screenRightBounds);
        EXPECT_TRUE(at.y == 1.0f || at.y == -1.0f);
      }
    }
  }
  EXPECT_EQ(obstacles, 2);

  // The pool starts with five objects, so the sixth pickup forces it to grow. With the two
  // obstacles above, which never moved, that makes eight active objects.
  for (int i = 0; i < 6; ++i) rig.manager->SpawnEntity(RaceEntities::pickup, Lanes::bottom, 0.0f);
  EXPECT_EQ(rig.manager->objectPool[RaceSpawnManager::kPickupPool].size(), 6u);
  EXPECT_EQ(rig.manager->ActiveObjectCount(), 8);
}

// Contacts with the player act by kind; other contacts only log. An object past x = -10 frees itself.
TEST(RaceObstacleScript, ContactsActByKind) {
  engine::LogCapture log;
  SpawnRig rig;
  // With no speed of its own the race leaves placed objects where they are, and any speed read
  // below comes from a boost.
  rig.race->targetSpeed = 0.0f;
  rig.race->boostSpeed = 2.0f;
  rig.race->maxBoostSpeed = 10.0f;
  rig.race->boostAccelerateSpeed = 60.0f;
  rig.StartAll();
  const engine::Vector3 ahead(-4.0f, 1.0f, 0.0f);

  // The player stands at x = -4 in the top lane, so an object spawned there touches it without
  // having to travel.
  rig.manager->SpawnEntity(RaceEntities::autoBoostVoltrixCube, Lanes::top, -4.0f);
  rig.Step(2);
  EXPECT_TRUE(rig.Active(RaceSpawnManager::kAutoBoostPool).empty());
  EXPECT_FLOAT_EQ(rig.race->speed, 2.0f) << "an automatic pickup boosts at once";
  EXPECT_FALSE(rig.race->canBoost);

  rig.manager->SpawnEntity(RaceEntities::voltrixCube, Lanes::top, -4.0f);
  rig.Step(2);
  EXPECT_TRUE(rig.race->canBoost);
  EXPECT_TRUE(rig.Active(RaceSpawnManager::kBoostPool).empty());

  // Built inactive, so that the slider and the maximum are set before the gauge wakes. A maximum
  // of 3 keeps one pickup from filling it.
  engine::GameObject* gaugeObject = engine::GameObject::Create("Gauge");
  gaugeObject->SetActive(false);
  auto* gauge = gaugeObject->AddComponent<FillGaugeController>();
  gauge->maxPickups = 3;
  gauge->slider = gaugeObject->AddComponent<engine::Slider>();
  gaugeObject->SetActive(true);
  rig.manager->SpawnEntity(RaceEntities::pickup, Lanes::top, -4.0f);
  rig.Step(2);
  EXPECT_EQ(gauge->CurrentPickups(), 1) << "a gauge pickup fills the gauge";
  EXPECT_TRUE(rig.Active(RaceSpawnManager::kPickupPool).empty());

  // Zeroed first, so that the -1 comes from this crash alone.
  rig.race->obstaclesCleared = 0;
  rig.manager->SpawnEntity(RaceEntities::box2, Lanes::top, -4.0f);
  rig.Step(2);
  EXPECT_EQ(rig.race->obstaclesCleared, -1) << "only the crash path counts here, so the count can go negative";
  EXPECT_TRUE(log.Has("Hit a obstacle"));

  // Not the player: only the log line.
  log.Clear();
  // The contact is judged by the tag: the object, its place and its collider stay the same, and
  // only the tag is taken away.
  rig.player->tag = "Untagged";
  rig.manager->SpawnEntity(RaceEntities::box1, Lanes::top, -4.0f);
  rig.Step(2);
  EXPECT_TRUE(log.Has("we hit something"));
  EXPECT_FALSE(log.Has("Hit a obstacle"));
  (void)ahead;

  // Frees itself past x = -10.
  rig.race->targetSpeed = 60.0f;
  rig.race->ExternalSpeedLerp(60.0f, 1000.0f);
  // At one unit a frame the box needs a little over six frames from -4 to beyond -10; ten leave
  // room for the speed to build up.
  rig.Step(10);
  EXPECT_TRUE(rig.Active(0).empty());
}

// The same templates serve the controller's own spawner: there its obstacle script is off, so the controller's
// scan alone reports the crash, once.
TEST(RaceObstacleScript, IsOffOnTheControllersOwnEntities) {
  engine::LogCapture log;
  SpawnRig rig;
  rig.race->targetSpeed = 0.0f;
  rig.StartAll();
  rig.Place(0, -3.5f, 0);
  rig.Step(3);
  // Counted rather than merely looked for, because a script left on would report the same crash a
  // second time.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Hit a obstacle"), 1u);
  EXPECT_FALSE(log.Has("we hit something"));
}

// Adds a pop-up challenge to the spawn rig. The HUD size decides how much room the buttons have,
// and the time limit is one second, or 60 frames.
struct PopupRig : SpawnRig {
  engine::GameObject* hud = nullptr;
  PopupButtonController* popup = nullptr;
  PopupRig(float aHudSize, int aButtons) {
    hud = engine::GameObject::Create("Hud");
    hud->transform()->localScale = engine::Vector3(aHudSize, aHudSize, 1.0f);
    engine::GameObject* button = Template("Button", 1.0f);
    button->tag = PopupButtonController::kButtonTag;
    button->transform()->SetPosition({50, 50, 0});  // a new button waits out of the way until it is placed
    button->AddComponent<PopupButton>();
    engine::GameObject* object = engine::GameObject::Create("Popup");
    object->SetActive(false);
    popup = object->AddComponent<PopupButtonController>();
    popup->currentRaceController = race;
    popup->hud = hud;
    popup->buttonsTypes.emplace_back(button);
    popup->buttonAmount = aButtons;
    popup->timeAmount = 1.0f;
    // The pop-up controller wakes last, when the race and the spawn manager it works with are
    // already running.
    StartAll();
    object->SetActive(true);
  }
};

TEST(PopupButtonController, WinningPlacesABoostAndLosingAnObstacle) {
  engine::LogCapture log;
  PopupRig rig(20.0f, 3);
  // The player is held as soon as the pop-up controller wakes, before any button is there.
  EXPECT_FALSE(rig.race->canMove);
  rig.popup->SpawnButtons();
  ASSERT_EQ(rig.popup->buttons.size(), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "spawn attempt0"), 3u) << "room enough: each at its first attempt";
  // Fifty of the 60 frames pass, so the taps still come in time.
  rig.Step(50);
  // The taps go through a copy of the list, since handling a tap may change the controller's own
  // list while it is being walked.
  std::vector<engine::GameObject*> tapped;
  for (const auto& button : rig.popup->buttons) tapped.push_back(button.Get());
  for (engine::GameObject* button : tapped) button->GetComponent<PopupButton>()->OnMouseDown();
  // A second tap on a button that was already counted must be logged and must not count again.
  tapped.front()->GetComponent<PopupButton>()->OnMouseDown();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "BUTTON NOT ACCOUNTED FOR!!!"), 1u);
  EXPECT_TRUE(log.Has("you win"));
  EXPECT_FALSE(rig.popup->buttonsSpawned);
  ASSERT_EQ(rig.Active(RaceSpawnManager::kAutoBoostPool).size(), 1u);
  EXPECT_EQ(rig.Active(RaceSpawnManager::kAutoBoostPool)[0]->transform()->position(), engine::Vector3(8, 1, 0));
  // With the 50 frames before, this goes well beyond the one-second limit, so a timer still
  // running would have reported a failure.
  rig.Step(60);
  EXPECT_FALSE(log.Has("you fail.")) << "the timer stopped";

  // A challenge that runs out: the buttons go and an obstacle is placed.
  rig.popup->SpawnButtons();
  // One frame more than the limit of 60.
  rig.Step(61);
  EXPECT_TRUE(log.Has("you fail."));
  EXPECT_TRUE(rig.popup->buttons.empty());
  int placed = 0;
  // Which obstacle is placed is left open, so all five pools are searched and only objects in the
  // top lane are counted.
  for (int pool = 0; pool < 5; ++pool) {
    for (engine::GameObject* object : rig.Active(pool)) placed += object->transform()->position().y == 1.0f ? 1 : 0;
  }
  EXPECT_EQ(placed, 1);
}

// In an area too small for a second button every later attempt is blocked; the challenge then fails in time.
TEST(PopupButtonController, ABlockedButtonIsGivenUp) {
  engine::LogCapture log;
  // The HUD is a tenth of a button's size, so wherever the second button is tried it overlaps the
  // first.
  PopupRig rig(0.1f, 2);
  rig.popup->SpawnButtons();
  EXPECT_EQ(rig.popup->buttons.size(), 1u);
  EXPECT_TRUE(log.Has("COULD NOT FIND A CLEAR SPAWN POINT"));
  // The first button is placed without a refusal, so all eleven refusals belong to the second one
  // before it is given up.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "cannot spawn here"), 11u);
  rig.Step(61);
  EXPECT_TRUE(log.Has("you fail."));
}

// A race with the runaway 8 units ahead: it starts at x = 4, the player is at -4. The controller
// moves the outer object along the track, while the child "Body" does the turning, so position and
// rotation are checked on different objects.
struct ZorbitRig : RaceRig {
  RaceZorbitController* zorbit = nullptr;
  ZorbitRig() {
    race->targetSpeed = 2.0f;
    Start();
    engine::GameObject* object = engine::GameObject::Create("Zorbit");
    object->transform()->SetPosition({4, 1, 0});
    // Kept inactive until the race, the player and the body are assigned.
    object->SetActive(false);
    zorbit = object->AddComponent<RaceZorbitController>();
    zorbit->raceController = race;
    zorbit->player = player;
    zorbit->zorbit = engine::GameObject::Create("Body", object);
    object->SetActive(true);
  }
  float x() const { return zorbit->transform()->position().x; }
};

TEST(RaceZorbitController, TiresIsCaughtAndDodges) {
  ZorbitRig rig;
  rig.zorbit->timeDivider = 10.0f;
  rig.zorbit->distanceModifier = 0.8f;  // at d = 8: 0.8 - 0.8 = 0, standing still
  rig.zorbit->distanceToCatchZorbit = 1.0f;
  // One second at a divider of 10 takes 1 / 10 = 0.1 off the difficulty modifier.
  rig.Step(60);
  EXPECT_NEAR(rig.zorbit->difficultyModifier, -0.1f, 1e-4f) << "a tenth a second";
  EXPECT_LT(rig.x(), 4.0f) << "so it drops back";
  EXPECT_FALSE(rig.zorbit->zorbitCaught);
  // Moves the angle into the range around zero, so that a turn just short of full compares as
  // small: 359.8 gives 539.8, then 179.8, then -0.2.
  const float turned = std::fmod(rig.zorbit->zorbit->transform()->localEulerAngles().z + 180.0f, 360.0f) - 180.0f;
  EXPECT_NEAR(turned, 0.0f, 0.5f) << "one full turn a second";

  // Half a unit from the player at -4, inside the catch distance of 1.
  rig.zorbit->transform()->SetPosition({-3.5f, 1, 0});
  rig.Step();
  EXPECT_TRUE(rig.zorbit->zorbitCaught);
  const float caughtAt = rig.x();
  rig.Step(10);
  EXPECT_FLOAT_EQ(rig.x(), caughtAt) << "within the catch distance it stops";
  EXPECT_NE(rig.zorbit->zorbit->transform()->localEulerAngles().z, 0.0f) << "but keeps turning";

  // The argument is the lane being left, not the target: given the current lane, the runaway goes
  // to the other one. The lane field changes at once, while the object needs the next 12 frames to
  // arrive.
  rig.zorbit->SwitchLanes(rig.zorbit->currentlane);
  EXPECT_EQ(rig.zorbit->currentlane, Lanes::bottom);
  rig.Step(12);
  EXPECT_FLOAT_EQ(rig.zorbit->transform()->position().y, -1.0f) << "a fifth of a second to the other lane";

  rig.zorbit->ZorbitEndBoost();
  EXPECT_FALSE(rig.zorbit->isMoving);
  // A little over two seconds; the object stops moving at once but is switched off only after a
  // delay.
  rig.Step(125);
  EXPECT_FALSE(rig.zorbit->gameObject()->activeSelf());
}

TEST(SceneControllerRaces, MovePlayerQueuesAndBoosts) {
  RaceRig rig;
  rig.race->boostSpeed = 1.0f;
  rig.race->maxBoostSpeed = 5.0f;
  rig.Start();
  engine::GameObject* object = engine::GameObject::Create("Controls");
  auto* controls = object->AddComponent<SceneControllerRaces>();
  controls->raceController = rig.race;
  // Held still, the player does not use up the queue, so the queued moves can be inspected.
  rig.race->canMove = false;
  // 0 queues down and 1 queues up; 7 is no known move and must leave no entry, so four calls give
  // three entries.
  for (int move : {0, 1, 7, 0}) controls->MovePlayer(move);
  using D = RaceController::Direction;
  EXPECT_EQ(rig.race->inputQueue, (std::vector<D>{D::Down, D::Up, D::Down}));
  const float before = rig.race->speed;
  // 2 asks for a boost, which needs a pickup collected earlier. The speed is compared over 70
  // frames so that a boost starting late would show as well.
  controls->MovePlayer(2);
  rig.Step(70);
  EXPECT_FLOAT_EQ(rig.race->speed, before) << "no pickup, no boost";
}

TEST(ShakeDeviceHandler, CountsShakesByKeyAndAcceleration) {
  RaceRig rig;
  rig.Start();
  engine::GameObject* meter = engine::GameObject::Create("Meter");
  auto* slider = meter->AddComponent<engine::Slider>();
  slider->maxValue = 100.0f;
  engine::GameObject* object = engine::GameObject::Create("Shake");
  object->SetActive(false);
  auto* shake = object->AddComponent<ShakeDeviceHandler>();
  shake->slider = slider;
  object->SetActive(true);
  // The threshold is kept squared, 1.2 * 1.2 = 1.44, and compared with the squared length of the
  // acceleration.
  EXPECT_FLOAT_EQ(shake->sqrDetectionThreshold, 1.44f);
  // At rest only gravity is measured, a squared length of 1, which stays below 1.44.
  rig.Step(30);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a device at rest counts nothing";
  // The key is down for one frame and up for the next, so each round is a new press. Presses two
  // frames apart all count, although that is far less than the 0.2 seconds required between shakes
  // by acceleration.
  for (int press = 0; press < 3; ++press) {
    rig.input->device().Key(engine::KeyCode::Q, true);
    rig.Step();
    rig.input->device().Key(engine::KeyCode::Q, false);
    rig.Step();
  }
  EXPECT_FLOAT_EQ(slider->value(), 3.0f) << "one per press, no interval";
  // 1.25 squared is 1.5625, just above the threshold. Held for one second with 0.2 seconds between
  // counts it gives about five; the tolerance of 1 covers where the first and last count fall.
  rig.input->device().SetAcceleration({0.0f, 0.0f, 1.25f});
  rig.Step(60);
  EXPECT_NEAR(slider->value(), 3.0f + 5.0f, 1.0f) << "at most one every 0.2 s";
  // Back to rest, so that the earlier shaking adds nothing to the value held below.
  rig.input->device().SetAcceleration({0.0f, 0.0f, -1.0f});
  meter->SetActive(false);
  const float held = slider->value();
  rig.input->device().SetGyro({}, {0.0f, 1.43f, 0.0f});
  rig.Step(30);
  EXPECT_FLOAT_EQ(slider->value(), held) << "the user acceleration is measured against 1.44 and the meter is hidden";
}

TEST(RaceStoryEvents, DodgedCountMessagesAreParsedWhole) {
  // One message, the count it is checked against and whether the wait is then over.
  struct Case {
    const char* message;
    int required;
    bool passes;
  };
  // Blanks around a number are accepted, but letters behind it, an empty text or a number beyond
  // the int range leave nothing counted. Such a message fails against 1 yet passes against 0, as
  // "NOTHING" shows, while "-2" is a real count below 0 and fails.
  const std::vector<Case> cases{{"5", 5, true},     {"4", 5, false},     {"6", 5, true},   {"five", 1, false},
                                {"5abc", 1, false}, {"", 1, false},      {" 7 ", 7, true}, {"99999999999", 1, false},
                                {"-2", 0, false},   {"NOTHING", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new object for each case, so that no count is carried over from the one before.
    WaitForRaceObstaclesDodged wait;
    wait.obstaclesRequired = c.required;
    wait.ActivateTrigger(c.message);
    EXPECT_EQ(wait.CheckConditions(), c.passes);
  }
  WaitForRaceObstaclesDodged none;
  EXPECT_TRUE(none.CheckConditions()) << "0 required passes at the first check";
}

// With the spawn manager active only its objects count; switched off by the story it stops spawning.
TEST(RaceStoryEvents, NoObstaclesAndTheSpawnManagerSwitch) {
  SpawnRig rig;
  rig.race->targetSpeed = 60.0f;
  rig.race->autoBoostObject = nullptr;
  // At one unit a frame this spawns a box every frame once spawning is on.
  rig.manager->autoSpawnInterval = 1.0f;
  RaceSpawnEntity box;
  box.obstacle = RaceEntities::box1;
  rig.manager->autoSpawnObjects = {box};
  rig.StartAll();
  rig.Place(0, 5.0f, 1);  // a controller entry, which the manager's count ignores
  WaitForNoObstacles wait;
  // The controller's entry is on the track, yet the wait is over, because the manager is active
  // and has spawned nothing so far.
  EXPECT_TRUE(wait.CheckConditions());
  ToggleSpawnManagaer on;
  on.enable = true;
  auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<Tarnwick::StoryTime::StoryTimeSequence>();
  on.DoEnable(*sequence);
  rig.Step(3);
  EXPECT_FALSE(wait.CheckConditions());
  // The flag keeps its default, which switches spawning off; the manager object itself stays
  // active, so its objects keep moving and counting.
  ToggleSpawnManagaer off;
  off.DoEnable(*sequence);
  // The boxes still on the track need time to travel past x = -10 and free themselves; only then
  // is the wait over.
  rig.Step(40);
  EXPECT_TRUE(wait.CheckConditions());
  // This rig has no runaway, so its capture must be reported as not yet done.
  EXPECT_TRUE(WaitForCaptureZorbit().CheckConditions() == false);
}

}  // namespace
