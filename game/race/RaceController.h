#pragma once
// The lane race: the player's robot keeps its x while the world scrolls left at `speed`. The controller scrolls
// an endless row of background chunks, turns swipes and strokes into queued lane changes, runs its own random
// spawner of obstacles and boost pickups from entity pools, scans for crashes and pickups, changes the speed
// (crashes, boosts, the finish glide) and sends the dodged count to the story as a trigger string every frame
// while its spawner runs. Lane 0 is the top lane; Up means towards a lower lane index.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Graphic.h"
#include "game/story/StoryTimeActor.h"

// A piece of the track taken from a pool: the template index of its pool and its scene object.
struct RaceEntity {
  int32_t index = 0;
  engine::Ref<engine::GameObject> entityObject;
};

// An obstacle, pickup or story object on the track, in a lane.
struct RaceObstacle : RaceEntity {
  enum class EntityType : int32_t { Obstacle = 0, Boost = 1, Scenery = 2 };
  int32_t lane = 0;
  EntityType type = EntityType::Obstacle;
};

class RaceController : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceController)
  static void Describe(engine::TypeBuilder<RaceController>& t);

  enum class Direction : int32_t { Up = 0, Down = 1 };

  // Entities made from one template, owned for the life of the scene. The free ones stand at the front of
  // `pooledObjects`, the rented ones behind them; a returned entity goes back to the front, parked at
  // (500, 500, 500).
  template <class T>
  class RaceEntityPool {
   public:
    RaceEntityPool(int32_t aType, engine::GameObject* aSceneObject, int aSize);
    // A new entity of the template, free, at the front.
    void CreateNewEntity();
    // The first free entity, moved behind the rented ones; a new one is made first when all are rented.
    T* Rent();
    // Puts a rented entity back. An entity that is not this pool's, or that is free already, changes nothing,
    // so returning one twice can never hand it out twice.
    void Return(T* aEntity);

    int32_t objectsInUse() const { return objectsInUse_; }
    size_t size() const { return pooledObjects_.size(); }

   private:
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> pooledObjects_;
    int32_t templateType_ = 0;
    int32_t objectsInUse_ = 0;
    engine::Ref<engine::GameObject> templateObject_;
  };

  // Where pooled entities wait while nobody rents them.
  static constexpr float kParked = 500.0f;
  // Entities made per pool when the race starts.
  static constexpr int kPoolSize = 4;
  // A stroke of the followed finger longer than this, vertically, queues one lane change when it is lifted.
  static constexpr float kStrokeThreshold = 100.0f;

  // The controller of the running race, set when it is created.
  static RaceController* instance;

  // Settings.
  engine::Ref<engine::Text> DEBUGTEXT;
  float maxBoostSpeed = 0.0f;
  float constantDeceleration = 0.0f;
  float raceWinSpeed = 0.0f;
  engine::Ref<engine::GameObject> autoBoostObject;
  engine::Ref<engine::GameObject> pickupObject;
  std::vector<engine::Ref<engine::GameObject>> lanes;
  std::vector<engine::Ref<engine::GameObject>> chunks;
  std::vector<engine::Ref<engine::GameObject>> obstacles;
  engine::Ref<engine::GameObject> boostObject;
  int32_t rampTotal = 1;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> boostButton;
  engine::Ref<engine::GameObject> boostIcon;
  float targetSpeed = 1.0f;
  float laneSwitchSpeed = 1.0f;
  float crashSpeed = 1.0f;
  float crashAccelerateSpeed = 1.0f;
  float crashDecelerateSpeed = 1.0f;
  float boostSpeed = 1.0f;
  float boostAccelerateSpeed = 1.0f;
  float boostDecelerateSpeed = 1.0f;
  float spawnDistance = 1.0f;
  engine::Ref<engine::GameObject> dustEffect;
  std::shared_ptr<engine::AudioClip> hitObstacle;
  std::shared_ptr<engine::AudioClip> voltrixCollected;
  std::shared_ptr<engine::AudioClip> boostSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> vessikHurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> crankelHurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> dorrinHurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> tormundHurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> fizzwickHurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> nimbrelHurtSFX;
  engine::Ref<engine::Animator> vessikAnimator;
  engine::Ref<engine::Animator> fizzwickAnimator;
  engine::Ref<engine::Animator> dorrinAnimator;
  engine::Ref<engine::Animator> nimbrelAnimator;
  engine::Ref<engine::Animator> crankelAnimator;
  engine::Ref<engine::Animator> tormundAnimator;
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20.0f;

  // Run-time state.
  bool spawningEnabled = false;
  std::vector<float> chunkLeftBounds;
  std::vector<float> chunkRightBounds;
  float speed = 0.0f;
  float screenLeftBounds = 0.0f;
  float screenRightBounds = 0.0f;
  float currentSpawnDistance = 0.0f;
  std::vector<RaceEntityPool<RaceEntity>> chunkPools;
  std::vector<RaceEntityPool<RaceObstacle>> obstaclePools;
  std::vector<RaceEntity*> spawnedChunks;
  std::vector<RaceObstacle*> spawnedObstacles;
  std::vector<Direction> inputQueue;
  int32_t currentLane = 0;
  int32_t currentFingerId = -1;
  int32_t obstaclesCleared = 0;
  bool isChangingLanes = false;
  bool canBoost = false;
  bool boostOnce = false;
  bool raceComplete = false;
  engine::Ref<engine::BoxCollider2D> playerCollider;
  engine::Ref<engine::Collider2D> previouslyHitCollider;
  engine::RoutineHandle speedLerpRoutine;
  engine::RoutineHandle boostRoutine;
  engine::Vector3 touchStartPosition{0.0f};
  engine::Vector3 touchEndPosition{0.0f};
  engine::Ref<engine::Animator> currentBotAnimator;
  bool isMenuActive = false;
  bool canMove = true;
  engine::Ref<Tarnwick::StoryTime::StoryTimeActor> actor;
  engine::Vector2 fingerDown{0.0f};
  engine::Vector2 fingerUp{0.0f};

  // Builds the pools, measures the chunk templates, fills the band with chunks and puts the player in lane 0.
  void Awake() override;
  void OnDestroy() override;
  // The frame's steps in order: deceleration, swipes, strokes, one lane change, collisions, the track, the
  // built-in spawner with the dodged count, the obstacles.
  void Update() override;

  void Decelerate();
  void checkSwipe();
  void OnSwipeUp();
  void OnSwipeDown();
  // Moves aTarget from one lane's y and z to another's over 1 / aSpeed seconds; the player's lane switches once
  // the motion is more than half done.
  engine::Routine laneLerp(engine::GameObject* aTarget, int32_t aStartLane, int32_t aEndLane, float aSpeed);
  // The same motion for another object, leaving the player's lane state alone.
  engine::Routine ObstacleLaneLerp(engine::GameObject* aTarget, int32_t aStartLane, int32_t aEndLane, float aSpeed);
  engine::Routine EnableSpawning(float aTime);
  void CancelSwipe() { currentFingerId = -1; }
  int GetActiveObstacleCount() const { return static_cast<int>(spawnedObstacles.size()); }
  // Puts a story object on the track at the right band edge in lane aLane, as an obstacle or as scenery.
  void AddCustomEntity(engine::GameObject* aSceneObject, bool aIsObstacle, int32_t aLane);
  void DrawInputQueue();

  // Speed changes, crashes, boosts and the finish.
  using FinishedAction = void (RaceController::*)();
  // Replaces the running speed change (its finishing action never runs) with one towards aEndValue.
  void StartSpeedLerp(float aEndValue, float aSpeed, FinishedAction aFinishedAction);
  void ExternalSpeedLerp(float aEndValue, float aSpeed) { StartSpeedLerp(aEndValue, aSpeed, nullptr); }
  engine::Routine SpeedLerp(float aStartValue, float aEndValue, float aSpeed, FinishedAction aFinishedAction);
  void FinishCrash();
  // A crash reported by an obstacle of the spawn manager; leaves a running boost timer alone.
  void ObstacleCollision(engine::GameObject* aCurrentObstacle);
  // A boost pickup of the spawn manager touched by the player; hides it.
  void BoostCollision(engine::GameObject* aCurrentBoost);
  void PlayBotHurtSFX();
  // The boost with a timer: up to boostSpeed, back to targetSpeed ten seconds after reaching it.
  void Boost();
  // The additive boost: boostSpeed on top of the current speed, at most maxBoostSpeed; Decelerate brings it down.
  void NewBoost();
  void StartBoostTimer();
  engine::Routine BoostTimer(float aTime);
  void RaceComplete();
  engine::Routine RaceCompleteSegment();
  // Eases aTarget towards x = 10, its y and z unchanged.
  engine::Routine RaceCompleteLerp(engine::GameObject* aTarget, float aSpeed);

 private:
  void DetectSwipes();
  void DetectStroke();
  void StepLanes();
  void ScanCollisions();
  void StepTrack();
  void StepSpawner();
  void StepObstacles();
  void Pickup(RaceObstacle& aEntry);
  void Crash(RaceObstacle& aEntry);
  // Steps shared by the scan's pickup and BoostCollision.
  void CollectBoost();
  // Steps shared by the scan's crash and ObstacleCollision.
  void CrashInto(engine::GameObject* aObstacle);
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& aClip, const char* aChannel);
  int32_t RandomChunkTemplate(int32_t aAvoid) const;
  RaceEntity* RentChunk(int32_t aTemplate, float aX);
  void PlaceBetweenLanes(engine::GameObject& aTarget, int32_t aStartLane, int32_t aEndLane, float aFraction) const;
  float LaneY(int32_t aLane) const;
  float LaneZ(int32_t aLane) const;
  int32_t laneCount() const { return static_cast<int32_t>(lanes.size()); }

  // Story objects put on the track; dropped when they leave it.
  std::vector<std::unique_ptr<RaceObstacle>> customEntities_;
};
