#pragma once
// On the trigger volume at the centre of the view: Zorbit is locked on (and can be grabbed) while one of his
// colliders stays inside it, and no longer once it has left.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class CenterLockOnHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(CenterLockOnHandler)

  void OnTriggerStay(engine::Collider* aOther) override;
  void OnTriggerExit(engine::Collider* aOther) override;
};
