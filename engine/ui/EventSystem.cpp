/*
 * Flattens the canvases into one back-to-front list of elements and uses it to draw the overlay,
 * to visit the pictures in use and to find what the pointer hits. The list is built afresh for
 * each of these uses, so all three follow the same order, clipping and group state, with no cache
 * to refresh. A press stores its target in pressed_ or dragging_; held frames go to that target
 * whatever lies under the pointer by then, and the release clears both. The remote is handled
 * after the pointer and works on selected_, which a press also sets.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// [SECTION] collecting what canvases draw ---------------------------------------------------------------------

namespace {

// Rectangles that do not overlap give a zero size, not a negative one: x from 0 to 10 against 20
// to 30 gives x0 = 20, x1 = 10 and width max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What an object inherits from those above it. Walk takes it by value, so a change made for one
// object reaches its descendants but not its siblings.
struct WalkState {
  UiFrame frame;
  float alpha = 1.0f;
  bool blocks = true;
  bool hasClip = false;
  Rect clip;
};

// Adds an object's own graphics before those of its children, so children draw over their parent
// and later siblings over earlier ones. An inactive object ends the walk for its whole subtree.
void Walk(GameObject* aObject, WalkState aState, bool aIsRoot, std::vector<UiElement>& aOut) {
  if (!aObject->activeInHierarchy()) return;
  // A canvas below another one draws on its own.
  if (!aIsRoot && aObject->GetComponent<Canvas>()) return;
  // The root is left out because its frame already is the canvas's own; laying it out again would
  // apply its rectangle on top of that.
  if (const auto* rect = aObject->GetComponent<RectTransform>(); rect && !aIsRoot)
    aState.frame = rect->LayoutIn(aState.frame);
  // Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25), while blocks stays false below the
  // first group that clears it. A disabled group changes nothing.
  if (const auto* group = aObject->GetComponent<CanvasGroup>(); group && group->enabled()) {
    aState.alpha *= group->alpha;
    aState.blocks = aState.blocks && group->blocksRaycasts;
  }
  const Rect screen = aState.frame.screenRect();
  const auto* selectable = aObject->GetComponent<Selectable>();
  // The tint is not part of WalkState: it colours the graphics on the selectable's own object, not
  // those of its children.
  const Color tint = selectable && selectable->enabled() ? selectable->CurrentTint() : Color::white();
  for (Graphic* graphic : aObject->GetComponents<Graphic>()) {
    if (!graphic->enabled()) continue;
    UiElement element;
    element.graphic = graphic;
    element.state = UiDrawState{screen, aState.alpha, tint, aState.frame.scale.y};
    element.blocksRaycasts = aState.blocks;
    element.hasClip = aState.hasClip;
    element.clip = aState.clip;
    aOut.push_back(element);
  }
  // Set after the object's own graphics were added, so a scroll view clips its descendants but not
  // its own background. Nested scroll views narrow the clip to their common area.
  if (const auto* scroll = aObject->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
    aState.clip = aState.hasClip ? Intersect(aState.clip, screen) : screen;
    aState.hasClip = true;
  }
  const Transform* t = aObject->transform();
  for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), aState, false, aOut);
}

}  // namespace

std::vector<UiElement> CollectUiElements() {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : Registry<Canvas>::members()) {
    if (canvas->gameObject() && !canvas->IsDestroyed() && canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  }
  // Stable, so canvases with equal sortingOrder keep their registry order instead of an arbitrary
  // one.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiElement> elements;
  for (Canvas* canvas : canvases) {
    WalkState root;
    root.frame = canvas->frame();
    Walk(canvas->gameObject(), root, true, elements);
  }
  return elements;
}

// [SECTION] drawing ---------------------------------------------------------------------------------------------

namespace {

class UiRenderer : public RuntimeSystem, public OverlayRenderer {
 public:
  explicit UiRenderer(Runtime& /*aRuntime*/) {}
  // The sizes the last scene drew its text at go with it.
  void OnSceneLoaded(Scene& /*aScene*/) override { Font::CloseSizes(); }
  void DrawOverlay(RenderContext& aContext) override {
    bool clipped = false;
    for (const UiElement& element : CollectUiElements()) {
      if (element.hasClip) {
        aContext.SetClip(&element.clip);
        clipped = true;
      } else if (clipped) {
        // The clip stays set in the context between elements, so it must be lifted here or this
        // element would be cut to the scroll view drawn before it.
        aContext.SetClip(nullptr);
        clipped = false;
      }
      element.graphic->Draw(aContext, element.state);
    }
  }
  // A picture shared by several elements is visited once for each of them; elements without a
  // picture are passed over.
  void ForEachPicture(const std::function<void(const std::shared_ptr<Texture2D>&)>& aVisit) override {
    for (const UiElement& element : CollectUiElements()) {
      if (std::shared_ptr<Texture2D> picture = element.graphic->picture()) aVisit(picture);
    }
  }
};

// True when aObject is aAncestor or lies below it.
bool IsWithin(const GameObject* aObject, const GameObject* aAncestor) {
  // A null object lies within nothing, so a release over empty space counts as outside the pressed
  // element.
  for (const Transform* t = aObject ? aObject->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (t->gameObject() == aAncestor) return true;
  }
  return false;
}

}  // namespace

// [SECTION] events ----------------------------------------------------------------------------------------------

EventSystem* EventSystem::current() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? runtime->FindSystem<EventSystem>() : nullptr;
}

// Goes through the drawing order backwards, so the first match is the one seen on top. Elements
// that do not catch the pointer are skipped and do not end the search, which lets a press reach
// what lies beneath them.
GameObject* EventSystem::RaycastTopmost(const Vector2& aScreen) {
  const std::vector<UiElement> elements = CollectUiElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->hasClip && !it->clip.Contains(aScreen)) continue;
    if (it->state.screenRect.Contains(aScreen)) return it->graphic->gameObject();
  }
  return nullptr;
}

