#pragma once
// The shooting game's scene parts that its animations and story call: the switch to the final segment, the last
// tap target that brings in Vessik's cut-in, the cut-in's end, and a timer that only logs.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class SZorbit : public engine::Behaviour {
 public:
  ENGINE_TYPE(SZorbit)
  static void Describe(engine::TypeBuilder<SZorbit>& t);

  engine::Ref<engine::GameObject> shootZorbitZone;
  engine::Ref<engine::GameObject> finishZorbitSeg;

  // Hides the zone (no more shots) and shows the final segment a second later.
  void ActivateFinalSegment();

 private:
  engine::Routine FinalSegment();
};

class ShootZorbitEnd : public engine::Behaviour {
 public:
  ENGINE_TYPE(ShootZorbitEnd)
  static void Describe(engine::TypeBuilder<ShootZorbitEnd>& t);

  engine::Ref<engine::GameObject> vessikCutIn;

  // The remote's select press, in any frame while this target is shown.
  void Update() override;
  // A press on the target's collider.
  void OnMouseDown() override;
};

class VessikShoot : public engine::Behaviour {
 public:
  ENGINE_TYPE(VessikShoot)
  static void Describe(engine::TypeBuilder<VessikShoot>& t);

  engine::Ref<engine::GameObject> finishSegment;
  engine::Ref<engine::GameObject> endSegment;

  // Hides the final segment and shows the end.
  void EndShot();
};

class ShootZorbitController : public engine::Behaviour {
 public:
  ENGINE_TYPE(ShootZorbitController)
  static void Describe(engine::TypeBuilder<ShootZorbitController>& t);

  float rollTimeLimit = 20.0f;
  float timeCounter = 0.0f;

  // Logs "Jump Zorbit jump" in every frame from rollTimeLimit seconds on.
  void Update() override;
};
