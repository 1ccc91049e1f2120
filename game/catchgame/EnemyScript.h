#pragma once
// Zorbit's catch state, on the robot's object: the player's ray and the centre zone find him by this component,
// so the colliders they meet must sit on the same object.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

enum class EnemyStates : int32_t { intro = 0, hiding = 1, grabbed = 2 };

class EnemyScript : public engine::Behaviour {
 public:
  ENGINE_TYPE(EnemyScript)
  static void Describe(engine::TypeBuilder<EnemyScript>& t);

  // The robot created last.
  static inline engine::Ref<EnemyScript> instance;

  // intro until the story lets him hide; grabbed between a grab and his release.
  EnemyStates currentState = EnemyStates::intro;
  // He stands in the view's centre zone.
  bool isLockedOn = false;

  EnemyStates CurrentState() const { return currentState; }
  void SetCurrentState(EnemyStates aState) { currentState = aState; }
  bool IsLockedOn() const { return isLockedOn; }
  void SetIsLockedOn(bool aLockedOn) { isLockedOn = aLockedOn; }

  void Awake() override { instance = this; }
};

// The state of EnemyScript::instance; intro while there is none.
EnemyStates CurrentEnemyState();