// Either source may be set alone: the other is replaced by a default state with no press and no
// direction.
void EventSystem::OnInput() {
  if (!pointerSource_ && !navigationSource_) return;
  Process(pointerSource_ ? pointerSource_() : PointerState{},
          navigationSource_ ? navigationSource_() : NavigationState{});
}

void EventSystem::Process(const PointerState& aPointer, const NavigationState& aNavigation) {
  GameObject* hit = RaycastTopmost(aPointer.position);
  pointerOverUi_ = hit != nullptr;

  // The press frame sends no drag, as down is tested before held. The release is tested separately
  // below, so a press and release within one frame are both handled.
  if (aPointer.down) {
    // The nearest element at or above the hit that handles presses takes it; a disabled one swallows it.
    for (const Transform* t = hit ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
      GameObject* object = t->gameObject();
      // A selectable that is not active and enabled is passed over and the search goes on upwards.
      // One that is enabled but not interactable still ends it, so a scroll view further up does
      // not start dragging; nor does it when a button inside it takes the press.
      if (auto* selectable = object->GetComponent<Selectable>(); selectable && selectable->isActiveAndEnabled()) {
        if (selectable->IsInteractable()) {
          pressed_ = selectable;
          selectable->SetPressed(true);
          selected_ = object;
          selectable->OnPointerDown(aPointer.position);
        }
        break;
      }
      if (auto* scroll = object->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
        dragging_ = scroll;
        scroll->BeginDrag(aPointer.position);
        break;
      }
    }
  } else if (aPointer.held) {
    if (Selectable* selectable = pressed_.Get()) selectable->OnPointerDrag(aPointer.position);
    if (ScrollRect* scroll = dragging_.Get()) scroll->Drag(aPointer.position);
  }
  if (aPointer.up) {
    if (Selectable* selectable = pressed_.Get()) {
      selectable->SetPressed(false);
      // The hit may be a child of the selectable, such as its label, and still counts as a release
      // over it.
      selectable->OnPointerUp(IsWithin(hit, selectable->gameObject()));
    }
    pressed_.Reset();
    dragging_.Reset();
  }

  if (!remoteEnabled_) return;
  // Moves before the submit is handled, so a direction and a submit in the same frame act on the
  // newly selected element.
  if (aNavigation.moveX != 0 || aNavigation.moveY != 0) Navigate(aNavigation.moveX, aNavigation.moveY);
  if (aNavigation.submit) {
    GameObject* selected = selected_.Get();
    auto* selectable = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (selectable && selectable->isActiveAndEnabled()) selectable->OnSubmit();
  }
}

// Needs a direction other than (0, 0), which cannot be normalized; Process checks this before
// calling.
void EventSystem::Navigate(int aX, int aY) {
  std::vector<Selectable*> candidates = FindObjectsOfType<Selectable>();
  std::erase_if(candidates, [](const Selectable* aSelectable) {
    return !aSelectable->isActiveAndEnabled() || !aSelectable->IsInteractable() ||
           !aSelectable->GetComponent<RectTransform>();
  });
  GameObject* selected = selected_.Get();
  const auto* current = selected ? selected->GetComponent<RectTransform>() : nullptr;
  // With no selected element to measure from, the first press of a direction only picks a starting
  // point.
  if (current == nullptr) {
    if (!candidates.empty()) selected_ = candidates.front()->gameObject();
    return;
  }
  // The best candidate lies most directly in the direction and nearest: dot(direction, offset) / |offset|².
  const Vector2 direction = glm::normalize(Vector2(static_cast<float>(aX), static_cast<float>(aY)));
  const Vector2 from = current->GetScreenRect().center();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* candidate : candidates) {
    if (candidate->gameObject() == selected) continue;
    const Vector2 offset = candidate->GetComponent<RectTransform>()->GetScreenRect().center() - from;
    const float along = glm::dot(direction, offset);
    // Drops candidates behind or exactly sideways. One with the same centre also stops here, which
    // keeps the division below from dividing by zero.
    if (along <= 0.0f) continue;
    // Moving right, an offset of (100, 0) scores 100 / 10000 = 0.01 and (40, 40) scores 40 / 3200
    // = 0.0125, so the nearer diagonal one wins; (60, 60) scores about 0.0083 and loses to both.
    const float score = along / glm::dot(offset, offset);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  // With nothing in that direction the selection stays where it is.
  if (best) selected_ = best->gameObject();
}

// [SECTION] installation ----------------------------------------------------------------------------------------

EventSystem& InstallUi(Runtime& aRuntime) {
  RegisterUiTypes();
  auto& overlay = aRuntime.System<UiRenderer>();
  aRuntime.System<RenderSystem>().SetOverlay(&overlay);
  return aRuntime.System<EventSystem>();
}

void RegisterUiTypes() {
  // The initialiser of a local static runs once, so later calls do nothing.
  static const bool registered = [] {
    (void)RectTransform::StaticType();
    (void)Canvas::StaticType();
    (void)CanvasGroup::StaticType();
    (void)Graphic::StaticType();
    (void)Image::StaticType();
    (void)Text::StaticType();
    (void)TextMesh::StaticType();
    (void)Selectable::StaticType();
    (void)Button::StaticType();
    (void)EventTrigger::StaticType();
    (void)Slider::StaticType();
    (void)ScrollRect::StaticType();
    (void)VerticalLayoutGroup::StaticType();
    Assets::RegisterLoader<Font>({".ttf", ".otf"},
                                 [](const std::filesystem::path& aFile) { return Font::LoadFile(aFile); });
    return true;
  }();
  (void)registered;
}

}  // namespace engine
