/*
 * Spawns track objects by distance travelled, which Update adds up from the controller's speed.
 * Awake sizes and fills the pools, then Update feeds two independent lists, the cyclic one and the
 * one-time one, into SpawnEntity, which maps the kind to a pool, takes a free object and places
 * it. Both lists write the shared currentAutoInterval, so the latest entry chosen from either
 * decides the next automatic gap. Objects come back simply by turning inactive.
 */
#include "game/race/RaceSpawnManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "game/race/RaceController.h"

ENGINE_DEFINE_TYPE(RaceSpawnEntity, "RaceSpawnEntity", void)
ENGINE_DEFINE_TYPE(ManualSpawnEntity, "ManualSpawnEntity", RaceSpawnEntity)
ENGINE_DEFINE_TYPE(RaceSpawnManager, "RaceSpawnManager", engine::Behaviour)

RaceSpawnManager* RaceSpawnManager::instance = nullptr;

void RaceSpawnEntity::Describe(engine::TypeBuilder<RaceSpawnEntity>& t) {
  t.Field("obstacle", &RaceSpawnEntity::obstacle);
  t.Field("lane", &RaceSpawnEntity::lane);
  t.Field("newSpawnInterval", &RaceSpawnEntity::newSpawnInterval);
}

void ManualSpawnEntity::Describe(engine::TypeBuilder<ManualSpawnEntity>& t) {
  t.Field("spawnDistance", &ManualSpawnEntity::spawnDistance);
}

void RaceSpawnManager::Describe(engine::TypeBuilder<RaceSpawnManager>& t) {
  t.Field("raceController", &RaceSpawnManager::raceController);
  t.Field("autoSpawnInterval", &RaceSpawnManager::autoSpawnInterval);
  t.Field("autoSpawnObjects", &RaceSpawnManager::autoSpawnObjects);
  t.Field("manuallyPlacedEntities", &RaceSpawnManager::manuallyPlacedEntities);
  t.Field("enableSpawning", &RaceSpawnManager::enableSpawning);
  t.Field("objectsToPool", &RaceSpawnManager::objectsToPool);
}

void RaceSpawnManager::Awake() {
  instance = this;
  const size_t templates = raceController ? raceController->obstacles.size() : 0;
  // One pool per obstacle template plus three for boost, automatic boost and pickup. This must
  // come before GeneratePool, which indexes these slots without checking.
  objectPool.assign(templates + 3, {});
  objectToSpawn = GetNextManualObject();
  GeneratePool();
  std::string summary = "Spawn pools:";
  for (size_t i = 0; i < objectPool.size(); ++i) {
    summary += " " + std::to_string(i) + "=" + std::to_string(objectPool[i].size());
  }
  engine::Log::Info(summary);
  currentAutoInterval = autoSpawnInterval;
}

void RaceSpawnManager::OnDestroy() {
  // Cleared only if it still points here, so a manager that has registered since keeps its place.
  if (instance == this) instance = nullptr;
}

void RaceSpawnManager::GeneratePool() {
  if (!raceController) return;
  const size_t count = raceController->obstacles.size();
  auto fill = [this](size_t aIndex, engine::GameObject* aTemplate) {
    std::vector<engine::Ref<engine::GameObject>>& pool = objectPool[aIndex];
    pool.clear();
    // A missing template leaves its pool empty but keeps the slot, so the pools after it hold
    // their indices.
    if (aTemplate == nullptr) return;
    for (int i = 0; i < objectsToPool; ++i) {
      engine::GameObject* copy = engine::Instantiate(aTemplate);
      if (copy == nullptr) continue;
      // Being inactive is the only mark of a free object; a copy left active would count as in use
      // from the start.
      copy->SetActive(false);
      pool.emplace_back(copy);
    }
  };
  for (size_t i = 0; i < count; ++i) fill(i, raceController->obstacles[i].Get());
  fill(count, raceController->boostObject.Get());
  fill(count + 1, raceController->autoBoostObject.Get());
  fill(count + 2, raceController->pickupObject.Get());
}

// Returns a pointer into manuallyPlacedEntities, which objectToSpawn keeps across frames, so the
// list must not be resized while the race runs. The first entry with a distance of 0 or less stops
// the list for good, because the index no longer advances and later entries are never reached.
const ManualSpawnEntity* RaceSpawnManager::GetNextManualObject() {
  const auto next = static_cast<size_t>(currentManualObjectToSpawn);
  if (!manuallyPlacedEntities.empty() && currentManualObjectToSpawn >= 0 && next < manuallyPlacedEntities.size() &&
      manuallyPlacedEntities[next].spawnDistance > 0.0f) {
    const ManualSpawnEntity& entry = manuallyPlacedEntities[next];
    currentAutoInterval = entry.newSpawnInterval > 0.0f ? entry.newSpawnInterval : autoSpawnInterval;
    return &entry;
  }
  engine::Log::Info("We have run out of manually placed obstacles");
  return nullptr;
}

