#pragma once
// While shown, the vertical axis scrolls a long list instead of moving the remote's selection: 5 units a frame,
// within -1339 and 4035.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

class NavigationScrollRectOverride : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationScrollRectOverride)
  static void Describe(engine::TypeBuilder<NavigationScrollRectOverride>& t);

  // The scrolled list's content.
  engine::Ref<engine::RectTransform> scrollRect;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
