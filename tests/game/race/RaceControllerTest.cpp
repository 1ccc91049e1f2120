// The race controller: swipes and strokes into the queue, lane changes, the band and the chunk row, the pools,
// the built-in spawner's count, the collision scan, and the speed changes of crashes and boosts on both paths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Direction = RaceController::Direction;
using racetest::RaceRig;

// One frame of a finger path: down at y, moved to y, or lifted (x stays at 1000).
struct FingerStep {
  enum Kind { Down, Move, Up } kind;
  float y = 0.0f;
};

std::vector<FingerStep> SlowPath(float aFrom, float aTo, float aStep) {
  std::vector<FingerStep> path{{FingerStep::Down, aFrom}};
  const float direction = aTo > aFrom ? 1.0f : -1.0f;
  for (float y = aFrom + direction * aStep; direction * (aTo - y) >= 0.0f; y += direction * aStep) {
    path.push_back({FingerStep::Move, y});
  }
  path.push_back({FingerStep::Up});
  return path;
}

void Play(RaceRig& aRig, const std::vector<FingerStep>& aPath) {
  float lastY = 0.0f;
  for (const FingerStep& step : aPath) {
    if (step.kind == FingerStep::Down) aRig.input->device().TouchDown(0, {1000.0f, step.y});
    if (step.kind == FingerStep::Move) aRig.input->device().TouchMove(0, {1000.0f, step.y});
    if (step.kind == FingerStep::Up) aRig.input->device().TouchUp(0);
    lastY = step.kind == FingerStep::Up ? lastY : step.y;
    aRig.Step();
  }
  aRig.Step();  // the frame after the lift, in which the stroke detector finds the finger gone
}

// With lane changes held (canMove false) the queue shows exactly what the detectors appended.
TEST(RaceSwipes, FingerPathsQueueLaneChanges) {
  struct Case {
    const char* name;
    int lane;
    bool onlyAfterRelease;
    std::vector<FingerStep> path;
    std::vector<Direction> queued;
  };
  const std::vector<Case> cases{
      {"slow 65-pixel swipe up from the bottom lane: one per 20-pixel crossing",
       1,
       false,
       SlowPath(300, 365, 3),
       {Direction::Up, Direction::Up, Direction::Up}},
      {"slow 65-pixel swipe up in the top lane: nothing", 0, false, SlowPath(300, 365, 3), {}},
      {"150-pixel stroke up in the top lane: only the stroke's Up",
       0,
       false,
       {{FingerStep::Down, 300}, {FingerStep::Move, 450}, {FingerStep::Up}},
       {Direction::Up}},
      {"150-pixel stroke down from the top lane: the swipe's and the stroke's Down",
       0,
       false,
       {{FingerStep::Down, 450}, {FingerStep::Move, 300}, {FingerStep::Up}},
       {Direction::Down, Direction::Down}},
      {"swipes only on release: one swipe for the whole way, and the stroke's",
       1,
       true,
       SlowPath(300, 420, 10),
       {Direction::Up, Direction::Up}},
      {"a 19-pixel twitch: nothing", 1, false, SlowPath(300, 319, 1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaceRig rig;
    rig.race->detectSwipeOnlyAfterRelease = c.onlyAfterRelease;
    rig.Start();
    rig.race->currentLane = c.lane;
    rig.race->canMove = false;
    Play(rig, c.path);
    EXPECT_EQ(rig.race->inputQueue, c.queued);
  }
}

// Held changes wait in the queue and are carried out one at a time once lane changes are allowed again; an
// entry that cannot be carried out is dropped.
TEST(RaceSwipes, TheQueueWaitsForCanMoveAndOneChangeAtATime) {
  RaceRig rig;
  rig.race->laneSwitchSpeed = 4.0f;  // a quarter of a second
  rig.Start();
  rig.race->canMove = false;
  rig.race->inputQueue = {Direction::Down, Direction::Down, Direction::Up};
  rig.Step(5);
  EXPECT_EQ(rig.race->inputQueue.size(), 3u);
  EXPECT_EQ(rig.race->currentLane, 0);

  rig.race->canMove = true;
  rig.Step();
  EXPECT_TRUE(rig.race->isChangingLanes);
  EXPECT_EQ(rig.race->inputQueue.size(), 2u);
  EXPECT_EQ(rig.race->currentLane, 0);  // not yet half way
  rig.Step(7);                          // t = 8 x 4 / 60 > 0.5
  EXPECT_EQ(rig.race->currentLane, 1);
  EXPECT_EQ(rig.race->inputQueue.size(), 2u) << "nothing is consumed during a change";
  rig.Step(8);
  EXPECT_FALSE(rig.race->isChangingLanes);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().y, -1.0f);
  // The second Down cannot be done from the bottom lane: dropped; then the Up brings the player back.
  rig.Step(30);
  EXPECT_TRUE(rig.race->inputQueue.empty());
  EXPECT_EQ(rig.race->currentLane, 0);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().y, 1.0f);
}

