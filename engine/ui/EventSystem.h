#pragma once
// Routes the pointer and the remote to the user interface once per frame (the input stage): a press goes to
// the topmost element under the pointer that catches it, unless a canvas group above it blocks input; release
// over the same button clicks it. Keeps the selected element, moves it between selectables with the remote's
// directions and clicks it on the select press. The input module feeds it through the two sources below.

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The primary pointer this frame: screen pixels, y upwards.
struct PointerState {
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
  bool held = false;  // pressed now
  Vector2 position{0, 0};
};

// The remote this frame: a direction pressed (x, y each -1, 0 or 1; y 1 is up) and the select press.
struct NavigationState {
  int moveX = 0;
  int moveY = 0;
  bool submit = false;
};

// One element drawn by a canvas, in drawing order.
struct UiElement {
  Graphic* graphic = nullptr;
  UiDrawState state;
  bool blocksRaycasts = true;  // no group above says otherwise
  bool hasClip = false;
  Rect clip;                   // scroll views show their content only inside themselves
};

// The drawable elements of every canvas of the current run, canvases in increasing sortingOrder, each in
// hierarchy order.
std::vector<UiElement> CollectUiElements();

class EventSystem : public RuntimeSystem {
 public:
  explicit EventSystem(Runtime& /*aRuntime*/) {}
  // The event system of the current runtime, or null before the interface is installed.
  static EventSystem* current();

  void SetPointerSource(std::function<PointerState()> aSource) { pointerSource_ = std::move(aSource); }
  void SetNavigationSource(std::function<NavigationState()> aSource) { navigationSource_ = std::move(aSource); }

  void OnInput() override;
  // One frame of input (what OnInput does with the sources' states).
  void Process(const PointerState& aPointer, const NavigationState& aNavigation);

  // The pointer is over an element that catches it (as of this frame's input).
  bool IsPointerOverGameObject() const { return pointerOverUi_; }
  // The topmost element under a screen point that catches the pointer, or null.
  GameObject* RaycastTopmost(const Vector2& aScreen);

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* aObject) { selected_ = aObject; }
  // False while the app moves the selection and presses the selected element itself on the remote's input; the
  // pointer is routed either way.
  void SetRemoteEnabled(bool aEnabled) { remoteEnabled_ = aEnabled; }

 private:
  void Navigate(int aX, int aY);

  std::function<PointerState()> pointerSource_;
  std::function<NavigationState()> navigationSource_;
  bool pointerOverUi_ = false;
  bool remoteEnabled_ = true;
  Ref<GameObject> selected_;
  Ref<Selectable> pressed_;
  Ref<ScrollRect> dragging_;
};

// Registers the interface types, creates the event system and draws the canvases over the world.
EventSystem& InstallUi(Runtime& aRuntime);
// Registers the user-interface components and the font loader (idempotent).
void RegisterUiTypes();

}  // namespace engine
