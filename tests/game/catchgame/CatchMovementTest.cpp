// Zorbit's movement on a small path network in front of a perspective camera, at 1/60 s with seeded draws: the
// direction draws and the paths they give (seen and unseen), the hop and stop times, the frozen parameter while
// he is caught, the debug mode switch, the retry when no path can be built, the picture facing the view; and
// the shared state (the last instance of each kind, the speed factor by steering mode).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "game/catchgame/BezierCurve.h"
#include "game/catchgame/BezierPoint.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyMovement.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/PlayerInput.h"
#include "game/catchgame/TrackingController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kDt = 1.0 / 60.0;

// Three stations in front of the camera. Each path joins two stations with a node at each end; the two nodes at
// a station sit 0.1 apart, inside the robot's collider, and the stations lie far outside it. Going right is
// station 0 → 1 → 2 → 0, going left the other way round.
const Vector3 kStations[3] = {{-3.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}, {3.0f, 0.0f, 10.0f}};

int StationAt(const Vector3& aPosition) {
  for (int i = 0; i < 3; ++i) {
    if (glm::length(aPosition - kStations[i]) < 0.2f) return i;
  }
  return -1;
}

// A catch scene without the catch: the view with its camera, the path network, Zorbit (created switched off, so
// that his first draw comes after a rendered frame) and his picture, which stands apart from him so that a test
// decides whether it is seen.
class Network {
 public:
  explicit Network(uint64_t aSeed, bool aPictureSeen = true) {
    RegisterCatchGameTypes();
    engine::Random::InitState(aSeed);
    engine::InstallRender(runtime, {64, 48, true, "test", false});
    engine::InstallPhysics3D(runtime);

    view = GameObject::Create("View");
    view->AddComponent<TrackingController>();
    auto* camera = view->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    view->tag = "MainCamera";

    paths = GameObject::Create("Paths");
    for (int from = 0; from < 3; ++from) {
      const int to = (from + 1) % 3;
      GameObject* path = GameObject::Create("Path " + std::to_string(from) + std::to_string(to), paths);
      leaving[from] = Node(path, kStations[from] + Vector3(0, 0.05f, 0));
      arriving[to] = Node(path, kStations[to] - Vector3(0, 0.05f, 0));
    }
    // The accessors: right to the next station, left to the one before.
    for (int at = 0; at < 3; ++at) {
      for (BezierPoint* node : {leaving[at], arriving[at]}) {
        auto* accessor = node->gameObject()->AddComponent<BezierPointAccessor>();
        accessor->rightNode = arriving[(at + 1) % 3];
        accessor->leftNode = leaving[(at + 2) % 3];
      }
    }

    picture = GameObject::Create("Picture");
    picture->transform()->SetPosition(aPictureSeen ? Vector3(0, 0, 10) : Vector3(0, 0, -10));
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    picture->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect{0, 0, 100, 100}, {0.5f, 0.5f});

    robot = GameObject::Create("Zorbit");
    robot->SetActive(false);
    robot->transform()->SetPosition(kStations[0]);
    robot->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    state = robot->AddComponent<EnemyScript>();
    movement = robot->AddComponent<EnemyMovement>();
    movement->enemyPaths = paths;
    movement->enemySprite = picture;
    movement->speed = 0.5f;
    movement->secondsToStop = 0.5f;
    movement->movesUntilDirectionSwitch = 3;
    state->currentState = EnemyStates::hiding;
  }

  // Renders a first frame (the picture is seen or not), then lets Zorbit in.
  void Begin() {
    Step();
    robot->SetActive(true);
  }

  void Step() {
    runtime.Step(kDt);
    ++frame;
    if (movement->currentCurve.Get() != lastCurve) {
      lastCurve = movement->currentCurve.Get();
      if (lastCurve != nullptr) {
        built.push_back({frame, lastCurve->AllPoints()[0].Get(), lastCurve->AllPoints()[1].Get(), movement->currentMove,
                         movement->currentMovement});
      }
    }
  }
  void Step(int aFrames) {
    for (int i = 0; i < aFrames; ++i) Step();
  }

  size_t Count(const std::string& aMessage) const {
    return static_cast<size_t>(
        std::count_if(log.Entries().begin(), log.Entries().end(),
                      [&](const engine::LogEntry& aEntry) { return aEntry.message == aMessage; }));
  }

  struct Built {
    int frame;
    BezierPoint* start;
    BezierPoint* end;
    int move;  // currentMove once it was built
    EnemyMovementState mode;
  };

  engine::LogCapture log;
  engine::Runtime runtime;
  GameObject* view = nullptr;
  GameObject* paths = nullptr;
  GameObject* picture = nullptr;
  GameObject* robot = nullptr;
  EnemyScript* state = nullptr;
  EnemyMovement* movement = nullptr;
  BezierPoint* leaving[3] = {};   // the node at station i of the path from i to i + 1
  BezierPoint* arriving[3] = {};  // the node at station i of the path from i - 1 to i
  std::vector<Built> built;
  int frame = 0;

 private:
  static BezierPoint* Node(GameObject* aPath, const Vector3& aPosition) {
    GameObject* object = GameObject::Create("Node", aPath);
    object->transform()->SetPosition(aPosition);
    return object->AddComponent<BezierPoint>();
  }
  const BezierCurve* lastCurve = nullptr;
};

