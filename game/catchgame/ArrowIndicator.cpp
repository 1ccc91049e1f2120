/*
 * Each update first asks the target's renderer whether an arrow is needed at all, then compares
 * the target's distances to two reference nodes to pick the side.
 */
#include "game/catchgame/ArrowIndicator.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/catchgame/ShowObject.h"

ENGINE_DEFINE_TYPE(ArrowIndicator, "ArrowIndicator", engine::Behaviour)

void ArrowIndicator::Describe(engine::TypeBuilder<ArrowIndicator>& t) {
  t.Field("enemyObject", &ArrowIndicator::enemyObject);
  t.Field("leftArrow", &ArrowIndicator::leftArrow);
  t.Field("rightArrow", &ArrowIndicator::rightArrow);
  t.Field("leftPlayerNode", &ArrowIndicator::leftPlayerNode);
  t.Field("rightPlayerNode", &ArrowIndicator::rightPlayerNode);
}

void ArrowIndicator::Update() {
  if (!enemyObject) return;
  // An object without a renderer counts as off screen, so an arrow can still show for it.
  const auto* picture = enemyObject->GetComponent<engine::Renderer>();
  if (picture != nullptr && picture->isVisible()) {
    ShowObject(leftArrow, false);
    ShowObject(rightArrow, false);
    return;
  }
  // Without both nodes no side can be chosen, and the arrows stay as they were last set.
  if (!leftPlayerNode || !rightPlayerNode) return;
  const engine::Vector3 zorbit = enemyObject->transform()->position();
  const float left = glm::distance(leftPlayerNode->transform()->position(), zorbit);
  const float right = glm::distance(rightPlayerNode->transform()->position(), zorbit);
  // The two tests are opposites, so lighting one arrow hides the other: distances 3 and 5 show the
  // left.
  ShowObject(leftArrow, left <= right);
  ShowObject(rightArrow, left > right);
}
