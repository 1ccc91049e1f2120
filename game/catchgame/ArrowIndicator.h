#pragma once
// While Zorbit's picture is off screen, shows the arrow on the side whose reference node is nearer to him (the
// left one when both are as near); while it is on screen, hides both.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

class ArrowIndicator : public engine::Behaviour {
 public:
  ENGINE_TYPE(ArrowIndicator)
  static void Describe(engine::TypeBuilder<ArrowIndicator>& t);

  // Zorbit's picture: an object with a renderer.
  engine::Ref<engine::GameObject> enemyObject;
  engine::Ref<engine::GameObject> leftArrow;
  engine::Ref<engine::GameObject> rightArrow;
  // Placed to the left and to the right of the view.
  engine::Ref<engine::GameObject> leftPlayerNode;
  engine::Ref<engine::GameObject> rightPlayerNode;

  void Update() override;
};
