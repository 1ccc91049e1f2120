/*
 * Runs the race by scrolling the world past the player. Each frame Update turns touches into
 * queued lane changes, tests the player against the nearest entry ahead in its lane, and moves
 * track chunks and obstacles left by the same speed, adding new ones at the right band edge and
 * returning old ones to their pools at the left. Crashes, boosts and lane changes run as
 * coroutines over several frames, and they share speed, currentLane and isChangingLanes with the
 * frame steps. Awake must have measured the chunks and the band before the first frame.
 */
#include "game/race/RaceController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/interaction/FindOrAddActor.h"
#include "game/race/RaceObstacleScript.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/startup/BotSelection.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(RaceController, "RaceController", engine::Behaviour)

RaceController* RaceController::instance = nullptr;

void RaceController::Describe(engine::TypeBuilder<RaceController>& t) {
  t.Field("DEBUGTEXT", &RaceController::DEBUGTEXT);
  t.Field("maxBoostSpeed", &RaceController::maxBoostSpeed);
  t.Field("constantDeceleration", &RaceController::constantDeceleration);
  t.Field("raceWinSpeed", &RaceController::raceWinSpeed);
  t.Field("autoBoostObject", &RaceController::autoBoostObject);
  t.Field("pickupObject", &RaceController::pickupObject);
  t.Field("lanes", &RaceController::lanes);
  t.Field("chunks", &RaceController::chunks);
  t.Field("obstacles", &RaceController::obstacles);
  t.Field("boostObject", &RaceController::boostObject);
  t.Field("rampTotal", &RaceController::rampTotal);
  t.Field("player", &RaceController::player);
  t.Field("boostButton", &RaceController::boostButton);
  t.Field("boostIcon", &RaceController::boostIcon);
  t.Field("targetSpeed", &RaceController::targetSpeed);
  t.Field("laneSwitchSpeed", &RaceController::laneSwitchSpeed);
  t.Field("crashSpeed", &RaceController::crashSpeed);
  t.Field("crashAccelerateSpeed", &RaceController::crashAccelerateSpeed);
  t.Field("crashDecelerateSpeed", &RaceController::crashDecelerateSpeed);
  t.Field("boostSpeed", &RaceController::boostSpeed);
  t.Field("boostAccelerateSpeed", &RaceController::boostAccelerateSpeed);
  t.Field("boostDecelerateSpeed", &RaceController::boostDecelerateSpeed);
  t.Field("spawnDistance", &RaceController::spawnDistance);
  t.Field("dustEffect", &RaceController::dustEffect);
  t.Field("hitObstacle", &RaceController::hitObstacle);
  t.Field("voltrixCollected", &RaceController::voltrixCollected);
  t.Field("boostSFX", &RaceController::boostSFX);
  t.Field("vessikHurtSFX", &RaceController::vessikHurtSFX);
  t.Field("crankelHurtSFX", &RaceController::crankelHurtSFX);
  t.Field("dorrinHurtSFX", &RaceController::dorrinHurtSFX);
  t.Field("tormundHurtSFX", &RaceController::tormundHurtSFX);
  t.Field("fizzwickHurtSFX", &RaceController::fizzwickHurtSFX);
  t.Field("nimbrelHurtSFX", &RaceController::nimbrelHurtSFX);
  t.Field("vessikAnimator", &RaceController::vessikAnimator);
  t.Field("fizzwickAnimator", &RaceController::fizzwickAnimator);
  t.Field("dorrinAnimator", &RaceController::dorrinAnimator);
  t.Field("nimbrelAnimator", &RaceController::nimbrelAnimator);
  t.Field("crankelAnimator", &RaceController::crankelAnimator);
  t.Field("tormundAnimator", &RaceController::tormundAnimator);
  t.Field("detectSwipeOnlyAfterRelease", &RaceController::detectSwipeOnlyAfterRelease);
  t.Field("SWIPE_THRESHOLD", &RaceController::SWIPE_THRESHOLD);
  t.Operation("CancelSwipe", &RaceController::CancelSwipe);
  t.Operation("DrawInputQueue", &RaceController::DrawInputQueue);
  t.Operation("Boost", &RaceController::Boost);
  t.Operation("NewBoost", &RaceController::NewBoost);
}

// ---------------------------------------------------------------------------------------------------------------
// Entity pools

template <class T>
RaceController::RaceEntityPool<T>::RaceEntityPool(int32_t aType, engine::GameObject* aSceneObject, int aSize)
    : templateType_(aType), templateObject_(aSceneObject) {
  // Two lists hold the same entries: owned_ keeps them alive, while pooledObjects_ holds plain
  // pointers that can be reordered freely. aSize is only the starting size, since Rent adds
  // entries when all are in use.
  owned_.reserve(static_cast<size_t>(aSize));
  pooledObjects_.reserve(static_cast<size_t>(aSize));
  for (int i = 0; i < aSize; ++i) CreateNewEntity();
}

