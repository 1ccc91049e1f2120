#pragma once
// The authored spawner of a race: a cyclic list of entries spawned every `autoSpawnInterval` of distance and a
// one-time list spawned at given distances, both placed from pools of pre-made objects that move and collide by
// themselves (RaceObstacleScript). Runs only while `enableSpawning` is set; distances count only then.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

class RaceController;

// What to spawn; each names a pool (random draws included).
enum class RaceEntities : int32_t {
  random = 0,
  randomObstacle = 1,
  voltrixCube = 2,
  box1 = 3,
  box2 = 4,
  dirtPile = 5,
  junkedBlueCar = 6,
  junkedGreenCar = 7,
  autoBoostVoltrixCube = 8,
  pickup = 9,
};

enum class Lanes : int32_t { random = 0, top = 1, bottom = 2 };

class RaceSpawnEntity : public engine::Reflectable {
 public:
  ENGINE_TYPE(RaceSpawnEntity)
  static void Describe(engine::TypeBuilder<RaceSpawnEntity>& t);
  RaceEntities obstacle = RaceEntities::random;
  Lanes lane = Lanes::random;
  // Above 0: the distance to the next automatic spawn after this entry; otherwise autoSpawnInterval applies.
  float newSpawnInterval = 0.0f;
};

class ManualSpawnEntity : public RaceSpawnEntity {
 public:
  ENGINE_TYPE(ManualSpawnEntity)
  static void Describe(engine::TypeBuilder<ManualSpawnEntity>& t);
  // The distance travelled at which it spawns; 0 or less ends the one-time list.
  float spawnDistance = 0.0f;
};

class RaceSpawnManager : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceSpawnManager)
  static void Describe(engine::TypeBuilder<RaceSpawnManager>& t);

  // Pool indices beyond the race's obstacle templates.
  static constexpr int kObstacleTemplates = 5;
  static constexpr int kBoostPool = 5;
  static constexpr int kAutoBoostPool = 6;
  static constexpr int kPickupPool = 7;

  static RaceSpawnManager* instance;

  engine::Ref<RaceController> raceController;
  float autoSpawnInterval = 0.0f;
  std::vector<RaceSpawnEntity> autoSpawnObjects;
  std::vector<ManualSpawnEntity> manuallyPlacedEntities;
  int32_t currentManualObjectToSpawn = 0;
  int32_t currentAutoObjectToSpawn = 0;
  bool enableSpawning = false;
  float interval = 0.0f;
  float currentAutoInterval = 0.0f;
  float currentDistanceTraveled = 0.0f;
  const ManualSpawnEntity* objectToSpawn = nullptr;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> objectPool;
  int32_t objectsToPool = 5;

  // Makes the pools (all inactive) and picks the first one-time entry.
  void Awake() override;
  void OnDestroy() override;
  // At most one automatic and one one-time spawn per frame.
  void Update() override;

  // Places one object of aEntity's pool at x (0: the right band edge) in aLane.
  void SpawnEntity(RaceEntities aEntity, Lanes aLane, float aSetXPos);
  const ManualSpawnEntity* GetNextManualObject();
  void GetAutoObject();
  void GeneratePool();
  // The first inactive object of the pool, or a new copy of its first object; activated.
  engine::GameObject* GetFromPool(int aIndex);
  // Objects of every pool that are active in the scene.
  int ActiveObjectCount() const;

  // Pool index of an entity kind, drawing the random kinds.
  static int PoolIndex(RaceEntities aEntity);
};
