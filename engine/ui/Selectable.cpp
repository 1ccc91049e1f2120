/*
 * Turns pointer and submit calls into clicks, slider values and scrolled content. Button and
 * Slider check IsInteractable before they act, and CurrentTint uses the same test for the look.
 * Slider and ScrollRect compare screen rectangles from RectTransform with pointer positions in
 * pixels, then write the result back into layout fields, which the next layout computation picks
 * up. A scroll drag needs BeginDrag before the first Drag.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_DEFINE_TYPE(Selectable, "Selectable", Behaviour)
void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("selectedColor", &Selectable::selectedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at this object and goes up to the root; one enabled group that forbids
  // interaction is enough, and a group further down cannot allow it again.
  for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
    const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

Color Selectable::CurrentTint() const {
  // The order is the priority: disabled hides pressed, and pressed hides selected.
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  const EventSystem* events = EventSystem::current();
  if (events && events->currentSelectedGameObject() == gameObject()) return selectedColor;
  return normalColor;
}

ENGINE_DEFINE_TYPE(Button, "Button", Selectable)
void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick);
  t.Operation("Press", &Button::Press);
}

void Button::Press() {
  // The check sits here so that a pointer release, a submit and the registered Press operation all
  // obey it.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerUp(bool aOverElement) {
  // Releasing away from the button cancels the click.
  if (aOverElement) Press();
}

ENGINE_DEFINE_TYPE(EventTrigger, "EventTrigger", Selectable)
void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
  t.Field("onPointerDown", &EventTrigger::onPointerDown);
  t.Field("onPointerUp", &EventTrigger::onPointerUp);
}

void EventTrigger::OnPointerDown(const Vector2& /*aScreen*/) { onPointerDown.Invoke(); }

// Runs wherever the pointer is released, so that an action started by onPointerDown can be ended.
void EventTrigger::OnPointerUp(bool /*aOverElement*/) { onPointerUp.Invoke(); }

ENGINE_DEFINE_TYPE(Slider, "Slider", Selectable)
void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  // The limits must be in place before value is set, since the setter clamps at once: 5 set while
  // maxValue is 1 is stored as 1. Setting it this way does not run onValueChanged.
  t.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float aValue) const {
  // std::clamp needs its bounds in order, and minValue may be the larger one in a reversed slider.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  const float clamped = std::clamp(aValue, lo, hi);
  return wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works reversed: from 10 to 0, the value 4 gives (4 - 10) / (0 - 10) = 0.6.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float aValue) {
  SetValue(minValue + std::clamp(aValue, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float aValue) {
  value_ = Clamp(aValue);
  UpdateFill();
}

void Slider::SetValue(float aValue) {
  const float before = value();
  SetValueWithoutNotify(aValue);
  // Compares values after clamping, so dragging on past an end runs no further calls.
  if (value() != before) onValueChanged.Invoke();
}

void Slider::UpdateFill() {
  if (RectTransform* fill = fillRect.Get()) {
    // The fill is stretched through its anchors, as fractions of its parent's width, so it follows
    // when the parent is resized.
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = normalizedValue();
  }
}

void Slider::OnPointerDrag(const Vector2& aScreen) {
  if (!IsInteractable()) return;
  const auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect area = rect->GetScreenRect();
  if (area.width <= 0) return;
  // For an area starting at x 100 and 200 wide, a pointer at 150 gives 0.25; positions outside are
  // clamped to the ends.
  SetNormalizedValue((aScreen.x - area.x) / area.width);
}

ENGINE_DEFINE_TYPE(ScrollRect, "ScrollRect", Behaviour)
void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content);
  t.Field("vertical", &ScrollRect::vertical);
  t.Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
             &ScrollRect::SetVerticalNormalizedPosition);
}

namespace {

// How far the content sticks out of the view (screen pixels), and both rectangles.
struct ScrollGeometry {
  Rect view;
  Rect content;
  float overflow = 0;
};

bool Measure(const ScrollRect& aScroll, const RectTransform* aContent, ScrollGeometry& aOut) {
  const auto* own = aScroll.GetComponent<RectTransform>();
  if (own == nullptr || aContent == nullptr) return false;
  aOut.view = own->GetScreenRect();
  aOut.content = aContent->GetScreenRect();
  // Zero or negative when the content fits in the view, leaving nothing to scroll.
  aOut.overflow = aOut.content.height - aOut.view.height;
  return true;
}

}  // namespace

float ScrollRect::verticalNormalizedPosition() const {
  ScrollGeometry g;
  if (!Measure(*this, content.Get(), g)) return pending_;
  if (g.overflow <= 0) return 1.0f;
  // 1: the content's top at the view's top; 0: its bottom at the view's bottom.
  return (g.view.y - g.content.y) / g.overflow;
}

void ScrollRect::SetVerticalNormalizedPosition(float aPosition) {
  // Stored before measuring, so that a position set while there is no content yet is applied by
  // Start.
  pending_ = std::clamp(aPosition, 0.0f, 1.0f);
  ScrollGeometry g;
  if (!Measure(*this, content.Get(), g) || g.overflow <= 0) return;
  // With the view's lower edge at 100 and an overflow of 300, position 1 puts the content's lower
  // edge at -200, 0.5 at -50 and 0 at 100.
  const float wantedY = g.view.y - g.overflow * pending_;
  RectTransform& c = *content;
  const float parentScale = c.ParentFrame().scale.y;
  // anchoredPosition is in the parent's units, hence the division. The content's own scale plays
  // no part, as it works about the pivot, which moves by the same distance.
  if (parentScale != 0) c.anchoredPosition.y += (wantedY - g.content.y) / parentScale;
}

void ScrollRect::Start() { SetVerticalNormalizedPosition(pending_); }

void ScrollRect::BeginDrag(const Vector2& aScreen) { lastDrag_ = aScreen; }

void ScrollRect::Drag(const Vector2& aScreen) {
  if (vertical) MoveContent(aScreen.y - lastDrag_.y);
  // Updated even when vertical is off, so that switching it on during a drag causes no jump.
  lastDrag_ = aScreen;
}

void ScrollRect::MoveContent(float aScreenDy) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float parentScale = c->ParentFrame().scale.y;
  if (parentScale == 0) return;
  c->anchoredPosition.y += aScreenDy / parentScale;
  // Reading the position back and setting it applies the limits: content taller than the view,
  // dragged to 1.1, returns to 1.
  SetVerticalNormalizedPosition(verticalNormalizedPosition());
}

}  // namespace engine
