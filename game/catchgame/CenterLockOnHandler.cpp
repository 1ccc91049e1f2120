/*
 * Turns trigger contact into the enemy's isLockedOn flag, set again on each stay callback and
 * cleared on exit; other colliders are told apart by having no EnemyScript on their object.
 */
#include "game/catchgame/CenterLockOnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "game/catchgame/EnemyScript.h"

ENGINE_DEFINE_TYPE(CenterLockOnHandler, "CenterLockOnHandler", engine::Behaviour)

void CenterLockOnHandler::OnTriggerStay(engine::Collider* aOther) {
  if (auto* enemy = aOther->GetComponent<EnemyScript>()) {
    enemy->SetIsLockedOn(true);
  } else {
    engine::Log::Info("We have collided with something that was not the enemy :(");
  }
}

void CenterLockOnHandler::OnTriggerExit(engine::Collider* aOther) {
  if (auto* enemy = aOther->GetComponent<EnemyScript>()) enemy->SetIsLockedOn(false);
}