template <class T>
void RaceController::RaceEntityPool<T>::CreateNewEntity() {
  auto entity = std::make_unique<T>();
  entity->index = templateType_;
  if (templateObject_) {
    engine::GameObject* copy = engine::Instantiate(templateObject_.Get());
    if (copy != nullptr) {
      copy->transform()->SetPosition(engine::Vector3(kParked));
      copy->transform()->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
      // The controller moves and scans its own entries; an obstacle script on the same template would move
      // the copy a second time and report each crash twice.
      for (RaceObstacleScript* script : copy->GetComponents<RaceObstacleScript>()) script->SetEnabled(false);
    }
    entity->entityObject = copy;
  }
  // A new entry is free, and free entries belong at the front. Rent depends on this when it has
  // just grown the pool and takes the front entry.
  pooledObjects_.insert(pooledObjects_.begin(), entity.get());
  owned_.push_back(std::move(entity));
}

// Free entries sit at the front and the last objectsInUse_ entries are the rented ones. Moving the
// front entry to the back and raising the count therefore marks it as rented. With five entries
// and two in use, places 0 to 2 are free and 3 and 4 are rented.
template <class T>
T* RaceController::RaceEntityPool<T>::Rent() {
  if (objectsInUse_ >= static_cast<int32_t>(pooledObjects_.size())) CreateNewEntity();
  T* entity = pooledObjects_.front();
  pooledObjects_.erase(pooledObjects_.begin());
  pooledObjects_.push_back(entity);
  ++objectsInUse_;
  return entity;
}

template <class T>
void RaceController::RaceEntityPool<T>::Return(T* aEntity) {
  const auto found = std::find(pooledObjects_.begin(), pooledObjects_.end(), aEntity);
  // A pointer this pool does not hold is ignored. Custom entries rely on this: they carry index 0
  // but belong to no pool.
  if (found == pooledObjects_.end()) return;
  // With five entries and two in use this points at place 3; an entry found before it is free, and
  // returning it again would make the count wrong.
  const auto firstRented = pooledObjects_.end() - objectsInUse_;
  if (found < firstRented) return;  // already free
  if (aEntity->entityObject) aEntity->entityObject->transform()->SetPosition(engine::Vector3(kParked));
  pooledObjects_.erase(found);
  pooledObjects_.insert(pooledObjects_.begin(), aEntity);
  --objectsInUse_;
}

// The template's bodies are defined in this file, so the two kinds of pool are instantiated here
// for code elsewhere to link against.
template class RaceController::RaceEntityPool<RaceEntity>;
template class RaceController::RaceEntityPool<RaceObstacle>;

// ---------------------------------------------------------------------------------------------------------------
// Creation

namespace {

// The horizontal extent of a chunk template placed at the origin: its own sprite and every sprite below it.
engine::Bounds ChunkExtent(engine::GameObject& aTemplate) {
  // The box starts as a point at the origin, so it always contains x = 0 and neither extent taken
  // from it can be negative. A template without sprites keeps zero width.
  engine::Bounds box = engine::Bounds::FromMinMax(engine::Vector3(0.0f), engine::Vector3(0.0f));
  if (auto* own = aTemplate.GetComponent<engine::SpriteRenderer>()) box.Encapsulate(own->bounds());
  for (auto* renderer : aTemplate.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    box.Encapsulate(renderer->bounds());
  }
  return box;
}

}  // namespace

