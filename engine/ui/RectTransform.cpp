/*
 * Finds where elements lie by walking up the hierarchy: ComputeFrame takes the frame above from
 * ParentFrame, which recurses through parents with a layout until a canvas or the screen ends the
 * walk, and LayoutIn applies the element's own anchors, pivot and scale to it. No result is
 * stored, so a changed field or screen size shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_DEFINE_TYPE(RectTransform, "RectTransform", Component)
void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {

// Outside any canvas an element lays out in screen pixels.
UiFrame ScreenFrame() {
  return UiFrame{Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {0, 0}, {1, 1}};
}

}  // namespace

UiFrame RectTransform::LayoutIn(const UiFrame& aParent) const {
  const Rect& area = aParent.rect;
  const Vector2 lo = area.min() + area.size() * anchorMin;
  const Vector2 hi = area.min() + area.size() * anchorMax;
  // With equal anchors the span is zero and sizeDelta is the size itself; with anchors 0 and 1 the
  // element stretches with its parent and sizeDelta is only the difference from the parent's size.
  const Vector2 size = (hi - lo) + sizeDelta;
  const Vector2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const Vector2 corner = pivotPoint - size * pivot;
  // Example along x: a parent 800 wide, centred anchors and pivot, and a width of 100 give
  // pivotPoint 400 and corner 350. With scale 2 the offset is 400 × (1 - 2) = -400, so the edges
  // 350 and 450 map to 300 and 500, still centred on 400.
  const Vector2 ownScale(transform()->localScale);
  // Scaling about the pivot: screen = parent(pivot + (p - pivot) × scale).
  return UiFrame{Rect{corner.x, corner.y, size.x, size.y},
                 aParent.offset + aParent.scale * pivotPoint * (Vector2(1.0f) - ownScale), aParent.scale * ownScale};
}

UiFrame RectTransform::ParentFrame() const {
  // An object that carries a canvas is its own root, so its parents are not consulted.
  if (const Canvas* own = GetComponent<Canvas>()) return own->frame();
  const Transform* parent = transform()->parent();
  if (parent == nullptr) return ScreenFrame();
  if (const Canvas* canvas = parent->gameObject()->GetComponent<Canvas>()) return canvas->frame();
  if (const auto* rect = parent->gameObject()->GetComponent<RectTransform>()) return rect->ComputeFrame();
  // An object without layout passes its parent's through.
  const Canvas* above = parent->gameObject()->GetComponentInParent<Canvas>();
  return above ? above->frame() : ScreenFrame();
}

UiFrame RectTransform::ComputeFrame() const {
  // A canvas fills its reference area whatever its own layout says.
  if (const Canvas* own = GetComponent<Canvas>()) return own->frame();
  return LayoutIn(ParentFrame());
}

Rect RectTransform::rect() const {
  const Rect r = ComputeFrame().rect;
  // The pivot is the origin here: a width of 100 with pivot 0.5 starts at -50. The element's
  // localScale is not included.
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

ENGINE_DEFINE_TYPE(Canvas, "Canvas", Behaviour)
void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("referenceResolution", &Canvas::referenceResolution);
}

float Canvas::scaleFactor() const {
  // Without a usable reference size the divisions below would fail, so one unit is one pixel.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // The smaller ratio keeps the whole reference area on screen. For 1920 × 1080 on a 1280 × 1024
  // screen it is 2/3 rather than 0.948; pixelRect is then 1280 × 720, centred with 152 pixels left
  // below and above.
  return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                  static_cast<float>(Screen::height()) / referenceResolution.y);
}

Rect Canvas::pixelRect() const {
  const Vector2 size = referenceResolution * scaleFactor();
  return {(static_cast<float>(Screen::width()) - size.x) * 0.5f, (static_cast<float>(Screen::height()) - size.y) * 0.5f,
          size.x, size.y};
}

UiFrame Canvas::frame() const {
  return UiFrame{Rect{0, 0, referenceResolution.x, referenceResolution.y}, pixelRect().min(), Vector2(scaleFactor())};
}

ENGINE_DEFINE_TYPE(CanvasGroup, "CanvasGroup", Behaviour)
void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("interactable", &CanvasGroup::interactable);
}

}  // namespace engine
