/*
 * Carries a canister from its random flight to its removal, with tapOK deciding whether a press
 * counts. A pointer press and the remote both end in Shoot, while an unshot flight ends in
 * KillCanister; the two then share Hide, a report to GasController and the delayed Removal. Hide
 * comes before the report and the wait, so a canister that has ended takes no second shot.
 */
#include "game/minigames/Canister.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/GasController.h"

ENGINE_DEFINE_TYPE(Canister, "Canister", engine::Behaviour)

void Canister::Describe(engine::TypeBuilder<Canister>& t) {
  t.Field("target", &Canister::target);
  t.Field("shotSFX", &Canister::shotSFX);
  t.Field("missSFX", &Canister::missSFX);
  t.Field("missSFX2", &Canister::missSFX2);
  t.Field("tapOK", &Canister::tapOK);
  t.Field("waitingToDie", &Canister::waitingToDie);
  t.Operation("RemoteClickDown", &Canister::RemoteClickDown);
  t.Operation("TapOK", &Canister::TapOK);
  t.Operation("TapNotOK", &Canister::TapNotOK);
  t.Operation("ReleaseGas", &Canister::ReleaseGas);
  t.Operation("KillCanister", &Canister::KillCanister);
}

void Canister::Start() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    // The inclusive bound 4 is the last index of the five names in kDirections, so a sixth flight
    // needs this bound raised as well.
    animator->SetTrigger(kDirections[engine::Random::RangeInclusive(0, 4)]);
    animator->speed = 1.0f;
  }
}

void Canister::OnMouseDown() {
  if (tapOK) Shoot();
}

void Canister::RemoteClickDown() {
  if (!tapOK) {
    engine::Log::Info("target not ready!");
    return;
  }
  waitingToDie = true;
  Shoot();
}

void Canister::TapOK() {
  engine::Log::Info("Enabled tap!");
  tapOK = true;
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
  if (target) target->SetActive(true);
}

void Canister::ReleaseGas() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr) return;
  if (missSFX) source->PlayOneShot(missSFX);
  if (missSFX2) source->PlayOneShot(missSFX2);
}

void Canister::KillCanister() {
  Hide();
  if (GasController* game = GasController::instance.Get()) {
    game->Forget(gameObject());
    // The draw gives 0, 1, 2 or 3 and 0 alone reports the miss, so about one unshot canister in
    // four reaches OnMissed.
    if (engine::Random::RangeInclusive(0, 3) == 0) game->OnMissed();
  }
  StartCoroutine(Removal());
}

void Canister::Shoot() {
  engine::Log::Info("Shot!");
  auto* source = GetComponent<engine::AudioSource>();
  if (source != nullptr && shotSFX) source->PlayOneShot(shotSFX);
  if (target) engine::Destroy(target.Get());
  Hide();
  if (GasController* game = GasController::instance.Get()) {
    game->Forget(gameObject());
    game->onShot();
  }
  StartCoroutine(Removal());
}

// Nothing of the canister shows or can be pressed any more; its flight stops where it is.
void Canister::Hide() {
  tapOK = false;
  // The parts are switched off one by one while the object itself stays, because its audio source
  // may still be playing the shot and its coroutine still has to remove it.
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (target) target->SetActive(false);
}

engine::Routine Canister::Removal() {
  waitingToDie = true;
  co_await engine::WaitForSeconds(kRemovalDelay);
  engine::Destroy(gameObject());
}