// The order of the steps matters: the extents are measured before the width check, the pools exist
// before any chunk is rented, and the band edges are known before the first row is laid between
// them.
void RaceController::Awake() {
  instance = this;
  chunkLeftBounds.assign(chunks.size(), 0.0f);
  chunkRightBounds.assign(chunks.size(), 0.0f);
  chunkPools.clear();
  chunkPools.reserve(chunks.size());
  obstaclePools.clear();
  // One more than the obstacles, for the boost pool that is added last.
  obstaclePools.reserve(obstacles.size() + 1);
  spawnedChunks.clear();
  spawnedObstacles.clear();
  inputQueue.clear();

  if (player) playerCollider = player->GetComponent<engine::BoxCollider2D>();
  speed = targetSpeed;
  if (boostIcon) boostIcon->SetActive(false);
  actor = Tarnwick::StoryTime::FindOrAddActor(*this);

  for (size_t i = 0; i < chunks.size(); ++i) {
    engine::GameObject* chunk = chunks[i].Get();
    if (chunk != nullptr) {
      // Sprite bounds are in world space, so the template must stand at the origin for them to
      // read as distances from its own position.
      chunk->transform()->SetPosition(engine::Vector3(0.0f));
      const engine::Bounds box = ChunkExtent(*chunk);
      // Stored as distances to either side: a box from x = -6 to x = 8 gives 6 on the left and 8
      // on the right.
      chunkLeftBounds[i] = -box.min().x;
      chunkRightBounds[i] = box.max().x;
    }
    chunkPools.emplace_back(static_cast<int32_t>(i), chunk, kPoolSize);
  }
  // A chunk without width could never fill the band: the row would grow without end.
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (chunkLeftBounds[i] + chunkRightBounds[i] <= 0.0f) {
      engine::Log::Warning("Race chunk template " + std::to_string(i) + " has no width; the track is left empty");
      // With no templates the first row below is skipped, spawnedChunks stays empty and StepTrack
      // returns at once.
      chunks.clear();
      break;
    }
  }
  for (size_t i = 0; i < obstacles.size(); ++i) {
    obstaclePools.emplace_back(static_cast<int32_t>(i), obstacles[i].Get(), kPoolSize);
  }
  // The boost pool's index equals obstacles.size(), which is how StepSpawner tells a boost from an
  // obstacle.
  obstaclePools.emplace_back(static_cast<int32_t>(obstacles.size()), boostObject.Get(), kPoolSize);

  // The active band reaches one screen width beyond each edge of the screen.
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Vector3 left = camera->ScreenToWorldPoint(engine::Vector3(0.0f));
    const engine::Vector3 right =
        camera->ScreenToWorldPoint(engine::Vector3(static_cast<float>(engine::Screen::width()), 0.0f, 0.0f));
    // With screen edges at x = -9 and x = 9 the width is 18, so the band runs from -27 to 27.
    const float width = glm::distance(left, right);
    screenLeftBounds = left.x - width;
    screenRightBounds = right.x + width;
  }

  // The first chunks, laid from the right band edge leftwards, then put in left-to-right order.
  if (!chunks.empty()) {
    int32_t previous = engine::Random::Range(0, static_cast<int>(chunks.size()));
    RaceEntity* first = RentChunk(previous, screenRightBounds);
    // edge is the left end of the row so far. A first chunk at 27 with a left extent of 6 gives
    // 21; a next chunk with extents 6 and 8 then stands at 21 - 8 = 13, and edge becomes 7.
    float edge = screenRightBounds - chunkLeftBounds[static_cast<size_t>(first->index)];
    while (edge > screenLeftBounds) {
      previous = RandomChunkTemplate(previous);
      RentChunk(previous, edge - chunkRightBounds[static_cast<size_t>(previous)]);
      edge -= chunkRightBounds[static_cast<size_t>(previous)] + chunkLeftBounds[static_cast<size_t>(previous)];
    }
    // StepTrack reads the back of the list as the right end of the row and drops chunks from the
    // front, so the leftmost must come first.
    std::reverse(spawnedChunks.begin(), spawnedChunks.end());
  }

  currentLane = 0;
  if (player && laneCount() > 0) {
    const engine::Vector3 at = player->transform()->position();
    player->transform()->SetPosition(engine::Vector3(at.x + 2.0f, LaneY(0), at.z));
  }

  const std::string& bot = BotSelection::currentBot;
  if (bot == PlayerPrefKeys::fizzwickKey) {
    currentBotAnimator = fizzwickAnimator;
  } else if (bot == PlayerPrefKeys::dorrinKey) {
    currentBotAnimator = dorrinAnimator;
  } else if (bot == PlayerPrefKeys::tormundKey) {
    currentBotAnimator = tormundAnimator;
  } else if (bot == PlayerPrefKeys::crankelKey) {
    currentBotAnimator = crankelAnimator;
  } else if (bot == PlayerPrefKeys::nimbrelKey) {
    currentBotAnimator = nimbrelAnimator;
  } else {
    // Any other bot name ends here, so the vessik animator is the default.
    currentBotAnimator = vessikAnimator;
  }
}

void RaceController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// A template index, drawn again while it repeats aAvoid when there is a choice.
int32_t RaceController::RandomChunkTemplate(int32_t aAvoid) const {
  const int count = static_cast<int>(chunks.size());
  // With a single template the redraw below is skipped, because it could never find a different
  // one.
  int32_t chosen = engine::Random::Range(0, count);
  while (count > 1 && chosen == aAvoid) chosen = engine::Random::Range(0, count);
  return chosen;
}

// aX is where the chunk's own origin goes, not its edge, so callers add or subtract the extents
// first. The entry joins the back of spawnedChunks, which StepTrack takes as the right end.
RaceEntity* RaceController::RentChunk(int32_t aTemplate, float aX) {
  RaceEntity* chunk = chunkPools[static_cast<size_t>(aTemplate)].Rent();
  if (chunk->entityObject) chunk->entityObject->transform()->SetPosition(engine::Vector3(aX, 0.0f, 0.0f));
  spawnedChunks.push_back(chunk);
  return chunk;
}