// Seen at every draw, with a draw every three paths: the mode is drawn before paths 1, 4 and 7, holds for three
// paths, and each hop ends at the next station to the right or to the left as the mode says.
TEST(CatchMovement, ASeenRobotDrawsLeftOrRightEveryThirdPathAndHopsThatWay) {
  Network net(21);
  net.Begin();
  while (net.built.size() < 7 && net.frame < 60 * 30) net.Step();
  ASSERT_EQ(net.built.size(), 7u);
  EXPECT_EQ(net.Count("point added"), 6u);
  int station = 0;
  for (size_t i = 0; i < net.built.size(); ++i) {
    SCOPED_TRACE(i);
    const Network::Built& path = net.built[i];
    EXPECT_EQ(path.move, static_cast<int>(i % 3) + 1) << "a draw resets the count before paths 1, 4 and 7";
    EXPECT_NE(path.mode, EnemyMovementState::random);
    if (i % 3 != 0) {
      EXPECT_EQ(path.mode, net.built[i - 1].mode) << "the mode holds between draws";
    }
    EXPECT_EQ(StationAt(path.start->transform()->position()), station) << "he starts where he stands";
    station = (station + (path.mode == EnemyMovementState::goRight ? 1 : 2)) % 3;
    EXPECT_EQ(StationAt(path.end->transform()->position()), station);
  }
}

// Unseen at every draw: every hop goes to the other end of the start node's own path.
TEST(CatchMovement, AnUnseenRobotHopsToTheOtherEndOfTheStartNodesPath) {
  Network net(4, /*aPictureSeen=*/false);
  net.Begin();
  while (net.built.size() < 6 && net.frame < 60 * 30) net.Step();
  ASSERT_EQ(net.built.size(), 6u);
  for (const Network::Built& path : net.built) {
    EXPECT_EQ(path.mode, EnemyMovementState::random);
    EXPECT_EQ(path.start->transform()->parent(), path.end->transform()->parent());
    EXPECT_NE(path.start, path.end);
  }
  EXPECT_EQ(net.Count("We found the other point in the path. Generating new curve"), 6u);
}

// speed 0.5 at factor 1: a hop lasts two seconds; at the arrival he already stands on the next path's start node
// and stays there for secondsToStop (half a second), then moves on.
TEST(CatchMovement, AHopLastsOneOverSpeedAndTheStopSecondsToStop) {
  Network net(9);
  net.Begin();
  std::vector<int> arrivals, departures;
  bool jumping = true;
  Vector3 stoppedAt(0.0f);
  while (arrivals.size() < 3 && net.frame < 60 * 20) {
    net.Step();
    const Vector3 at = net.robot->transform()->position();
    if (jumping && !net.movement->isJumping) {
      arrivals.push_back(net.frame);
      stoppedAt = at;
      ASSERT_TRUE(net.movement->currentCurve);
      EXPECT_EQ(at, net.movement->currentCurve->AllPoints()[0]->transform()->position());
    } else if (!net.movement->isJumping) {
      EXPECT_EQ(at, stoppedAt) << "still during the stop, frame " << net.frame;
    } else if (!jumping) {
      departures.push_back(net.frame);
    }
    jumping = net.movement->isJumping;
  }
  ASSERT_EQ(arrivals.size(), 3u);
  ASSERT_GE(departures.size(), 2u);
  // The first hop starts in the first frame he is in (frame 2) and takes 120 frames' steps.
  EXPECT_NEAR(arrivals[0], 121, 1);
  for (size_t i = 0; i + 1 < arrivals.size(); ++i) {
    EXPECT_EQ(departures[i] - arrivals[i], 30) << "the routine lets him go half a second after the arrival";
    EXPECT_NEAR(arrivals[i + 1] - departures[i], 120, 1);
  }
}

