/*
 * Turns a press into at most one catch. Update drops presses the game state forbids, casts a ray
 * from the main camera and passes the first locked-on enemy it meets to Grab. Grab then sets off
 * the whole reaction: arms, music, enemy state, draw order, shake meter, view and tap controller.
 * The grabbed state it sets is the same one Update tests, so later presses do nothing until that
 * state changes.
 */
#include "game/catchgame/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/ShakeHandler.h"
#include "game/catchgame/TrackingController.h"

ENGINE_DEFINE_TYPE(PlayerInput, "PlayerInput", engine::Behaviour)

void PlayerInput::Describe(engine::TypeBuilder<PlayerInput>& t) {
  t.Field("musPlayer", &PlayerInput::musPlayer);
  t.Field("fancyMusic", &PlayerInput::fancyMusic);
  t.Field("botArms", &PlayerInput::botArms);
  t.Field("enemyRenderer", &PlayerInput::enemyRenderer);
  t.Field("buttonClicked", &PlayerInput::buttonClicked);
}

void PlayerInput::Update() {
  // A remote's select press (Return on a keyboard) has no pointer: it aims at the middle of the screen, where the
  // centre zone is.
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  if (!pressed && !engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14)) return;
  engine::Log::Info("firing ray");
  const CatchZorbitController* game = CatchZorbitController::instance.Get();
  // The null test has to come before IntroComplete, which is called through the pointer.
  if (buttonClicked || game == nullptr || !game->IntroComplete() || CurrentEnemyState() == EnemyStates::grabbed) {
    return;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 middle(0.5f * static_cast<float>(camera->pixelWidth()),
                               0.5f * static_cast<float>(camera->pixelHeight()), 0.0f);
  // All hits are collected, not just the nearest, so another collider in front of the enemy does
  // not block the catch.
  const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
      camera->ScreenPointToRay(pressed ? engine::Input::mousePosition() : middle), kRayLength);
  for (const engine::RaycastHit& hit : hits) {
    EnemyScript* enemy = hit.collider->GetComponent<EnemyScript>();
    if (enemy == nullptr) {
      engine::Log::Info("We caught something that was NOT the enemy!");
    } else if (enemy->IsLockedOn()) {
      // One press catches him once, however many of his colliders the ray passes through.
      Grab(*enemy);
      return;
    }
  }
}

void PlayerInput::Grab(EnemyScript& aEnemy) {
  if (botArms) botArms->SetTrigger("Grab");
  SwitchCatchMusic(musPlayer.Get(), fancyMusic, false);
  // From here SteeringAllowed returns false and drag steering pauses, so the LookAt below is not
  // turned away again by a drag.
  aEnemy.SetCurrentState(EnemyStates::grabbed);
  if (enemyRenderer) enemyRenderer->sortingOrder = 4;
  if (ShakeHandler::instance) ShakeHandler::instance->Open();
  if (TrackingController::instance) TrackingController::instance->transform()->LookAt(*aEnemy.transform());
  if (const CatchZorbitController* game = CatchZorbitController::instance.Get(); game && game->onTapController) {
    game->onTapController->Trigger(CatchZorbitController::onTapString);
  }
}
