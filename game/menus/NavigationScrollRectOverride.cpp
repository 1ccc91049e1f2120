/*
 * Lends the vertical axis to a scrolling list while this component is enabled. Enabling clears the
 * controller's inputAxisEnabled, Update moves the content, and disabling sets the flag again.
 */
#include "game/menus/NavigationScrollRectOverride.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/menus/NavigationController.h"

ENGINE_DEFINE_TYPE(NavigationScrollRectOverride, "NavigationScrollRectOverride", engine::Behaviour)

namespace {
constexpr float kStep = 5.0f;
constexpr float kLowest = -1339.0f;
constexpr float kHighest = 4035.0f;

void SetAxisEnabled(bool aEnabled) {
  // Does nothing without a controller, for instance when it is destroyed before this component is
  // disabled.
  if (NavigationController* controller = NavigationController::instance.Get()) controller->inputAxisEnabled = aEnabled;
}
}  // namespace

void NavigationScrollRectOverride::Describe(engine::TypeBuilder<NavigationScrollRectOverride>& t) {
  t.Field("scrollRect", &NavigationScrollRectOverride::scrollRect);
}

void NavigationScrollRectOverride::OnEnable() { SetAxisEnabled(false); }

void NavigationScrollRectOverride::OnDisable() { SetAxisEnabled(true); }

void NavigationScrollRectOverride::Update() {
  engine::RectTransform* content = scrollRect.Get();
  if (content == nullptr) return;
  const float axis = engine::Input::GetAxis("Vertical");
  float y = content->anchoredPosition.y;
  if (axis > 0.0f) y += kStep;
  if (axis < 0.0f) y -= kStep;
  // Only the axis's sign counts, and the limit applies after the step: 4033 plus 5 ends at 4035,
  // not 4038.
  content->anchoredPosition.y = std::clamp(y, kLowest, kHighest);
}
