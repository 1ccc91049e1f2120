// A frame of the Race scene as the player runs it headless at 2048 x 1536: the scrolling chunks, the
// obstacles and pickups of both spawners, the robot, the story and the UI, after ten seconds of racing with the
// built-in spawner on. Reports what was on the track, the sprites drawn, the heap allocations per frame of the
// whole program and how many entities the race's pools gained while timed (a pool that allocates grows).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/race/RaceController.h"
#include "game/race/RaceSpawnManager.h"

namespace {

// Counts every call of the global operator new; the benchmark reads it around its timed frames.
size_t allocations = 0;

constexpr double kDt = 1.0 / 60.0;

size_t PooledEntities(const RaceController& aRace) {
  size_t total = 0;
  for (const auto& pool : aRace.chunkPools) total += pool.size();
  for (const auto& pool : aRace.obstaclePools) total += pool.size();
  return total;
}

void BM_RaceFrame(benchmark::State& aState) {
  gearlings::Options options;
  options.scene = "Race";
  options.headless = true;
  engine::Log::SetStderrEnabled(false);  // the dodged count is logged every frame
  gearlings::PlayerSession session;
  if (!session.Open(options, GEARLINGS_SOURCE_DIR "/content", true) || RaceController::instance == nullptr) {
    aState.SkipWithError("the Race scene did not load");
    return;
  }
  RaceController& race = *RaceController::instance;
  for (int frame = 0; frame < 600; ++frame) {
    race.spawningEnabled = true;
    session.runtime().Step(kDt);
  }
  const size_t pooledBefore = PooledEntities(race);
  const size_t allocationsBefore = allocations;
  size_t frames = 0;
  for (auto _ : aState) {
    race.spawningEnabled = true;  // the story would switch it off after six dodges
    session.runtime().Step(kDt);
    ++frames;
  }
  aState.counters["allocsPerFrame"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(frames);
  aState.counters["poolGrowth"] = static_cast<double>(PooledEntities(race) - pooledBefore);
  aState.counters["chunks"] = static_cast<double>(race.spawnedChunks.size());
  const int managerObjects = RaceSpawnManager::instance ? RaceSpawnManager::instance->ActiveObjectCount() : 0;
  aState.counters["obstacles"] = static_cast<double>(race.spawnedObstacles.size()) + managerObjects;
  size_t drawn = 0;
  for (const engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    drawn += sprite->isVisible() ? 1 : 0;
  }
  aState.counters["spritesDrawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The replacement pair of the counter. GCC takes free() on memory from a replaced operator new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t aSize) {
  ++allocations;
  if (void* memory = std::malloc(aSize != 0 ? aSize : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, size_t) noexcept { std::free(aMemory); }
#pragma GCC diagnostic pop