TEST(RaceTrack, TheBandReachesOneScreenBeyondEachEdge) {
  RaceRig rig;
  rig.Start();
  EXPECT_NEAR(rig.race->screenLeftBounds, -20.0f, 1e-3f);
  EXPECT_NEAR(rig.race->screenRightBounds, 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().x, -4.0f);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().y, 1.0f);
}

// The chunk row covers the band without gaps, left to right, while it scrolls; one template repeats, two
// alternate.
TEST(RaceTrack, ChunksAlternateAndCoverTheBand) {
  for (int templates : {1, 2}) {
    SCOPED_TRACE(templates);
    engine::Random::InitState(7);
    RaceRig rig;
    for (int i = 0; i < templates; ++i)
      rig.race->chunks.emplace_back(rig.Template("Chunk" + std::to_string(i), 4.0f + i * 2.0f, false));
    rig.race->targetSpeed = 30.0f;
    rig.Start();
    for (int frame = 0; frame < 120; ++frame) {
      const auto& row = rig.race->spawnedChunks;
      ASSERT_FALSE(row.empty());
      for (size_t i = 0; i + 1 < row.size(); ++i) {
        const float rightEdge =
            row[i]->entityObject->transform()->position().x + rig.race->chunkRightBounds[row[i]->index];
        const float leftEdge =
            row[i + 1]->entityObject->transform()->position().x - rig.race->chunkLeftBounds[row[i + 1]->index];
        ASSERT_NEAR(rightEdge, leftEdge, 1e-3f) << "frame " << frame;
        if (templates == 2) {
          ASSERT_NE(row[i]->index, row[i + 1]->index);
        }
      }
      const float lastRight =
          row.back()->entityObject->transform()->position().x + rig.race->chunkRightBounds[row.back()->index];
      ASSERT_GE(lastRight, rig.race->screenRightBounds);
      const float firstRight =
          row.front()->entityObject->transform()->position().x + rig.race->chunkRightBounds[row.front()->index];
      ASSERT_GE(firstRight, rig.race->screenLeftBounds);
      rig.Step();
    }
    // The row scrolled through about 60 units; the pools grew only to what is on the track at once.
    size_t pooled = 0;
    for (const auto& pool : rig.race->chunkPools) pooled += pool.size();
    EXPECT_LE(pooled, rig.race->spawnedChunks.size() + 2 * RaceController::kPoolSize);
  }
}

TEST(RacePools, RentGrowsWhenAllAreOutAndReturnsCountOnce) {
  RaceRig rig;
  rig.Start();
  auto& pool = rig.race->obstaclePools[0];
  std::vector<RaceObstacle*> rented;
  for (int i = 0; i < RaceController::kPoolSize; ++i) rented.push_back(pool.Rent());
  EXPECT_EQ(pool.size(), 4u);
  RaceObstacle* fifth = pool.Rent();
  EXPECT_EQ(pool.size(), 5u);
  EXPECT_EQ(pool.objectsInUse(), 5);

  // Returned twice: counted once, and never handed out twice afterwards.
  pool.Return(rented[0]);
  pool.Return(rented[0]);
  EXPECT_EQ(pool.objectsInUse(), 4);
  EXPECT_EQ(rented[0]->entityObject->transform()->position(), engine::Vector3(500.0f));
  RaceObstacle* again = pool.Rent();
  EXPECT_EQ(again, rented[0]);
  RaceObstacle* next = pool.Rent();
  EXPECT_NE(next, rented[0]);
  EXPECT_EQ(pool.size(), 6u);

  // An entity of another pool changes nothing.
  RaceObstacle* foreign = rig.race->obstaclePools[1].Rent();
  pool.Return(foreign);
  EXPECT_EQ(pool.objectsInUse(), 6);
  (void)fifth;
}

