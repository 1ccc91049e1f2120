/*
 * Moves one track object left at the race's current speed and turns the player's touch into a call
 * on the race controller or the gauge. The collision and trigger callbacks both end in OnContact,
 * which picks the effect from obstacleType. Deactivating the object is what hands it back, since
 * the spawn manager takes inactive objects as free.
 */
#include "game/race/RaceObstacleScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "game/minigames/FillGaugeController.h"
#include "game/race/RaceController.h"
#include "game/race/RaceSpawnManager.h"

ENGINE_DEFINE_TYPE(RaceObstacleScript, "RaceObstacleScript", engine::Behaviour)

void RaceObstacleScript::Describe(engine::TypeBuilder<RaceObstacleScript>& t) {
  t.Field("obstacleType", &RaceObstacleScript::obstacleType);
  t.Field("speed", &RaceObstacleScript::speed);
}

// Gives 0 when there is no manager or it has no controller, so the object then stands still.
float RaceObstacleScript::RaceSpeed() {
  const RaceSpawnManager* manager = RaceSpawnManager::instance;
  return manager != nullptr && manager->raceController ? manager->raceController->speed : 0.0f;
}

void RaceObstacleScript::OnEnable() { speed = RaceSpeed(); }

void RaceObstacleScript::Update() {
  speed = RaceSpeed();
  // World space keeps the motion on the scene's x axis even for a rotated object; speed 6 over a
  // 0.02 s frame moves it 0.12.
  transform()->Translate(engine::Vector3(-speed * engine::Time::deltaTime(), 0.0f, 0.0f), engine::Space::World);
  if (transform()->position().x <= kLeaveX) gameObject()->SetActive(false);
}

void RaceObstacleScript::OnCollisionEnter2D(const engine::Collision2D& aCollision) { OnContact(aCollision.gameObject); }

void RaceObstacleScript::OnTriggerEnter2D(engine::Collider2D* aOther) {
  OnContact(aOther != nullptr ? aOther->gameObject() : nullptr);
}

void RaceObstacleScript::OnContact(engine::GameObject* aOther) {
  engine::Log::Info("we hit something");
  if (aOther == nullptr || !aOther->CompareTag("Player")) return;
  const RaceSpawnManager* manager = RaceSpawnManager::instance;
  // The controller's own instance serves only when no manager exists; a manager without a
  // controller gives null and the touch is ignored.
  RaceController* race = manager != nullptr ? manager->raceController.Get() : RaceController::instance;
  if (race == nullptr) return;
  switch (obstacleType) {
    case ObstacleType::obstacle:
      race->ObstacleCollision(gameObject());
      break;
    case ObstacleType::boost:
      race->BoostCollision(gameObject());
      break;
    case ObstacleType::autoBoost:
      race->canBoost = true;
      race->NewBoost();
      gameObject()->SetActive(false);
      break;
    case ObstacleType::fillGauge:
      if (FillGaugeController::instance) FillGaugeController::instance->IncrementPickup();
      gameObject()->SetActive(false);
      break;
  }
}