// An index out of range or an unset lane gives 0, so callers can pass a lane without checking it.
float RaceController::LaneY(int32_t aLane) const {
  if (aLane < 0 || aLane >= laneCount() || !lanes[static_cast<size_t>(aLane)]) return 0.0f;
  return lanes[static_cast<size_t>(aLane)]->transform()->position().y;
}

float RaceController::LaneZ(int32_t aLane) const {
  if (aLane < 0 || aLane >= laneCount() || !lanes[static_cast<size_t>(aLane)]) return 0.0f;
  return lanes[static_cast<size_t>(aLane)]->transform()->position().z;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void RaceController::Update() {
  // Touches are read before StepLanes, so a swipe can start its lane change in the same frame.
  // Contacts are tested before this frame's scrolling, against the positions the last frame left.
  Decelerate();
  DetectSwipes();
  DetectStroke();
  StepLanes();
  ScanCollisions();
  StepTrack();
  if (spawningEnabled) {
    StepSpawner();
    // Sent on every frame while spawning is on, not just when the count changes; the string is the
    // bare number, such as "3".
    if (actor) actor->TriggerString(std::to_string(obstaclesCleared));
  }
  StepObstacles();
}

void RaceController::Decelerate() {
  // The loss is a share of the current speed: at speed 20 with a deceleration of 0.5 and a frame
  // of 0.02 s it is 0.2. A speed below the target is not raised here; after a crash FinishCrash
  // does that.
  if (speed > targetSpeed) speed -= speed * constantDeceleration * engine::Time::deltaTime();
}

void RaceController::DetectSwipes() {
  for (const engine::Touch& touch : engine::Input::touches()) {
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // fingerUp holds the start of the swipe and fingerDown the latest position. Both are set
        // here so that a swipe is measured from this touch and not from an earlier one.
        fingerUp = touch.position;
        fingerDown = touch.position;
        break;
      case engine::TouchPhase::Moved:
        // When this flag is off, a swipe counts while the finger is still moving; otherwise only
        // lifting it does.
        if (!detectSwipeOnlyAfterRelease) {
          fingerDown = touch.position;
          checkSwipe();
        }
        break;
      case engine::TouchPhase::Ended:
        fingerDown = touch.position;
        checkSwipe();
        break;
      default:
        break;
    }
  }
}

// Each crossing of the threshold is one swipe, measured from where the last one ended, so that a long stroke
// makes several.
void RaceController::checkSwipe() {
  // With a threshold of 50, a move from y = 100 to y = 160 travels 60 and counts as up. The start
  // then becomes 160, so the next swipe needs more than 50 again.
  const float travel = fingerDown.y - fingerUp.y;
  if (std::fabs(travel) <= SWIPE_THRESHOLD) return;
  if (travel > 0.0f) {
    OnSwipeUp();
  } else {
    OnSwipeDown();
  }
  fingerUp = fingerDown;
}

void RaceController::OnSwipeUp() {
  engine::Log::Info("Swipe UP");
  // Lane 0 is the end that Up moves towards, so nothing is queued there. StepLanes repeats the
  // test, since earlier queued changes may have moved the player by the time this one is reached.
  if (currentLane > 0) inputQueue.push_back(Direction::Up);
}

void RaceController::OnSwipeDown() {
  engine::Log::Info("Swipe Down");
  if (currentLane < laneCount() - 1) inputQueue.push_back(Direction::Down);
}

// Follows one finger from where it came down to where it is lifted. A short stroke keeps the finger's id, so a
// later touch with the same id carries on the same stroke.
void RaceController::DetectStroke() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  if (currentFingerId != -1) {
    const auto followed = std::find_if(touches.begin(), touches.end(), [this](const engine::Touch& aTouch) {
      return aTouch.fingerId == currentFingerId;
    });
    if (followed != touches.end()) {
      // Updated while the finger is present, so once it is gone from the touches this still holds
      // the last place it was seen, which serves as the release point.
      touchEndPosition = engine::Vector3(followed->position, 0.0f);
    } else if (std::fabs(touchStartPosition.y - touchEndPosition.y) > kStrokeThreshold && !isMenuActive) {
      const engine::Vector3 stroke = touchEndPosition - touchStartPosition;
      const float length = glm::length(stroke);
      const bool upwards = length > 0.00001f && stroke.y / length > 0.0f;
      inputQueue.push_back(upwards ? Direction::Up : Direction::Down);
      // Freeing the id here lets the block below pick up a new finger in the same frame.
      currentFingerId = -1;
    }
  }
  if (currentFingerId == -1 && !touches.empty()) {
    currentFingerId = touches.front().fingerId;
    touchStartPosition = engine::Vector3(touches.front().position, 0.0f);
    touchEndPosition = touchStartPosition;
  }
}