// Entries leave at the left band edge one per frame; an obstacle counts as dodged when it leaves, a crashed one
// too, so a crash nets 0. The count goes to the story every frame while the spawner runs.
TEST(RaceObstacles, LeavingEntriesCountAsDodged) {
  engine::LogCapture log;
  RaceRig rig;
  rig.race->targetSpeed = 60.0f;  // one unit a frame
  rig.race->crashSpeed = 60.0f;
  rig.Start();
  rig.Place(0, -18.5f, 1);
  rig.Place(1, -18.5f, 1);
  rig.Place(5, -18.5f, 1, RaceObstacle::EntityType::Boost);
  rig.Step(2);  // both obstacles at -20.5: the first leaves
  EXPECT_EQ(rig.race->obstaclesCleared, 1);
  EXPECT_EQ(rig.race->spawnedObstacles.size(), 2u);
  rig.Step();
  EXPECT_EQ(rig.race->obstaclesCleared, 2);
  rig.Step();
  EXPECT_EQ(rig.race->obstaclesCleared, 2) << "a pickup is not an obstacle";
  EXPECT_TRUE(rig.race->spawnedObstacles.empty());
  EXPECT_EQ(rig.race->obstaclePools[0].objectsInUse(), 0);

  // A crash lowers the count, and its obstacle still counts when it leaves.
  rig.Place(2, -3.4f, 0);
  rig.Step();
  EXPECT_EQ(rig.race->obstaclesCleared, 1);
  EXPECT_TRUE(log.Has("Hit a obstacle"));
  rig.Step(20);
  EXPECT_EQ(rig.race->obstaclesCleared, 2);
}

