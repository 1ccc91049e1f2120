/*
 * Moves the runaway each frame, detects the catch, and runs its dodges and its exit. Update drives
 * the motion while isMoving is set; ZorbitEndBoost clears that flag and hands the object to
 * coroutines. Story events reach the component through the static instance or a scene reference.
 */
#include "game/race/RaceZorbitController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/race/RaceController.h"

ENGINE_DEFINE_TYPE(RaceZorbitController, "RaceZorbitController", engine::Behaviour)

RaceZorbitController* RaceZorbitController::instance = nullptr;

void RaceZorbitController::Describe(engine::TypeBuilder<RaceZorbitController>& t) {
  t.Field("raceController", &RaceZorbitController::raceController);
  t.Field("difficultyModifier", &RaceZorbitController::difficultyModifier);
  t.Field("distanceModifier", &RaceZorbitController::distanceModifier);
  t.Field("timeDivider", &RaceZorbitController::timeDivider);
  t.Field("distanceToCatchZorbit", &RaceZorbitController::distanceToCatchZorbit);
  t.Field("zorbit", &RaceZorbitController::zorbit);
  t.Field("player", &RaceZorbitController::player);
  t.Field("currentlane", &RaceZorbitController::currentlane);
}

void RaceZorbitController::Awake() { instance = this; }

void RaceZorbitController::OnDestroy() {
  // A later Awake may have replaced the instance; destroying the older object must not clear the
  // newer one.
  if (instance == this) instance = nullptr;
}

void RaceZorbitController::Update() {
  const float dt = engine::Time::deltaTime();
  // Without a divider the runaway never tires (a zero would make the modifier infinite).
  if (timeDivider > 0.0f) difficultyModifier -= dt / timeDivider;
  if (!player || !raceController) return;
  const float distance = glm::distance(transform()->position(), player->transform()->position());
  // Tested before isMoving, so a catch still registers after the end boost has begun.
  if (distance <= distanceToCatchZorbit) zorbitCaught = true;
  if (!isMoving) return;
  // The fallback of 1 avoids dividing by zero while the race stands still.
  const float ratio = raceController->speed > 0.0f ? raceController->targetSpeed / raceController->speed : 1.0f;
  if (distance >= distanceToCatchZorbit) {
    // With ratio 1, distanceModifier 2, distance 10 and difficultyModifier 0 the rate is 1 + 2 - 1
    // + 0 - 1 = 1 unit per second. A larger distance lowers it, so the runaway does not draw away
    // without limit.
    const float step = dt * (ratio + distanceModifier - distance / 10.0f + difficultyModifier - 1.0f);
    transform()->Translate(engine::Vector3(step, 0.0f, 0.0f), engine::Space::World);
  }
  if (zorbit) zorbit->transform()->Rotate(engine::Vector3(0.0f, 0.0f, -360.0f / ratio * dt));
}

void RaceZorbitController::OnCollisionEnter2D(const engine::Collision2D& /*aCollision*/) { SwitchLanes(currentlane); }

void RaceZorbitController::OnTriggerEnter2D(engine::Collider2D* /*aOther*/) { SwitchLanes(currentlane); }

void RaceZorbitController::SwitchLanes(Lanes aLane) {
  currentlane = aLane == Lanes::top ? Lanes::bottom : Lanes::top;
  if (!raceController) return;
  // Lanes count from 1 and the lerp takes indices from 0: top to bottom passes 0 and 1.
  StartCoroutine(raceController->ObstacleLaneLerp(gameObject(), static_cast<int32_t>(aLane) - 1,
                                                  static_cast<int32_t>(currentlane) - 1, kDodgeSpeed));
}

void RaceZorbitController::ZorbitEndBoost() {
  // Stops Update from translating the object while RaceCompleteLerp moves it.
  isMoving = false;
  if (raceController) StartCoroutine(raceController->RaceCompleteLerp(gameObject(), raceController->raceWinSpeed));
  StartCoroutine(ZorbitBeGone());
}

engine::Routine RaceZorbitController::ZorbitBeGone() {
  co_await engine::WaitForSeconds(kGoneAfter);
  gameObject()->SetActive(false);
}
