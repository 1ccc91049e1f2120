// The page arrows of a scene told over several pages: once the shown page's story has been told (its controller has
// finished, or it has been held for a while on a string that the story play found nothing on screen to answer,
// such as the page's "play again"), the child turns to the next page with the arrow; past the last page the arrows
// lead on to the next scene.

#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/menus/NavigationArrows.h"
#include "game/story/GenericTriggers.h"
#include "game/story/StoryTimeController.h"

namespace autopilot {

namespace {

namespace Story = Tarnwick::StoryTime;

constexpr double kToldSeconds = 3.0;   // held this long on a string nothing answered: the page is told
constexpr double kRetrySeconds = 3.0;  // and the arrow is pressed again if the page did not turn

engine::Button* NextArrow(const SceneView& aScene) {
  for (auto* button : aScene.All<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const engine::PersistentCall& call : button->onClick.calls) {
      if (call.method == "MoveToNext" && dynamic_cast<NavigationArrows*>(call.target.Get()) != nullptr) return button;
    }
  }
  return nullptr;
}

class PagesPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "pages"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<NavigationArrows>() != nullptr; }
  void Reset() override {
    held_ = nullptr;
    heldSince_ = 0.0;
    lastTurn_ = -1.0;
  }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    const double now = scene.sceneSeconds();
    const auto* arrows = scene.First<NavigationArrows>();
    const auto page = static_cast<size_t>(arrows->index);
    if (arrows->index < 0 || page >= arrows->controllers.size() || !arrows->controllers[page]) return;
    auto* controller = arrows->controllers[page]->GetComponent<Story::StoryTimeController>();
    if (controller == nullptr) return;
    // Where the shown page's story is held, if on a string.
    const Story::StoryTimeTrigger* held = nullptr;
    const bool finished = controller->sequenceIndex >= static_cast<int32_t>(controller->allSequences.size());
    for (const WaitingTrigger& wait : scene.WaitingTriggers()) {
      if (wait.controller == controller && dynamic_cast<Story::WaitForString*>(wait.trigger) != nullptr) {
        held = wait.trigger;
      }
    }
    if (held != held_) {
      held_ = held;
      heldSince_ = now;
    }
    const bool told = finished || (held != nullptr && now - heldSince_ >= kToldSeconds);
    if (!told || aContext.hands.busy() || (lastTurn_ >= 0.0 && now - lastTurn_ < kRetrySeconds)) return;
    engine::Button* next = NextArrow(scene);
    if (next == nullptr || !aContext.hands.TapObject(scene, next->gameObject())) {
      aContext.Waiting("page " + std::to_string(page + 1) + " is told but no next-page arrow is on screen");
      return;
    }
    aContext.Decide("page " + std::to_string(page + 1) + " of " + std::to_string(arrows->controllers.size()) +
                    " is told; taps " + next->gameObject()->name);
    lastTurn_ = now;
  }

 private:
  const Story::StoryTimeTrigger* held_ = nullptr;
  double heldSince_ = 0.0;
  double lastTurn_ = -1.0;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakePagesPlay() { return std::make_unique<PagesPlay>(); }

}  // namespace autopilot
