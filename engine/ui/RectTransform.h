#pragma once
// The layout of a user-interface element inside its parent's rectangle, in canvas units (the canvas's reference
// resolution). The object's Transform localScale scales the element, and everything below it, about its pivot.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Geometry.h"

namespace engine {

class Canvas;

// Where an element lies: its unscaled rectangle in its parent's layout space, and the map from that space to
// screen pixels (screen = offset + scale × point).
struct UiFrame {
  Rect rect;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  Rect screenRect() const { return {offset.x + scale.x * rect.x, offset.y + scale.y * rect.y, scale.x * rect.width,
                                    scale.y * rect.height}; }
};

class RectTransform : public Component {
 public:
  ENGINE_TYPE(RectTransform)
  static void Describe(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;
  // The rectangle relative to the pivot, in canvas units.
  Rect rect() const;
  // This element's frame; children lay out in its rect and map through its scale.
  UiFrame ComputeFrame() const;
  // The frame this element would have inside a parent frame.
  UiFrame LayoutIn(const UiFrame& aParent) const;
  // The frame this element lays out in: its parent's, a canvas's reference area, or the screen.
  UiFrame ParentFrame() const;
  // The rectangle on screen, in pixels with y upwards.
  Rect GetScreenRect() const { return ComputeFrame().screenRect(); }
};

}  // namespace engine
