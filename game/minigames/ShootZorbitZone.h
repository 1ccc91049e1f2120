#pragma once
// The shooting game's zone: a tap inside it (or a remote's select press while it is shown) fires one of three shot
// effects at the pointer, never the same effect twice running, at most one shot per shotCool seconds, and tells
// the story "OnShoot".

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeController.h"

class ShootZorbitZone : public engine::Behaviour {
 public:
  ENGINE_TYPE(ShootZorbitZone)
  static void Describe(engine::TypeBuilder<ShootZorbitZone>& t);

  static constexpr const char* kShotString = "OnShoot";

  // Shot effects 0, 1 and 2; each shows its first child where the shot lands.
  engine::Ref<engine::GameObject> energy;
  engine::Ref<engine::GameObject> rEnergy;
  engine::Ref<engine::GameObject> water;
  float shotCool = 0.5f;
  int prevRand = -1;
  bool waitToShoot = false;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> dialogController;

  // The remote's select press shoots at the pointer, as a tap does.
  void Update() override;
  // A press on the zone's collider.
  void OnMouseDown() override;

 private:
  void Shoot();
  engine::Routine ShotCooldown();
};
