/*
 * Walks the children in order with a running distance y from the top edge, placing each one and
 * adding its height, then writes the total into the element's own height if fitHeight is set.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_DEFINE_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup", Behaviour)

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Field("spacing", &VerticalLayoutGroup::spacing);
  t.Field("paddingTop", &VerticalLayoutGroup::paddingTop);
  t.Field("paddingBottom", &VerticalLayoutGroup::paddingBottom);
  t.Field("fitHeight", &VerticalLayoutGroup::fitHeight);
}

void VerticalLayoutGroup::Arrange() {
  float y = paddingTop;
  bool first = true;
  const Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    GameObject* child = self->GetChild(i)->gameObject();
    auto* rect = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) continue;
    // The gap goes only between placed children; skipped ones leave none.
    if (!first) y += spacing;
    first = false;
    const float height = rect->rect().height;
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // Negative because y points upwards. With paddingTop 10, spacing 5 and heights 40 and 60, the
    // children sit at -10 and -55, and y ends at 115.
    rect->anchoredPosition = {0.0f, -y};
    y += height;
  }
  if (fitHeight) {
    // This equals the element's height only while its own vertical anchors coincide.
    if (auto* own = GetComponent<RectTransform>()) own->sizeDelta.y = y + paddingBottom;
  }
}

}  // namespace engine