// At most one queued change per frame; one that cannot be carried out is dropped.
void RaceController::StepLanes() {
  // Returning before the queue is touched keeps the waiting changes: they are carried out once the
  // running change ends or canMove is set again.
  if (isChangingLanes || !canMove || inputQueue.empty()) return;
  const Direction next = inputQueue.front();
  inputQueue.erase(inputQueue.begin());
  if (!player) return;
  if (next == Direction::Up && currentLane > 0) {
    StartCoroutine(laneLerp(player.Get(), currentLane, currentLane - 1, laneSwitchSpeed));
  } else if (next == Direction::Down && currentLane < laneCount() - 1) {
    StartCoroutine(laneLerp(player.Get(), currentLane, currentLane + 1, laneSwitchSpeed));
  }
}

// Lane positions are read anew at every step, so a lane that moves is followed.
void RaceController::PlaceBetweenLanes(engine::GameObject& aTarget, int32_t aStartLane, int32_t aEndLane,
                                       float aFraction) const {
  // The callers' fraction can step past 1 on the last frame; without the clamp the target would
  // overshoot its lane.
  const float f = std::clamp(aFraction, 0.0f, 1.0f);
  const engine::Vector3 at = aTarget.transform()->position();
  aTarget.transform()->SetPosition(engine::Vector3(at.x, LaneY(aStartLane) + (LaneY(aEndLane) - LaneY(aStartLane)) * f,
                                                   LaneZ(aStartLane) + (LaneZ(aEndLane) - LaneZ(aStartLane)) * f));
}

engine::Routine RaceController::laneLerp(engine::GameObject* aTarget, int32_t aStartLane, int32_t aEndLane,
                                         float aSpeed) {
  // Held as a Ref and tested again after each wait, because the object may be destroyed between
  // frames.
  engine::Ref<engine::GameObject> target(aTarget);
  // Keeps StepLanes from starting a second change, which would move the same player at the same
  // time.
  isChangingLanes = true;
  float t = 0.0f;
  while (t < 1.0f) {
    t += engine::Time::deltaTime() * aSpeed;
    // The player counts as being in the new lane once past halfway, and ScanCollisions then tests
    // it against that lane's entries. From lane 0 to lane 1, a t of 0.48 still means lane 0 and
    // 0.52 means lane 1.
    if (t > 0.5f) currentLane = aEndLane;
    // Leaves the loop rather than the routine, so that isChangingLanes is still cleared below.
    if (!target) break;
    PlaceBetweenLanes(*target, aStartLane, aEndLane, t);
    co_await engine::WaitForNextFrame();
  }
  if (target) PlaceBetweenLanes(*target, aStartLane, aEndLane, 1.0f);
  isChangingLanes = false;
}

// Moves an object as laneLerp does, but leaves currentLane and isChangingLanes alone, so it can
// run beside the player's own lane change.
engine::Routine RaceController::ObstacleLaneLerp(engine::GameObject* aTarget, int32_t aStartLane, int32_t aEndLane,
                                                 float aSpeed) {
  engine::Ref<engine::GameObject> target(aTarget);
  float t = 0.0f;
  while (t < 1.0f && target) {
    t += engine::Time::deltaTime() * aSpeed;
    PlaceBetweenLanes(*target, aStartLane, aEndLane, t);
    co_await engine::WaitForNextFrame();
  }
  if (target) PlaceBetweenLanes(*target, aStartLane, aEndLane, 1.0f);
}

engine::Routine RaceController::EnableSpawning(float aTime) {
  co_await engine::WaitForSeconds(aTime);
  spawningEnabled = true;
}

// The next entry ahead of the player in its lane decides: one contact counts once, until the player leaves it.
void RaceController::ScanCollisions() {
  if (!player) return;
  const float playerX = player->transform()->position().x;
  RaceObstacle* target = nullptr;
  float targetX = 0.0f;
  for (RaceObstacle* entry : spawnedObstacles) {
    if (entry->lane != currentLane || !entry->entityObject) continue;
    const float x = entry->entityObject->transform()->position().x;
    // Only entries strictly ahead are considered, and the smallest x among them wins. With the
    // player at 2 and entries at 1, 5 and 9, the one at 5 is chosen.
    if (x > playerX && (target == nullptr || x < targetX)) {
      target = entry;
      targetX = x;
    }
  }
  if (target == nullptr) return;
  auto* collider = target->entityObject->GetComponent<engine::BoxCollider2D>();
  const bool overlap = collider != nullptr && playerCollider && playerCollider->bounds().Intersects(collider->bounds());
  if (!overlap) {
    // Forgetting the collider once contact ends lets the same object count again when it comes
    // round from the pool.
    previouslyHitCollider = nullptr;
    return;
  }
  if (previouslyHitCollider.Get() == collider) return;
  switch (target->type) {
    case RaceObstacle::EntityType::Boost:
      // Takes the entry out of spawnedObstacles, so it must run after the loop over that list has
      // ended.
      Pickup(*target);
      break;
    case RaceObstacle::EntityType::Obstacle:
      Crash(*target);
      break;
    case RaceObstacle::EntityType::Scenery:
      break;
  }
  previouslyHitCollider = collider;
}

