/*
 * Moves a crayon between its resting place and its raised height, through a pair of helpers that
 * use the anchored position when the object has a RectTransform. Start records the resting place
 * and has to run before SelectColor and Reset, which both place the crayon from tempPos.
 */
#include "game/colouring/CrayonColor.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

ENGINE_DEFINE_TYPE(CrayonColor, "CrayonColor", engine::Behaviour)

void CrayonColor::Describe(engine::TypeBuilder<CrayonColor>& t) {
  t.Field("isActive", &CrayonColor::isActive);
  t.Field("colour", &CrayonColor::colour);
  t.Field("yPos", &CrayonColor::yPos);
  t.Field("tempPos", &CrayonColor::tempPos);
  t.Operation("SelectColor", &CrayonColor::SelectColor);
  t.Operation("Reset", &CrayonColor::Reset);
}

engine::Vector3 CrayonColor::LocalPosition() const {
  const engine::Vector3 local = transform()->localPosition;
  if (const auto* rect = GetComponent<engine::RectTransform>()) {
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, local.z};
  }
  return local;
}

void CrayonColor::SetLocalPosition(const engine::Vector3& aPosition) {
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {aPosition.x, aPosition.y};
    transform()->localPosition.z = aPosition.z;
    return;
  }
  transform()->localPosition = aPosition;
}

void CrayonColor::Start() { tempPos = LocalPosition(); }

void CrayonColor::SelectColor() {
  isActive = true;
  // Built from the resting place rather than the current one, so selecting twice does not move the
  // crayon further.
  SetLocalPosition({tempPos.x, yPos, tempPos.z});
}

void CrayonColor::Reset() {
  isActive = false;
  SetLocalPosition(tempPos);
}