void RaceSpawnManager::Update() {
  if (!enableSpawning || !raceController) return;
  const float travelled = raceController->speed * engine::Time::deltaTime();
  interval += travelled;
  currentDistanceTraveled += travelled;
  // An autoSpawnInterval of 0 turns the cyclic list off even if its entries carry intervals of
  // their own.
  if (autoSpawnInterval > 0.0f && interval >= currentAutoInterval) {
    // The overshoot is dropped: with an interval of 10, reaching 10.2 restarts from 0, not 0.2.
    interval = 0.0f;
    GetAutoObject();
  }
  // Compared with the total distance, which is never reset, so entries belong in ascending order.
  // Two entries both set to 50 spawn on consecutive frames.
  if (objectToSpawn != nullptr && currentDistanceTraveled >= objectToSpawn->spawnDistance) {
    SpawnEntity(objectToSpawn->obstacle, objectToSpawn->lane, 0.0f);
    ++currentManualObjectToSpawn;
    objectToSpawn = GetNextManualObject();
  }
}

void RaceSpawnManager::GetAutoObject() {
  if (autoSpawnObjects.empty()) return;
  if (currentAutoObjectToSpawn < 0 || static_cast<size_t>(currentAutoObjectToSpawn) >= autoSpawnObjects.size()) {
    currentAutoObjectToSpawn = 0;
  }
  const RaceSpawnEntity& entry = autoSpawnObjects[static_cast<size_t>(currentAutoObjectToSpawn)];
  currentAutoInterval = entry.newSpawnInterval > 0.0f ? entry.newSpawnInterval : autoSpawnInterval;
  SpawnEntity(entry.obstacle, entry.lane, 0.0f);
  // Wraps to the start: with three entries, index 2 is followed by 0.
  currentAutoObjectToSpawn = (currentAutoObjectToSpawn + 1) % static_cast<int32_t>(autoSpawnObjects.size());
}

// The fixed indices match the layout made by GeneratePool only when the race has exactly five
// obstacle templates. The kind `random` draws from 0 to 5, so it can give a boost but never an
// automatic boost or a pickup.
int RaceSpawnManager::PoolIndex(RaceEntities aEntity) {
  switch (aEntity) {
    case RaceEntities::random:
      return engine::Random::RangeInclusive(0, kBoostPool);
    case RaceEntities::randomObstacle:
      return engine::Random::RangeInclusive(0, kObstacleTemplates - 1);
    case RaceEntities::voltrixCube:
      return kBoostPool;
    case RaceEntities::box1:
      return 0;
    case RaceEntities::box2:
      return 1;
    case RaceEntities::dirtPile:
      return 2;
    case RaceEntities::junkedBlueCar:
      return 3;
    case RaceEntities::junkedGreenCar:
      return 4;
    case RaceEntities::autoBoostVoltrixCube:
      return kAutoBoostPool;
    case RaceEntities::pickup:
      return kPickupPool;
  }
  return 0;
}

void RaceSpawnManager::SpawnEntity(RaceEntities aEntity, Lanes aLane, float aSetXPos) {
  if (!raceController) return;
  engine::GameObject* object = GetFromPool(PoolIndex(aEntity));
  if (object == nullptr) return;
  // 0 stands for the right band edge, so an object cannot be asked for at x = 0 itself.
  const float x = aSetXPos == 0.0f ? raceController->screenRightBounds : aSetXPos;
  auto laneY = [this](size_t aLane) {
    const auto& lanes = raceController->lanes;
    // A lane that is missing or unset gives y = 0 instead of failing.
    return aLane < lanes.size() && lanes[aLane] ? lanes[aLane]->transform()->position().y : 0.0f;
  };
  float y = 0.0f;
  switch (aLane) {
    case Lanes::bottom:
      y = laneY(1);
      break;
    case Lanes::top:
      y = laneY(0);
      break;
    case Lanes::random:
      y = laneY(static_cast<size_t>(engine::Random::Range(0, 2)));
      break;
  }
  // Needed on every spawn, because a reused object still stands where it was deactivated, for
  // example just past x = -10.
  object->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
}

engine::GameObject* RaceSpawnManager::GetFromPool(int aIndex) {
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= objectPool.size()) return nullptr;
  std::vector<engine::Ref<engine::GameObject>>& pool = objectPool[static_cast<size_t>(aIndex)];
  engine::GameObject* found = nullptr;
  for (const auto& object : pool) {
    if (object && !object->activeInHierarchy()) {
      found = object.Get();
      break;
    }
  }
  // With every object in use the pool grows by one copy and never shrinks, so it settles at the
  // largest number needed at once. An empty pool has nothing to copy, and the spawn is skipped.
  if (found == nullptr) {
    if (pool.empty() || !pool.front()) return nullptr;
    found = engine::Instantiate(pool.front().Get());
    if (found == nullptr) return nullptr;
    pool.emplace_back(found);
  }
  // Activated before SpawnEntity places it, so code run on enabling cannot rely on the new
  // position.
  found->SetActive(true);
  return found;
}

int RaceSpawnManager::ActiveObjectCount() const {
  int count = 0;
  for (const auto& pool : objectPool) {
    // Counts what GetFromPool would pass over as in use; empty references add nothing.
    for (const auto& object : pool) count += object && object->activeInHierarchy() ? 1 : 0;
  }
  return count;
}
