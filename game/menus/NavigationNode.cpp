/*
 * Fixes a button's searchable place and its two highlight sizes on waking, for
 * NavigationController to use.
 */
#include "game/menus/NavigationNode.h"

#include "engine/core/Transform.h"

ENGINE_DEFINE_TYPE(NavigationNode, "NavigationNode", engine::Behaviour)

void NavigationNode::Describe(engine::TypeBuilder<NavigationNode>& t) {
  t.Field("row", &NavigationNode::row);
  t.Field("column", &NavigationNode::column);
  t.Field("infiniteRow", &NavigationNode::infiniteRow);
  t.Field("infiniteColumn", &NavigationNode::infiniteColumn);
  t.Field("coords", &NavigationNode::coords);
  t.Field("isNodeActive", &NavigationNode::isNodeActive);
  t.Field("sizeNormal", &NavigationNode::sizeNormal);
  t.Field("sizeHighlighted", &NavigationNode::sizeHighlighted);
  t.Field("animController", &NavigationNode::animController);
}

void NavigationNode::Awake() {
  RefreshCoords();
  // Replaces any registered sizes: a horizontal scale of 2 gives 2 and 2.2. Only x is read, since
  // the highlight scales x and y alike.
  sizeNormal = transform()->localScale.x;
  sizeHighlighted = sizeNormal * 1.1f;
  animController = GetComponent<engine::Animator>();
}