// While caught (or before the game lets him hide) his parameter and place stay put; released, he goes on along
// the same curve from the same parameter.
TEST(CatchMovement, CaughtOrInTheIntroHeHoldsHisParameterAndGoesOnFromIt) {
  for (const EnemyStates held : {EnemyStates::grabbed, EnemyStates::intro}) {
    Network net(5);
    net.Begin();
    net.Step(40);
    const BezierCurve* curve = net.movement->currentCurve.Get();
    ASSERT_NE(curve, nullptr);
    const float parameter = net.movement->currentPoint;
    const Vector3 place = net.robot->transform()->position();
    EXPECT_GT(parameter, 0.0f);
    net.state->SetCurrentState(held);
    net.Step(90);
    EXPECT_EQ(net.movement->currentPoint, parameter);
    EXPECT_EQ(net.robot->transform()->position(), place);
    net.state->SetCurrentState(EnemyStates::hiding);
    net.Step();
    EXPECT_EQ(net.movement->currentCurve.Get(), curve);
    EXPECT_NEAR(net.movement->currentPoint, parameter + 0.5f / 60.0f, 1e-5f);
  }
}

// With the catch controller the hop speed is multiplied by its factor.
TEST(CatchMovement, TheDifficultyFactorScalesTheHopSpeed) {
  Network net(5);
  auto* game = GameObject::Create("Game")->AddComponent<CatchZorbitController>();
  game->SetDifficultyModifier(0.5f);
  game->secondsTillVoCall = 1000.0f;
  net.Begin();
  net.Step(12);
  EXPECT_NEAR(net.movement->currentPoint, 12 * 0.5f * 0.5f / 60.0f, 1e-5f) << "he moves from his first frame on";
}

TEST(CatchMovement, ChangeMovementStepsThroughTheModesAndShowsTheName) {
  Network net(1);
  net.Begin();
  net.Step();
  auto* text = GameObject::Create("Debug")->AddComponent<engine::Text>();
  net.movement->debugMovementText = text;
  const EnemyMovementState first = net.movement->currentMovement;
  const char* names[] = {"goRight", "goLeft", "random"};
  for (int i = 1; i <= 3; ++i) {
    net.movement->ChangeMovement();
    const int mode = (static_cast<int>(first) + i) % 3;
    EXPECT_EQ(static_cast<int>(net.movement->currentMovement), mode);
    EXPECT_EQ(text->text, std::string("Current Movement  : ") + names[mode]);
  }
  EXPECT_EQ(net.movement->currentMovement, first);
}

