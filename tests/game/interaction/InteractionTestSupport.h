#pragma once
// Shared by the interaction and action tests: a runtime on the interaction fixtures with input (scripted from a
// fixture file), 2D and 3D physics and animation, taps placed through the main camera, and a probe interactable
// that writes what it hears to a log, frame by frame.

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "game/actions/ActionTypes.h"
#include "game/interaction/StoryTimeInteractable.h"

namespace interactiontest {

inline constexpr double kDt = 1.0 / 60.0;

inline std::string FixtureDir() { return std::string(GEARLINGS_FIXTURES) + "/interaction"; }
inline std::string InputScript(const std::string& aName) { return FixtureDir() + "/Input/" + aName + ".json"; }

// Records every notification as "FRAME:Object.Kind(x,y)" (exits add whether interaction changed).
class ProbeInteractable : public Tarnwick::StoryTime::StoryTimeInteractable {
 public:
  ENGINE_TYPE(ProbeInteractable)
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void MouseDownAction(engine::Vector2 aPosition) override { Note("Down", aPosition); }
  void MouseUpAction(engine::Vector2 aPosition) override { Note("Up", aPosition); }
  void MouseExitAction(engine::Vector2 aPosition, bool aInteractChange) override {
    Note(aInteractChange ? "ExitSwitch" : "Exit", aPosition);
  }
  void MouseEnterAction(engine::Vector2 aPosition) override { Note("Enter", aPosition); }

 private:
  void Note(const char* aKind, engine::Vector2 aPosition) {
    Log().push_back(std::to_string(engine::Time::frameCount()) + ":" + gameObject()->name + "." + aKind + "(" +
                    std::to_string(static_cast<int>(aPosition.x)) + "," +
                    std::to_string(static_cast<int>(aPosition.y)) + ")");
  }
};
inline ENGINE_DEFINE_TYPE(ProbeInteractable, "ProbeInteractable", Tarnwick::StoryTime::StoryTimeInteractable)

// The main camera's screen position of an object, as the player resolves taps.
inline std::optional<engine::Vector2> ScreenPositionThroughMainCamera(engine::GameObject* aObject) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(aObject->transform()->position());
  return engine::Vector2(screen.x, screen.y);
}

// Everything a story scene with touch needs; the process-wide switches start from their defaults.
inline void Install(engine::Runtime& aRuntime, const std::string& aInputScript = {}) {
  Tarnwick::StoryTime::RegisterActionTypes();
  (void)ProbeInteractable::StaticType();
  Tarnwick::StoryTime::StoryTimeInteractable::canInteract = true;
  ProbeInteractable::Log().clear();
  engine::InstallContent(aRuntime, FixtureDir());
  engine::InstallPhysics2D(aRuntime);
  engine::InstallPhysics3D(aRuntime);
  engine::InstallAnim(aRuntime);
  engine::InstallInput(aRuntime, {.scriptFile = aInputScript})
      .SetScreenPositionResolver(ScreenPositionThroughMainCamera);
}

inline void StepFrames(engine::Runtime& aRuntime, int aCount) {
  for (int i = 0; i < aCount; ++i) aRuntime.Step(kDt);
}

}  // namespace interactiontest