void RaceController::StepTrack() {
  if (spawnedChunks.empty()) return;
  const float step = speed * engine::Time::deltaTime();
  for (RaceEntity* chunk : spawnedChunks) {
    if (chunk->entityObject)
      chunk->entityObject->transform()->Translate(engine::Vector3(-step, 0.0f, 0.0f), engine::Space::World);
  }
  auto xOf = [](const RaceEntity* aChunk) {
    return aChunk->entityObject ? aChunk->entityObject->transform()->position().x : 0.0f;
  };
  // The right end of the row: a last chunk at x = 20 with a right extent of 8 ends at 28, so with
  // a band edge of 27 nothing is added until the row has scrolled more than 1 further.
  float edge = xOf(spawnedChunks.back()) + chunkRightBounds[static_cast<size_t>(spawnedChunks.back()->index)];
  // Each pass must move edge to the right for this to end; the width check in Awake guarantees
  // that.
  while (edge < screenRightBounds) {
    const int32_t chosen = RandomChunkTemplate(spawnedChunks.back()->index);
    RentChunk(chosen, edge + chunkLeftBounds[static_cast<size_t>(chosen)]);
    edge += chunkLeftBounds[static_cast<size_t>(chosen)] + chunkRightBounds[static_cast<size_t>(chosen)];
  }
  // A chunk is returned only when its right end has left the band, not when its origin has.
  while (!spawnedChunks.empty() &&
         xOf(spawnedChunks.front()) + chunkRightBounds[static_cast<size_t>(spawnedChunks.front()->index)] <
             screenLeftBounds) {
    RaceEntity* gone = spawnedChunks.front();
    chunkPools[static_cast<size_t>(gone->index)].Return(gone);
    spawnedChunks.erase(spawnedChunks.begin());
  }
}

void RaceController::StepSpawner() {
  // Counts distance and not time, so entries keep about the same spacing on the track whatever the
  // speed.
  currentSpawnDistance += speed * engine::Time::deltaTime();
  if (currentSpawnDistance < spawnDistance) return;
  const int boostPool = static_cast<int>(obstacles.size());
  // The upper end is included: with three obstacles r runs from 0 to 3, and 3 picks the boost
  // pool.
  const int r = engine::Random::RangeInclusive(0, boostPool);
  RaceObstacle* entry = obstaclePools[static_cast<size_t>(r)].Rent();
  entry->type = r == boostPool ? RaceObstacle::EntityType::Boost : RaceObstacle::EntityType::Obstacle;
  const int32_t lane = laneCount() > 0 ? engine::Random::Range(0, laneCount()) : 0;
  if (entry->entityObject) {
    entry->entityObject->transform()->SetPosition(engine::Vector3(screenRightBounds, LaneY(lane), 0.0f));
  }
  entry->lane = lane;
  spawnedObstacles.push_back(entry);
  // Any distance beyond spawnDistance is dropped, not carried over to the next entry.
  currentSpawnDistance = 0.0f;
}

// Everything scrolls; the oldest entry leaves once past the left band edge, at most one per frame.
void RaceController::StepObstacles() {
  if (spawnedObstacles.empty()) return;
  const float step = speed * engine::Time::deltaTime();
  for (RaceObstacle* entry : spawnedObstacles) {
    if (entry->entityObject)
      entry->entityObject->transform()->Translate(engine::Vector3(-step, 0.0f, 0.0f), engine::Space::World);
  }
  RaceObstacle* first = spawnedObstacles.front();
  // An entry without an object has no position to wait for and leaves at once.
  if (first->entityObject && first->entityObject->transform()->position().x > screenLeftBounds) return;
  // A crash may have hidden the object; it is shown again so that the next Rent gets a visible
  // one.
  if (first->entityObject) first->entityObject->SetActive(true);
  obstaclePools[static_cast<size_t>(first->index)].Return(first);
  spawnedObstacles.erase(spawnedObstacles.begin());
  // The type must be read before the erase below, which destroys the entry when it is a custom
  // one. Boosts and scenery add nothing to the count.
  if (first->type == RaceObstacle::EntityType::Obstacle) ++obstaclesCleared;
  std::erase_if(customEntities_,
                [first](const std::unique_ptr<RaceObstacle>& aOwned) { return aOwned.get() == first; });
}

void RaceController::AddCustomEntity(engine::GameObject* aSceneObject, bool aIsObstacle, int32_t aLane) {
  if (aSceneObject == nullptr) return;
  auto entry = std::make_unique<RaceObstacle>();
  // StepObstacles uses the index to choose a pool even for custom entries. Pool 0 always exists,
  // because the boost pool is added even when there are no obstacles, and its Return ignores this
  // entry.
  entry->index = 0;
  entry->entityObject = aSceneObject;
  entry->type = aIsObstacle ? RaceObstacle::EntityType::Obstacle : RaceObstacle::EntityType::Scenery;
  aSceneObject->transform()->SetPosition(engine::Vector3(screenRightBounds, LaneY(aLane), 0.0f));
  entry->lane = aLane;
  spawnedObstacles.push_back(entry.get());
  // Moving the unique_ptr does not move the entry, so the pointer just put in spawnedObstacles
  // stays valid until StepObstacles erases its owner.
  customEntities_.push_back(std::move(entry));
}

