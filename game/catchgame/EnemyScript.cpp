/*
 * Keeps the null check in one place: without a robot, callers see intro, which is neither hiding
 * nor grabbed.
 */
#include "game/catchgame/EnemyScript.h"

ENGINE_DEFINE_TYPE(EnemyScript, "EnemyScript", engine::Behaviour)

void EnemyScript::Describe(engine::TypeBuilder<EnemyScript>& t) {
  t.Field("currentState", &EnemyScript::currentState);
  t.Field("isLockedOn", &EnemyScript::isLockedOn);
}

EnemyStates CurrentEnemyState() {
  return EnemyScript::instance ? EnemyScript::instance->currentState : EnemyStates::intro;
}
