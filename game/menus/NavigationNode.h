#pragma once
// A button's place in a remote-driven menu. An infinite row (column) follows the current node's row (column),
// so that one wide button answers from every row (column). An inactive node is never found.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/NavigationMenu.h"

class NavigationNode : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationNode)
  static void Describe(engine::TypeBuilder<NavigationNode>& t);

  int32_t row = 0;
  int32_t column = 0;
  bool infiniteRow = false;
  bool infiniteColumn = false;
  // (row, column) as of creation or the last RefreshCoords; what the searches compare.
  NavigationCoords coords;
  bool isNodeActive = true;
  // The node's horizontal scale when created, and 1.1 times it for the highlight.
  float sizeNormal = 1.0f;
  float sizeHighlighted = 1.1f;
  engine::Ref<engine::Animator> animController;

  void Awake() override;
  void RefreshCoords() { coords = NavigationCoords(row, column); }
};