void RaceController::DrawInputQueue() {
  if (!DEBUGTEXT) return;
  std::string text;
  for (Direction direction : inputQueue) {
    switch (direction) {
      case Direction::Up:
        text += "Moving Up.";
        break;
      case Direction::Down:
        text += "Moving Down.";
        break;
      default:
        text += "UNKOWN DIRECTION";
        break;
    }
    text += "\n";
  }
  DEBUGTEXT->text = text;
}

// ---------------------------------------------------------------------------------------------------------------
// Speed, crashes, boosts and the finish

void RaceController::StartSpeedLerp(float aEndValue, float aSpeed, FinishedAction aFinishedAction) {
  // Two ramps would overwrite each other's speed, so the old one is stopped first. Its finished
  // action is then not run: a crash during a boost's ramp means StartBoostTimer is not called.
  if (speedLerpRoutine) StopCoroutine(speedLerpRoutine);
  speedLerpRoutine = StartCoroutine(SpeedLerp(speed, aEndValue, aSpeed, aFinishedAction));
}

engine::Routine RaceController::SpeedLerp(float aStartValue, float aEndValue, float aSpeed,
                                          FinishedAction aFinishedAction) {
  float t = 0.0f;
  while (t < 1.0f) {
    t += engine::Time::deltaTime() * aSpeed;
    // aSpeed is the share of the ramp done per second, so 2 takes half a second. From 10 to 4, a t
    // of 0.5 gives 7. The value is worked out from the start each time, so what Decelerate takes
    // off during a ramp is overwritten.
    speed = aStartValue + std::clamp(t, 0.0f, 1.0f) * (aEndValue - aStartValue);
    co_await engine::WaitForNextFrame();
  }
  speed = aEndValue;
  if (aFinishedAction != nullptr) (this->*aFinishedAction)();
}

// The second half of a crash: CrashInto ramps down to crashSpeed, and this then ramps back up to
// the running speed.
void RaceController::FinishCrash() { StartSpeedLerp(targetSpeed, crashAccelerateSpeed, nullptr); }

void RaceController::PlaySfx(const std::shared_ptr<engine::AudioClip>& aClip, const char* aChannel) {
  if (!aClip) return;
  if (auto* sound = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()) {
    sound->PlaySound(aClip, aChannel, false, 1.0f, true);
  }
}

void RaceController::CollectBoost() {
  // The ready signs are shown once per boost. A further pickup before the boost is spent only sets
  // canBoost again and plays the sound; Boost and NewBoost reset the flag.
  if (!boostOnce) {
    if (boostButton) {
      if (auto* animator = boostButton->GetComponent<engine::Animator>()) animator->SetBool("Ready", true);
    }
    if (currentBotAnimator) currentBotAnimator->SetTrigger("PoweredUp");
    boostOnce = true;
  }
  engine::Log::Info("Boost ready");
  canBoost = true;
  PlaySfx(voltrixCollected, "sfx");
}

void RaceController::Pickup(RaceObstacle& aEntry) {
  CollectBoost();
  // Off the list before it goes back to the pool; left on it, the parked object would go on
  // scrolling and could be tested for contact.
  std::erase(spawnedObstacles, &aEntry);
  obstaclePools[static_cast<size_t>(aEntry.index)].Return(&aEntry);
}

// Takes a bare object with no entry behind it, so it is hidden instead of being returned to a
// pool.
void RaceController::BoostCollision(engine::GameObject* aCurrentBoost) {
  CollectBoost();
  if (aCurrentBoost != nullptr) aCurrentBoost->SetActive(false);
}

void RaceController::CrashInto(engine::GameObject* aObstacle) {
  StartSpeedLerp(crashSpeed, crashDecelerateSpeed, &RaceController::FinishCrash);
  // A spawned obstacle still adds one when it leaves the band, so a hit one comes to nothing in
  // the end: a count of 3 drops to 2 here and is 3 again later.
  --obstaclesCleared;
  if (dustEffect && aObstacle != nullptr) {
    // The position is copied before the obstacle is hidden, so the dust appears where it stood.
    dustEffect->transform()->SetPosition(aObstacle->transform()->position());
    aObstacle->SetActive(false);
    dustEffect->SetActive(true);
  }
  engine::Log::Info("Hit a obstacle");
  PlaySfx(hitObstacle, "sfx");
  if (currentBotAnimator) currentBotAnimator->SetTrigger("Hit");
  PlayBotHurtSFX();
}

