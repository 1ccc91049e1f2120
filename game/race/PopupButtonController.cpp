/*
 * Runs a timed round of tapping. SpawnButtons fills the shared list of live buttons and sets the
 * flag that lets Update count time. The round ends through CheckButtons once a press has emptied
 * the list, or through CheckFail when the time is up; both endings hide the effects, stop the
 * clock and ask the spawn manager for an entity.
 */
#include "game/race/PopupButtonController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/race/RaceController.h"
#include "game/race/RaceSpawnManager.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(PopupButtonController, "PopupButtonController", engine::Behaviour)

PopupButtonController* PopupButtonController::instance = nullptr;

void PopupButtonController::Describe(engine::TypeBuilder<PopupButtonController>& t) {
  t.Field("currentRaceController", &PopupButtonController::currentRaceController);
  t.Field("popSFX", &PopupButtonController::popSFX);
  t.Field("hud", &PopupButtonController::hud);
  t.Field("mBlur", &PopupButtonController::mBlur);
  t.Field("vfxCanvas", &PopupButtonController::vfxCanvas);
  t.Field("buttonsTypes", &PopupButtonController::buttonsTypes);
  t.Field("buttonAmount", &PopupButtonController::buttonAmount);
  t.Field("timeAmount", &PopupButtonController::timeAmount);
}

void PopupButtonController::Awake() {
  // RaceController::StepLanes reads canMove before it starts a lane change, so swipes still queue
  // up but are not carried out.
  if (currentRaceController) currentRaceController->canMove = false;
  instance = this;
}

void PopupButtonController::OnDestroy() {
  // Cleared only by the current holder, so destroying an older controller leaves a newer one
  // registered.
  if (instance == this) instance = nullptr;
}

void PopupButtonController::Update() {
  if (!buttonsSpawned) {
    // Held at zero between rounds, so that each round starts with the full timeAmount.
    time = 0.0f;
    return;
  }
  time += engine::Time::deltaTime();
  if (time >= timeAmount) {
    CheckFail();
    buttonsSpawned = false;
  }
}

void PopupButtonController::SpawnButtons() {
  buttonsSpawned = true;
  if (vfxCanvas) vfxCanvas->SetActive(true);
  if (mBlur) mBlur->SetEnabled(true);
  for (int32_t i = 0; i < buttonAmount && !buttonsTypes.empty(); ++i) {
    const auto& kind =
        buttonsTypes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(buttonsTypes.size())))];
    if (!kind) continue;
    engine::GameObject* button = engine::Instantiate(kind.Get());
    if (button == nullptr) continue;
    bool placed = false;
    // Counts from 0 to kMaxAttempts inclusive: with 10 that is one first try and ten more.
    for (int attempt = 0; attempt <= kMaxAttempts && !placed; ++attempt) {
      engine::Log::Info("spawn attempt" + std::to_string(attempt));
      const engine::Vector3 point = GetSpawnPoint();
      bool blocked = false;
      for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(engine::Vector2(point.x, point.y))) {
        engine::Log::Info(collider->gameObject()->name);
        // Other colliders at the point do not matter; only another button blocks the place.
        if (collider->gameObject()->CompareTag(kButtonTag)) {
          engine::Log::Info("cannot spawn here");
          blocked = true;
        }
      }
      if (!blocked) {
        button->transform()->SetPosition(point);
        buttons.emplace_back(button);
        placed = true;
      }
    }
    if (!placed) {
      engine::Log::Info("COULD NOT FIND A CLEAR SPAWN POINT");
      engine::Destroy(button);
    }
  }
  if (popSFX) {
    if (auto* sound = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()) {
      sound->PlaySound(popSFX, "sfx", false, 1.0f, true);
    }
  }
}

engine::Vector3 PopupButtonController::GetSpawnPoint() const {
  const float u = engine::Random::Range(-1.0f, 1.0f);
  const float v = engine::Random::Range(-1.0f, 1.0f);
  // Scales the draws to a unit square around the hud's centre: u = 0.6 gives x = 0.3, within -0.5
  // to 0.5.
  const engine::Vector3 local(u * 0.5f, v * 0.5f, -0.5f);
  return hud ? hud->transform()->TransformPoint(local) : local;
}

void PopupButtonController::ClearButtons() {
  // The loop walks a copy, because erasing from the list being walked would invalidate the
  // iteration.
  const std::vector<engine::Ref<engine::GameObject>> snapshot = buttons;
  for (const auto& button : snapshot) {
    std::erase(buttons, button);
    if (button) engine::Destroy(button.Get());
  }
}

void PopupButtonController::CheckButtons() {
  if (buttons.empty()) CheckSuccess();
}

void PopupButtonController::EndChallenge() {
  if (vfxCanvas) vfxCanvas->SetActive(false);
  if (mBlur) mBlur->SetEnabled(false);
}

void PopupButtonController::CheckSuccess() {
  engine::Log::Info("you win");
  EndChallenge();
  // Stops the clock, so that Update cannot fail a round already won.
  buttonsSpawned = false;
  if (RaceSpawnManager::instance != nullptr) {
    RaceSpawnManager::instance->SpawnEntity(RaceEntities::autoBoostVoltrixCube, Lanes::top, kPlacementX);
  }
}

void PopupButtonController::CheckFail() {
  engine::Log::Info("you fail.");
  EndChallenge();
  // Empties the list without going through CheckButtons, so clearing the leftovers does not count
  // as success.
  ClearButtons();
  buttonsSpawned = false;
  if (RaceSpawnManager::instance != nullptr) {
    RaceSpawnManager::instance->SpawnEntity(RaceEntities::randomObstacle, Lanes::top, kPlacementX);
  }
}