// When no path can be built (no node inside his collider, or no node the way the mode points) he stands still,
// and every later stop tries again: once a path can be built he moves on.
TEST(CatchMovement, WithoutAPathHeWaitsAndTriesAgainAtEveryStop) {
  enum class Lack { node, end, accessor };
  const struct {
    const char* name;
    Lack lack;
    const char* message;
  } cases[] = {{"no node inside his collider", Lack::node, nullptr},
               {"no node the mode leads to", Lack::end, "NO ENDING POINT FOUND!!!!"},
               {"no accessor on the start nodes", Lack::accessor, "NO ENDING POINT FOUND!!!!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network net(2);
    if (c.lack == Lack::node) {
      net.robot->transform()->SetPosition({0, 5, 10});
    } else {
      // Seen, so he goes left or right: neither leads anywhere from station 0.
      for (BezierPoint* node : {net.leaving[0], net.arriving[0]}) {
        auto* accessor = node->GetComponent<BezierPointAccessor>();
        if (c.lack == Lack::accessor) {
          engine::DestroyImmediate(accessor);
        } else {
          accessor->rightNode = nullptr;
          accessor->leftNode = nullptr;
        }
      }
    }
    net.movement->movesUntilDirectionSwitch = 1000;
    const Vector3 start = net.robot->transform()->position();
    net.Begin();
    auto failures = [&] {
      if (c.message != nullptr) return net.Count(c.message);
      return static_cast<size_t>(
          std::count_if(net.log.Entries().begin(), net.log.Entries().end(),
                        [](const engine::LogEntry& aEntry) { return aEntry.level == engine::LogLevel::Warning; }));
    };
    net.Step(2);
    EXPECT_EQ(failures(), 1u);
    EXPECT_FALSE(net.movement->currentCurve);
    net.Step(150);
    EXPECT_EQ(failures(), 2u) << "one hop's time plus the stop later";
    EXPECT_EQ(net.robot->transform()->position(), start);
    // Now a path can be built from station 1.
    net.robot->transform()->SetPosition(kStations[1]);
    net.Step(150);
    EXPECT_EQ(failures(), 2u);
    ASSERT_FALSE(net.built.empty());
    EXPECT_EQ(StationAt(net.built.back().start->transform()->position()), 1);
  }
}

// His picture turns its front to the view wherever the view is: its forward axis points away from the view, as
// an unturned picture's does from a camera looking along +z, so it is never seen from behind (mirrored).
TEST(CatchMovement, HisPictureShowsItsFrontToTheView) {
  Network net(3);
  net.Begin();
  for (const Vector3& viewAt : {Vector3(1, 2, -1), Vector3(0, 0, 20), Vector3(-6, 0, 10)}) {
    SCOPED_TRACE(viewAt.x);
    net.view->transform()->SetPosition(viewAt);
    net.Step();
    const engine::Transform* seen = net.picture->transform();
    const Vector3 fromView = glm::normalize(seen->position() - viewAt);
    EXPECT_NEAR(glm::dot(seen->forward(), fromView), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(seen->up(), Vector3(0, 1, 0)), std::sqrt(1.0f - fromView.y * fromView.y), 1e-4f)
        << "kept upright";
  }
}

// The shared state: each instance is the component of its kind created last, and a catch controller starts at
// the speed factor of the steering mode in force when it is created.
TEST(CatchState, TheLastCreatedIsTheInstanceAndTheFactorFollowsTheSteeringMode) {
  engine::Runtime runtime;
  RegisterCatchGameTypes();
  for (const bool gyro : {true, false}) {
    TrackingController::IsGyroEnabled = gyro;
    // Set up switched off, as a scene file's fields are in place before the component is created.
    GameObject* object = GameObject::Create("Game");
    object->SetActive(false);
    auto* game = object->AddComponent<CatchZorbitController>();
    game->maxDifficultyModifier = 1.5f;
    game->trackingDifficultyModifier = 0.8f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(game->DifficultyModifier(), gyro ? 1.5f : 0.8f);
    EXPECT_EQ(CatchZorbitController::instance.Get(), game);
  }
  TrackingController::IsGyroEnabled = false;
  EnemyScript* robots[2] = {};
  PlayerInput* players[2] = {};
  TrackingController* views[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject* object = GameObject::Create("Object");
    robots[i] = object->AddComponent<EnemyScript>();
    players[i] = object->AddComponent<PlayerInput>();
    views[i] = object->AddComponent<TrackingController>();
  }
  EXPECT_EQ(EnemyScript::instance.Get(), robots[1]);
  EXPECT_EQ(PlayerInput::instance.Get(), players[1]);
  EXPECT_EQ(TrackingController::instance.Get(), views[1]);
  EXPECT_EQ(robots[1]->CurrentState(), EnemyStates::intro);
  EXPECT_FALSE(robots[1]->IsLockedOn());
  EXPECT_FALSE(players[1]->ButtonClicked());
}

}  // namespace