void RaceController::Crash(RaceObstacle& aEntry) {
  // A boost timer left running would start its own ramp to targetSpeed later and cut the crash
  // ramp short.
  if (boostRoutine) StopCoroutine(boostRoutine);
  CrashInto(aEntry.entityObject.Get());
}

void RaceController::ObstacleCollision(engine::GameObject* aCurrentObstacle) { CrashInto(aCurrentObstacle); }

void RaceController::PlayBotHurtSFX() {
  const std::string& bot = BotSelection::currentBot;
  const std::vector<std::shared_ptr<engine::AudioClip>>* clips = &vessikHurtSFX;
  if (bot == "Crankel") {
    clips = &crankelHurtSFX;
  } else if (bot == "Tormund") {
    clips = &tormundHurtSFX;
  } else if (bot == "Dorrin") {
    clips = &dorrinHurtSFX;
  } else if (bot == "Fizzwick") {
    clips = &fizzwickHurtSFX;
  } else if (bot == "Nimbrel") {
    clips = &nimbrelHurtSFX;
  }
  // Only the first clip of the list is played; an empty list means no hurt sound.
  if (!clips->empty()) PlaySfx(clips->front(), "sfx2");
}

void RaceController::Boost() {
  if (!canBoost) return;
  if (boostButton) {
    if (auto* animator = boostButton->GetComponent<engine::Animator>()) animator->SetBool("Selected", true);
  }
  if (currentBotAnimator) currentBotAnimator->SetBool("Boost", true);
  if (boostIcon) boostIcon->SetActive(false);
  PlaySfx(boostSFX, "sfx");
  // A boost has three stages: this ramp up to boostSpeed, the wait that StartBoostTimer begins
  // once the ramp is done, and the ramp down to targetSpeed from BoostTimer.
  StartSpeedLerp(boostSpeed, boostAccelerateSpeed, &RaceController::StartBoostTimer);
  canBoost = false;
  boostOnce = false;
}

void RaceController::NewBoost() {
  if (!canBoost) return;
  if (boostButton) {
    if (auto* animator = boostButton->GetComponent<engine::Animator>()) animator->SetBool("Selected", true);
  }
  if (currentBotAnimator) currentBotAnimator->SetTrigger("Boost");
  if (boostIcon) boostIcon->SetActive(false);
  PlaySfx(boostSFX, "sfx");
  // Adds to the current speed up to a cap: with a boost of 15, a speed of 10 and a maximum of 20
  // the goal is 20, not 25. No timer follows, so Decelerate alone brings the speed back down.
  StartSpeedLerp(std::min(boostSpeed + speed, maxBoostSpeed), boostAccelerateSpeed, nullptr);
  canBoost = false;
  boostOnce = false;
}

// The ten seconds count from the end of the ramp up. The handle is kept so that Crash can stop the
// wait.
void RaceController::StartBoostTimer() { boostRoutine = StartCoroutine(BoostTimer(10.0f)); }

engine::Routine RaceController::BoostTimer(float aTime) {
  co_await engine::WaitForSeconds(aTime);
  StartSpeedLerp(targetSpeed, boostDecelerateSpeed, nullptr);
}

void RaceController::RaceComplete() {
  raceComplete = true;
  if (boostButton) {
    if (auto* animator = boostButton->GetComponent<engine::Animator>()) animator->SetBool("Selected", true);
  }
  StartCoroutine(RaceCompleteSegment());
}

engine::Routine RaceController::RaceCompleteSegment() {
  co_await engine::WaitForSeconds(1.5f);
  if (currentBotAnimator) currentBotAnimator->SetTrigger("Boost");
  PlaySfx(boostSFX, "sfx");
  if (player) StartCoroutine(RaceCompleteLerp(player.Get(), raceWinSpeed));
}

engine::Routine RaceController::RaceCompleteLerp(engine::GameObject* aTarget, float aSpeed) {
  engine::Ref<engine::GameObject> target(aTarget);
  float t = 0.0f;
  while (t < 1.0f && target) {
    t += engine::Time::deltaTime() * aSpeed;
    const engine::Vector3 at = target->transform()->position();
    // Each step starts from the current x, so it covers a share of what is left and that share
    // grows. From x = 0, a t of 0.1 gives 1, and a t of 0.2 then gives 1 + 9 * 0.2 = 2.8.
    target->transform()->SetPosition(engine::Vector3(at.x + (10.0f - at.x) * std::clamp(t, 0.0f, 1.0f), at.y, at.z));
    co_await engine::WaitForNextFrame();
  }
  if (target) {
    // The height and depth are read from the player after the last wait, so a lane change made
    // during the move is kept.
    const engine::Vector3 at = player ? player->transform()->position() : target->transform()->position();
    target->transform()->SetPosition(engine::Vector3(10.0f, at.y, at.z));
  }
}
