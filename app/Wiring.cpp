/*
 * Joins the engine's services through small callbacks, so that none of them has to know the
 * others. ConnectServices hands each consumer a function that asks Input, the main camera or the
 * renderer at the moment of the call, which keeps the answers current across frames and scenes.
 * The kind of camera projection is the exception: it is passed as a plain value, so CameraLink
 * passes it again when it changes. The window callbacks hold a reference to the render system,
 * which must outlive their use.
 */
#include "app/Wiring.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/physics3d/PointerColliderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace gearlings {
namespace {

using engine::Input;
using engine::KeyCode;

// Keeps the pointer service's notion of the main camera current: scenes bring their own cameras.
class CameraLink final : public engine::RuntimeSystem {
 public:
  explicit CameraLink(engine::Runtime& aRuntime) : runtime_(aRuntime) {}
  // Links on the first call that finds the pointer service, and after that only when the main
  // camera changes between orthographic and perspective. No camera counts as orthographic. Another
  // camera of the same kind needs no new link, because the provider looks up the main camera
  // whenever it is called.
  void OnInput() override {
    engine::Camera* camera = engine::Camera::main();
    const bool orthographic = camera == nullptr || camera->orthographic;
    auto* pointer = runtime_.FindSystem<engine::PointerColliderSystem>();
    // linked_ is needed beside the comparison: orthographic_ starts as true, so a first
    // orthographic camera would otherwise pass for one already linked.
    if (pointer == nullptr || (linked_ && orthographic == orthographic_)) return;
    linked_ = true;
    orthographic_ = orthographic;
    pointer->SetCameraRayProvider(
        [](engine::Vector2 aScreen) -> std::optional<engine::Ray> {
          engine::Camera* main = engine::Camera::main();
          if (main == nullptr) return std::nullopt;
          return main->ScreenPointToRay(engine::Vector3(aScreen, 0.0f));
        },
        orthographic);
  }

 private:
  engine::Runtime& runtime_;
  bool linked_ = false;
  bool orthographic_ = true;
};

// Gives 1 or -1 for a key that has just gone down, and 0 when both or neither did.
int Direction(KeyCode aNegative, KeyCode aPositive) {
  return (Input::GetKeyDown(aPositive) ? 1 : 0) - (Input::GetKeyDown(aNegative) ? 1 : 0);
}

}  // namespace

// Repeats are refused because a held key would switch the window back and forth.
bool IsFullscreenKey(const SDL_Event& aEvent) {
  if (aEvent.type != SDL_KEYDOWN || aEvent.key.repeat != 0) return false;
  const SDL_Keycode key = aEvent.key.keysym.sym;
  return key == SDLK_F11 || (key == SDLK_RETURN && (aEvent.key.keysym.mod & KMOD_ALT) != 0);
}

void ConnectServices(engine::Runtime& aRuntime, engine::RenderSystem& aRender, engine::InputSystem& aInput) {
  // A scripted tap lands on a user-interface element's centre on screen, on anything else where the main camera
  // shows its position.
  aInput.SetScreenPositionResolver([](engine::GameObject* aObject) -> std::optional<engine::Vector2> {
    if (aObject == nullptr) return std::nullopt;
    // Looked at before the camera, so a user-interface element has a position even in a scene
    // without a main camera.
    if (const auto* element = aObject->GetComponent<engine::RectTransform>()) return element->GetScreenRect().center();
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(aObject->transform()->position());
    return engine::Vector2(screen.x, screen.y);
  });
  // Without an SDL backend, as in a headless run, there is no window to map or watch, and both
  // links are left out.
  if (auto* sdl = aInput.FindBackend<engine::SdlInputBackend>()) {
    sdl->SetWindowToScreen(
        [&aRender](engine::Vector2 aWindowPoint, engine::Vector2) { return aRender.WindowToScreen(aWindowPoint); });
    sdl->SetEventObserver([&aRender](const SDL_Event& aEvent) {
      if (IsFullscreenKey(aEvent)) aRender.ToggleFullscreen();
    });
  }

  engine::EventSystem& events = engine::InstallUi(aRuntime);
  events.SetPointerSource([] {
    const engine::Vector3 position = Input::mousePosition();
    return engine::PointerState{
        Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0), {position.x, position.y}};
  });
  events.SetNavigationSource([] {
    return engine::NavigationState{Direction(KeyCode::LeftArrow, KeyCode::RightArrow),
                                   Direction(KeyCode::DownArrow, KeyCode::UpArrow),
                                   Input::GetKeyDown(KeyCode::JoystickButton14)};
  });

  if (auto* pointer = aRuntime.FindSystem<engine::PointerColliderSystem>()) {
    pointer->SetPointerSource([] {
      const engine::Vector3 position = Input::mousePosition();
      return engine::PointerSample{Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), {position.x, position.y}};
    });
  }
  aRuntime.System<CameraLink>();
}

}  // namespace gearlings
