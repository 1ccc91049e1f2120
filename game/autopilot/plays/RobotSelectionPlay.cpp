// Robot selection: the child looks at the robots for a moment, then taps one; a different run (--seed) picks a
// different robot, in turn through the robots that can be chosen (the locked "?????" one never). The Next button
// that then shows is the story play's to press.

#include <algorithm>

#include "game/autopilot/AutopilotPlay.h"
#include "game/minigames/BotSelectionBot.h"
#include "game/minigames/BotSelectionController.h"

namespace autopilot {

namespace {

constexpr double kLookSeconds = 1.5;
constexpr double kRetrySeconds = 3.0;

class RobotSelectionPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "robots"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<BotSelectionController>() != nullptr; }
  void Reset() override { lastTap_ = -1.0; }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    const double now = scene.sceneSeconds();
    if (aContext.hands.busy() || now < kLookSeconds || (lastTap_ >= 0.0 && now - lastTap_ < kRetrySeconds)) return;
    std::vector<BotSelectionBot*> robots;
    for (BotSelectionBot* robot : scene.All<BotSelectionBot>()) {
      if (robot->botName != BotSelectionBot::kLockedName && scene.ScreenPointOf(robot->gameObject())) {
        robots.push_back(robot);
      }
    }
    if (robots.empty()) {
      aContext.Waiting("no robot to choose on screen");
      return;
    }
    BotSelectionBot* chosen = robots[scene.seed() % robots.size()];
    // Chosen already: its name shows and Next is up.
    const auto* controller = scene.First<BotSelectionController>();
    if (controller->selectedBot == chosen->botName && chosen->nextButton && chosen->nextButton->activeInHierarchy()) {
      return;
    }
    aContext.hands.TapObject(scene, chosen->gameObject());
    aContext.Decide("picks " + chosen->botName + " (seed " + std::to_string(scene.seed()) + ": robot " +
                    std::to_string(scene.seed() % robots.size() + 1) + " of " + std::to_string(robots.size()) + ")");
    lastTap_ = now;
  }

 private:
  double lastTap_ = -1.0;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeRobotSelectionPlay() { return std::make_unique<RobotSelectionPlay>(); }

}  // namespace autopilot
