/*
 * Enters the catch game's components and its two enums into the type registry from a single
 * function. A component is registered by calling its StaticType; the returned value is dropped
 * because only the call's effect is wanted. The enums have no such call and are entered by hand,
 * so a new component or enum value needs its own entry here.
 */
#include "game/catchgame/CatchGameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/catchgame/ArmSelection.h"
#include "game/catchgame/ArrowIndicator.h"
#include "game/catchgame/BezierCurve.h"
#include "game/catchgame/BezierPoint.h"
#include "game/catchgame/ButtonRotation.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/CatchZorbitEvents.h"
#include "game/catchgame/CenterLockOnHandler.h"
#include "game/catchgame/EnemyMovement.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/GyroHandler.h"
#include "game/catchgame/PlayerInput.h"
#include "game/catchgame/SceneControllerCatchZorbit.h"
#include "game/catchgame/Shake.h"
#include "game/catchgame/ShakeHandler.h"
#include "game/catchgame/TrackingController.h"

void RegisterCatchGameTypes() {
  (void)Shake::StaticType();
  (void)BezierPoint::StaticType();
  (void)BezierPointAccessor::StaticType();
  (void)BezierCurve::StaticType();

  // Zorbit's movement and catch state, the shared view, the catch and its story events.
  engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  // These names and numbers repeat the enum declarations and must change together with them. Both
  // enums are entered before EnemyScript and EnemyMovement, whose described fields currentState
  // and currentMovement have these types.
  registry.RegisterEnum<EnemyStates>("EnemyStates", {{"intro", 0}, {"hiding", 1}, {"grabbed", 2}});
  registry.RegisterEnum<EnemyMovementState>("EnemyMovementState", {{"goRight", 0}, {"goLeft", 1}, {"random", 2}});
  (void)EnemyScript::StaticType();
  (void)EnemyMovement::StaticType();
  (void)TrackingController::StaticType();
  (void)CatchZorbitController::StaticType();
  (void)PlayerInput::StaticType();
  (void)ShakeHandler::StaticType();
  (void)CenterLockOnHandler::StaticType();
  (void)ArmSelection::StaticType();
  (void)SceneControllerCatchZorbit::StaticType();
  (void)CatchZorbitEnemyToggle::StaticType();
  (void)CatchZorbitIntroToggle::StaticType();
  (void)PlayIntroGyroControls::StaticType();

  // The view steering.
  (void)GyroHandler::StaticType();
  (void)ButtonRotation::StaticType();
  (void)ArrowIndicator::StaticType();
}
