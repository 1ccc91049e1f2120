// The transform puzzle: while the story waits for the power gauge to fill, the child taps the gears on screen
// (the buttons that add a pickup to the gauge), one at a time.

#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/minigames/FillGaugeController.h"
#include "game/minigames/WaitForFullGauge.h"

namespace autopilot {

namespace {

constexpr double kTapSeconds = 0.8;

bool FillsGauge(const engine::Button& aButton) {
  for (const engine::PersistentCall& call : aButton.onClick.calls) {
    if (call.method == "IncrementPickup") return true;
  }
  return false;
}

class PuzzlePlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "puzzle"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<FillGaugeController>() != nullptr; }
  void Reset() override { lastTap_ = -1.0; }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    bool gaugeAwaited = false;
    for (const WaitingTrigger& wait : scene.WaitingTriggers()) {
      gaugeAwaited = gaugeAwaited || dynamic_cast<WaitForFullGauge*>(wait.trigger) != nullptr;
    }
    const double now = scene.sceneSeconds();
    if (!gaugeAwaited || aContext.hands.busy() || (lastTap_ >= 0.0 && now - lastTap_ < kTapSeconds)) return;
    for (engine::Button* gear : scene.All<engine::Button>()) {
      if (!gear->IsInteractable() || !FillsGauge(*gear) || !aContext.hands.TapObject(scene, gear->gameObject())) {
        continue;
      }
      aContext.Decide("taps " + gear->gameObject()->name + " to fill the gauge");
      lastTap_ = now;
      return;
    }
    aContext.Waiting("the gauge is not full and no gear is left to tap");
  }

 private:
  double lastTap_ = -1.0;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakePuzzlePlay() { return std::make_unique<PuzzlePlay>(); }

}  // namespace autopilot