// One contact counts once; leaving the obstacle and touching it again is a second crash; an obstacle whose
// origin has passed the player is no longer a target, even while the boxes still touch.
TEST(RaceCollisions, TheScanCountsEachContactOnce) {
  engine::LogCapture log;
  RaceRig rig;
  rig.race->targetSpeed = 0.0f;
  rig.race->crashSpeed = 0.0f;
  rig.Start();
  RaceObstacle* box = rig.Place(0, -3.5f, 0);
  rig.Step(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Hit a obstacle"), 1u);
  box->entityObject->transform()->SetPosition({-2.0f, 1.0f, 0.0f});
  rig.Step();
  box->entityObject->transform()->SetPosition({-3.5f, 1.0f, 0.0f});
  rig.Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Hit a obstacle"), 2u);

  RaceRig passed;
  passed.race->targetSpeed = 0.0f;
  passed.Start();
  engine::LogCapture passedLog;
  passed.Place(0, -4.2f, 0);
  passed.Step(3);
  EXPECT_EQ(passedLog.Count(engine::LogLevel::Info, "Hit a obstacle"), 0u);
}

// The boost timer and crashes: on the scan path a crash stops the timer that follows Boost(); through
// ObstacleCollision the timer keeps running and brings the speed back at boostDecelerateSpeed when it fires.
TEST(RaceSpeed, CrashesAndTheBoostTimerOnBothPaths) {
  for (bool scanPath : {true, false}) {
    SCOPED_TRACE(scanPath ? "scan" : "contact report");
    RaceRig rig;
    rig.race->targetSpeed = 2.0f;
    rig.race->boostSpeed = 6.0f;
    rig.race->boostAccelerateSpeed = 4.0f;
    rig.race->boostDecelerateSpeed = 0.5f;
    rig.race->crashSpeed = 1.0f;
    rig.race->crashDecelerateSpeed = 6.0f;
    rig.race->crashAccelerateSpeed = 6.0f;
    rig.Start();
    rig.race->canBoost = true;
    rig.race->Boost();
    EXPECT_FALSE(rig.race->canBoost);
    rig.Step(16);  // a quarter of a second: the speed-up is done and the timer runs
    EXPECT_FLOAT_EQ(rig.race->speed, 6.0f);
    ASSERT_TRUE(rig.race->boostRoutine.IsRunning());
    rig.Step(60);
    if (scanPath) {
      rig.Place(0, -3.5f, 0);
    } else {
      rig.race->ObstacleCollision(nullptr);
    }
    rig.Step(30);
    EXPECT_FLOAT_EQ(rig.race->speed, 2.0f) << "down to crashSpeed and back to targetSpeed";
    EXPECT_EQ(rig.race->boostRoutine.IsRunning(), !scanPath);
    rig.Step(60 * 9);  // past the ten seconds of the timer
    if (scanPath) {
      EXPECT_FALSE(rig.race->speedLerpRoutine.IsRunning()) << "no boost-end change follows";
    } else {
      EXPECT_TRUE(rig.race->speedLerpRoutine.IsRunning()) << "the timer's change to targetSpeed at 0.5 per second";
      EXPECT_FLOAT_EQ(rig.race->speed, 2.0f);
    }
  }
}

TEST(RaceSpeed, NewBoostAddsUpToTheLimitAndNeedsAPickup) {
  struct Case {
    float speed, boostSpeed, maxBoostSpeed, reached;
  };
  for (const Case& c : {Case{3, 2, 4, 4}, Case{3, 2, 6, 5}}) {
    RaceRig rig;
    rig.race->targetSpeed = 3.0f;
    rig.race->boostSpeed = c.boostSpeed;
    rig.race->maxBoostSpeed = c.maxBoostSpeed;
    rig.race->boostAccelerateSpeed = 60.0f;
    rig.Start();
    rig.race->speed = c.speed;
    rig.race->NewBoost();
    rig.Step();
    EXPECT_FLOAT_EQ(rig.race->speed, c.speed) << "without a pickup nothing happens";
    rig.race->canBoost = true;
    rig.race->NewBoost();
    rig.Step();
    EXPECT_FLOAT_EQ(rig.race->speed, c.reached);
    EXPECT_FALSE(rig.race->canBoost);
  }
}

// Two pickups without a boost between them arm the boost once; the pickup goes back to its pool.
TEST(RaceCollisions, PickupsArmTheBoostOnce) {
  engine::LogCapture log;
  RaceRig rig;
  rig.race->targetSpeed = 0.0f;
  rig.Start();
  RaceObstacle* first = rig.Place(5, -3.5f, 0, RaceObstacle::EntityType::Boost);
  rig.Place(5, -3.4f, 0, RaceObstacle::EntityType::Boost);
  rig.Step();
  EXPECT_TRUE(rig.race->canBoost);
  EXPECT_TRUE(rig.race->boostOnce);
  EXPECT_EQ(rig.race->spawnedObstacles.size(), 1u);
  EXPECT_EQ(first->entityObject->transform()->position(), engine::Vector3(500.0f));
  rig.Step();
  EXPECT_TRUE(rig.race->spawnedObstacles.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Boost ready"), 2u);
  EXPECT_TRUE(rig.race->boostOnce);
}

// The finish glide eases the player out to x = 10 after a second and a half.
TEST(RaceSpeed, TheFinishGlidesToTheRight) {
  RaceRig rig;
  rig.race->raceWinSpeed = 1.0f;
  rig.Start();
  rig.race->RaceComplete();
  EXPECT_TRUE(rig.race->raceComplete);
  rig.Step(89);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().x, -4.0f);
  rig.Step(70);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().x, 10.0f);
  EXPECT_FLOAT_EQ(rig.player->transform()->position().y, 1.0f);
}

}  // namespace
