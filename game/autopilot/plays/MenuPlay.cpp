// The splash and the title menu: the splash is watched until it hands over by itself; in the title menu the
// child presses Start Story (the button whose click runs the menu's "StartStory" action), which starts the story
// from its beginning.

#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/startup/NewSplash.h"
#include "game/startup/SceneControllers.h"

namespace autopilot {

namespace {

constexpr double kLookSeconds = 1.0;   // the child looks at the menu before pressing
constexpr double kRetrySeconds = 3.0;  // and presses again if nothing happened

engine::Button* StartStoryButton(const SceneView& aScene) {
  for (auto* button : aScene.All<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const engine::PersistentCall& call : button->onClick.calls) {
      const auto* argument = std::get_if<std::string>(&call.arg);
      if (call.method == "CallAction" && argument != nullptr && *argument == "StartStory") return button;
    }
  }
  return nullptr;
}

class MenuPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "menus"; }
  bool Recognises(const SceneView& aScene) const override {
    return aScene.First<NewSplash>() != nullptr || aScene.First<SceneControllerTitle>() != nullptr;
  }
  void Reset() override {
    watching_ = false;
    lastPress_ = -1.0;
  }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    if (scene.First<NewSplash>() != nullptr) {
      if (!watching_) aContext.Decide("watches the splash screens");
      watching_ = true;
      aContext.Waiting("the splash screens to hand over to the title menu");
      return;
    }
    const double now = scene.sceneSeconds();
    if (aContext.hands.busy() || now < kLookSeconds || (lastPress_ >= 0.0 && now - lastPress_ < kRetrySeconds)) return;
    engine::Button* start = StartStoryButton(scene);
    if (start == nullptr || !aContext.hands.TapObject(scene, start->gameObject())) {
      aContext.Waiting("no Start Story button on screen");
      return;
    }
    aContext.Decide("presses Start Story (" + start->gameObject()->name + ")");
    lastPress_ = now;
  }

 private:
  bool watching_ = false;
  double lastPress_ = -1.0;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeMenuPlay() { return std::make_unique<MenuPlay>(); }

}  // namespace autopilot
