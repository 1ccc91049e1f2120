/*
 * Switches the shooting game's segments on and off. The classes hold no references to one another:
 * each works on the objects set in its own fields and skips those that are unset.
 * ShootZorbitController stands apart, as it only counts time and logs.
 */
#include "game/minigames/ShootZorbitSegments.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

ENGINE_DEFINE_TYPE(SZorbit, "SZorbit", engine::Behaviour)
ENGINE_DEFINE_TYPE(ShootZorbitEnd, "ShootZorbitEnd", engine::Behaviour)
ENGINE_DEFINE_TYPE(VessikShoot, "VessikShoot", engine::Behaviour)
ENGINE_DEFINE_TYPE(ShootZorbitController, "ShootZorbitController", engine::Behaviour)

void SZorbit::Describe(engine::TypeBuilder<SZorbit>& t) {
  t.Field("shootZorbitZone", &SZorbit::shootZorbitZone);
  t.Field("finishZorbitSeg", &SZorbit::finishZorbitSeg);
  t.Operation("ActivateFinalSegment", &SZorbit::ActivateFinalSegment);
}

// Returns to the caller at once; the wait happens in the coroutine.
void SZorbit::ActivateFinalSegment() { StartCoroutine(FinalSegment()); }

engine::Routine SZorbit::FinalSegment() {
  if (shootZorbitZone) shootZorbitZone->SetActive(false);
  co_await engine::WaitForSeconds(1.0f);
  if (finishZorbitSeg) finishZorbitSeg->SetActive(true);
}

void ShootZorbitEnd::Describe(engine::TypeBuilder<ShootZorbitEnd>& t) {
  t.Field("vessikCutIn", &ShootZorbitEnd::vessikCutIn);
}

void ShootZorbitEnd::Update() {
  // The remote goes through OnMouseDown too, so both inputs bring in the cut-in the same way.
  if (engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14)) OnMouseDown();
}

void ShootZorbitEnd::OnMouseDown() {
  if (vessikCutIn) vessikCutIn->SetActive(true);
}

void VessikShoot::Describe(engine::TypeBuilder<VessikShoot>& t) {
  t.Field("finishSegment", &VessikShoot::finishSegment);
  t.Field("endSegment", &VessikShoot::endSegment);
  t.Operation("EndShot", &VessikShoot::EndShot);
}

void VessikShoot::EndShot() {
  // The two are checked separately, so the end is shown even if finishSegment is unset.
  if (finishSegment) finishSegment->SetActive(false);
  if (endSegment) endSegment->SetActive(true);
}

void ShootZorbitController::Describe(engine::TypeBuilder<ShootZorbitController>& t) {
  t.Field("rollTimeLimit", &ShootZorbitController::rollTimeLimit);
  t.Field("timeCounter", &ShootZorbitController::timeCounter);
}

void ShootZorbitController::Update() {
  // The time is added before the test, so the frame that reaches the limit already logs.
  timeCounter += engine::Time::deltaTime();
  if (timeCounter >= rollTimeLimit) engine::Log::Info("Jump Zorbit jump");
}
