// The gas-canister game on a fixture scene with three spawn points and four story controllers that log each
// string they hear: spawn points and drawing orders, the growing waits, the narration strings and the clear,
// with seeded runs. The fixture's canister has no flight of its own; the tests call its flight's events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/Canister.h"
#include "game/minigames/GasController.h"
#include "MiniGameTestSupport.h"

namespace {

struct Spawned {
  float x;
  int order;
  int targetOrder;
};

// One seeded run of the fixture scene.
class GasRun {
 public:
  void Start(uint64_t aSeed) {
    engine::Random::InitState(aSeed);
    minigametest::Install(runtime);
    engine::InstallPhysics2D(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("Gas"));
    game = GasController::instance.Get();
    ASSERT_NE(game, nullptr);
  }

  // Steps one frame; each canister that appeared in it is recorded and handed to aFate.
  template <class Fate>
  void Step(Fate&& aFate) {
    const size_t before = seen.size();
    runtime.Step(minigametest::kDt);
    for (const auto& live : game->Canisters()) {
      engine::GameObject* can = live.Get();
      if (can == nullptr || std::any_of(seen.begin(), seen.end(), [&](const auto& aSeen) { return aSeen.Get() == can; }))
        continue;
      seen.emplace_back(can);
      const auto* canister = can->GetComponent<Canister>();
      spawned.push_back({can->transform()->position().x, can->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                         canister->target->GetComponent<engine::SpriteRenderer>()->sortingOrder});
    }
    for (size_t i = before; i < seen.size(); ++i) aFate(*seen[i]->GetComponent<Canister>());
  }

  size_t Count(const std::string& aMessage) const {
    return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                             [&](const engine::LogEntry& aEntry) { return aEntry.message == aMessage; }));
  }

  engine::LogCapture log;
  engine::Runtime runtime;
  GasController* game = nullptr;
  std::vector<engine::Ref<engine::GameObject>> seen;  // every canister spawned
  std::vector<Spawned> spawned;
};

// Every canister is shot as soon as its target shows: hits 1, 3, 5 ... 15 are narrated, the fifteenth clears
// the game once, and no canister comes after the clear.
TEST(GasCanistersTest, FifteenHitsClearTheGameOnceWithTheCatchLineOnOddHits) {
  GasRun run;
  run.Start(11);
  int frames = 0;
  while (run.game->playerScore < 15 && frames++ < 60 * 60) {
    run.Step([](Canister& aCanister) {
      aCanister.TapOK();
      aCanister.OnMouseDown();
      EXPECT_TRUE(aCanister.WaitingToDie());
    });
  }
  ASSERT_EQ(run.game->playerScore, 15);
  EXPECT_EQ(run.Count("heard OnStart"), 1u);
  EXPECT_EQ(run.Count("Shot!"), 15u);
  EXPECT_EQ(run.Count("Clear!"), 1u);
  EXPECT_TRUE(run.game->onComplete->activeSelf());
  EXPECT_TRUE(run.game->cleared());
  EXPECT_FLOAT_EQ(run.game->spawnFrequencyLow, 0.0f);
  EXPECT_FLOAT_EQ(run.game->spawnFrequencyHigh, 0.0f);
  EXPECT_TRUE(run.game->Canisters().empty()) << "shot canisters are no longer live";
  const int spawnedAtClear = run.game->howMany;
  for (int i = 0; i < 600; ++i) run.runtime.Step(minigametest::kDt);
  EXPECT_EQ(run.game->howMany, spawnedAtClear);
  EXPECT_EQ(run.Count("Clear!"), 1u);
  EXPECT_EQ(run.Count("heard OnCatch"), 8u);
  // The hints kept coming every three seconds of the run (a float count of frame times may reach three
  // seconds a frame late).
  const size_t hints = static_cast<size_t>((frames + 600) / 180);
  EXPECT_GE(run.Count("heard OnSide"), hints - 1);
  EXPECT_LE(run.Count("heard OnSide"), hints);
  // Shot canisters are gone 0.8 s after their hit.
  EXPECT_TRUE(std::all_of(run.seen.begin(), run.seen.end(), [](const auto& aCan) { return aCan.Get() == nullptr; }));
}

// Canisters left alone: only the first two of three spawn points, each later canister drawn behind the earlier
// ones down to order 3, the minimum wait growing by the first minimum every fifth canister until it reaches the
// maximum, and about one canister in four that gets away is narrated.
TEST(GasCanistersTest, SpawnPointsOrdersAndWaitsOverThirtyCanisters) {
  GasRun run;
  run.Start(5);
  std::vector<float> lowAfter;
  int frames = 0;
  while (run.spawned.size() < 30 && frames++ < 60 * 120) {
    run.Step([&](Canister& aCanister) {
      lowAfter.push_back(run.game->spawnFrequencyLow);
      aCanister.KillCanister();
    });
  }
  ASSERT_EQ(run.spawned.size(), 30u);
  for (size_t i = 0; i < run.spawned.size(); ++i) {
    EXPECT_TRUE(run.spawned[i].x == -4.0f || run.spawned[i].x == 0.0f) << i;
    const int order = std::max(30 - static_cast<int>(i), 3);
    EXPECT_EQ(run.spawned[i].order, order) << i;
    EXPECT_EQ(run.spawned[i].targetOrder, order + 1) << i;
    EXPECT_FLOAT_EQ(lowAfter[i], i < 4 ? 1.0f : 2.0f) << i;
  }
  EXPECT_EQ(run.Count("Adjusting speed!"), 6u);
  const size_t misses = run.Count("heard OnMiss");
  EXPECT_GT(misses, 0u);
  EXPECT_LT(misses, 20u);
  EXPECT_TRUE(run.game->Canisters().empty());
}

TEST(GasCanistersTest, TheSameSeedReplaysTheSameRun) {
  auto run = [](uint64_t aSeed) {
    GasRun replay;
    replay.Start(aSeed);
    std::vector<float> xs;
    for (int i = 0; i < 60 * 20; ++i) {
      replay.Step([](Canister& aCanister) { aCanister.KillCanister(); });
    }
    for (const Spawned& s : replay.spawned) xs.push_back(s.x);
    return std::make_pair(xs, replay.Count("heard OnMiss"));
  };
  EXPECT_EQ(run(3), run(3));
}

TEST(GasCanistersTest, ARemoteSelectShootsOnlyAReadyCanisterAndOnlyOnce) {
  GasRun run;
  run.Start(2);
  Canister* first = nullptr;
  for (int i = 0; i < 180 && first == nullptr; ++i) run.Step([&](Canister& aCanister) { first = &aCanister; });
  ASSERT_NE(first, nullptr);
  first->RemoteClickDown();
  EXPECT_EQ(run.Count("target not ready!"), 1u);
  EXPECT_EQ(run.game->playerScore, 0);
  first->TapOK();
  EXPECT_TRUE(first->target->activeSelf());
  first->RemoteClickDown();
  first->RemoteClickDown();
  EXPECT_EQ(run.game->playerScore, 1);
  EXPECT_EQ(run.Count("Shot!"), 1u);
  EXPECT_TRUE(first->WaitingToDie());
  EXPECT_FALSE(first->GetComponent<engine::SpriteRenderer>()->enabled());
}

}  // namespace
