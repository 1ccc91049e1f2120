#pragma once
// A screen-space user interface: its elements are laid out in a reference resolution of 2048 × 1536 units,
// scaled to fit the screen and centred (letterboxed). Canvases draw over the world, in increasing sortingOrder.
// CanvasGroup fades a subtree and decides whether it takes input; nested groups multiply.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  ENGINE_TYPE(Canvas)
  static void Describe(TypeBuilder<Canvas>& t);

  int sortingOrder = 0;
  Vector2 referenceResolution{2048, 1536};

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The reference area on screen (pixels, y upwards).
  Rect pixelRect() const;
  // The frame the canvas's elements lay out in: the reference area, mapped onto pixelRect().
  UiFrame frame() const;

 private:
  Registry<Canvas>::Entry registryEntry_{this};  // the overlay and the pointer walk canvases every frame
};

class CanvasGroup : public Behaviour {
 public:
  ENGINE_TYPE(CanvasGroup)
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha = 1.0f;
  bool blocksRaycasts = true;  // false: pointer presses pass through everything below
  bool interactable = true;    // false: buttons and sliders below do not respond
};

}  // namespace engine
