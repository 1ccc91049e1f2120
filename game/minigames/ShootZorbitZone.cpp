/*
 * Turns a press on the zone or the remote's button into a shot: one of three effects is moved to
 * the pointer and the dialog is told. Both inputs meet in Shoot, which waitToShoot keeps shut
 * until ShotCooldown has run.
 */
#include "game/minigames/ShootZorbitZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

ENGINE_DEFINE_TYPE(ShootZorbitZone, "ShootZorbitZone", engine::Behaviour)

void ShootZorbitZone::Describe(engine::TypeBuilder<ShootZorbitZone>& t) {
  t.Field("energy", &ShootZorbitZone::energy);
  t.Field("rEnergy", &ShootZorbitZone::rEnergy);
  t.Field("water", &ShootZorbitZone::water);
  t.Field("shotCool", &ShootZorbitZone::shotCool);
  t.Field("prevRand", &ShootZorbitZone::prevRand);
  t.Field("waitToShoot", &ShootZorbitZone::waitToShoot);
  t.Field("dialogController", &ShootZorbitZone::dialogController);
}

void ShootZorbitZone::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14)) {
    engine::Log::Info("Shot!");
    Shoot();
  }
}

void ShootZorbitZone::OnMouseDown() {
  engine::Log::Info("Shot!");
  Shoot();
}

void ShootZorbitZone::Shoot() {
  // Presses during the cooldown are dropped, not saved up.
  if (waitToShoot) return;
  // Drawn again until it differs from the last effect, so after a 1 only 0 or 2 can follow.
  int effect = engine::Random::RangeInclusive(0, 2);
  while (effect == prevRand) effect = engine::Random::RangeInclusive(0, 2);
  prevRand = effect;
  const engine::Ref<engine::GameObject>& shot = effect == 0 ? energy : (effect == 1 ? rEnergy : water);
  engine::Camera* camera = engine::Camera::main();
  if (shot && camera != nullptr) {
    engine::Vector3 at = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    // The converted point's depth depends on the camera, so the shot is put on the plane z = 0.
    at.z = 0.0f;
    shot->transform()->SetPosition(at);
    if (shot->transform()->childCount() > 0) shot->transform()->GetChild(0)->gameObject()->SetActive(true);
  }
  // This stands outside the check above, so the dialog and the cooldown follow even when no effect
  // could be placed.
  if (dialogController) dialogController->Trigger(kShotString);
  waitToShoot = true;
  StartCoroutine(ShotCooldown());
}

engine::Routine ShootZorbitZone::ShotCooldown() {
  co_await engine::WaitForSeconds(shotCool);
  waitToShoot = false;
}
