// The gas canisters: the child taps each canister while its target shows, a moment after it appears, once.

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/minigames/Canister.h"
#include "game/minigames/GasController.h"

namespace autopilot {

namespace {

// Measured in scene seconds from the step that first finds the target showing, not from the moment
// it appeared.
constexpr double kReactionSeconds = 0.2;

class GasCanistersPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "canisters"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<GasController>() != nullptr; }
  void Reset() override {
    targetSeen_.clear();
    tapped_.clear();
  }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    const double now = scene.sceneSeconds();
    // Entries whose reference has become empty are dropped first, so the lookups below compare
    // live canisters only.
    std::erase_if(targetSeen_, [](const auto& aEntry) { return !aEntry.first; });
    std::erase_if(tapped_, [](const engine::Ref<Canister>& aCanister) { return !aCanister; });
    for (Canister* canister : scene.All<Canister>()) {
      const bool showing = canister->target && canister->target->activeInHierarchy();
      const engine::Ref<Canister> handle = canister;
      auto seen = std::find_if(targetSeen_.begin(), targetSeen_.end(),
                               [&](const auto& aEntry) { return aEntry.first == handle; });
      if (!showing) {
        // Hiding the target forgets its time, so a later showing has to wait out the full reaction
        // time again.
        if (seen != targetSeen_.end()) targetSeen_.erase(seen);
        continue;
      }
      if (seen == targetSeen_.end()) {
        targetSeen_.emplace_back(handle, now);
        continue;
      }
      // A target first seen at 4.0 s is passed over at 4.1 s and may be tapped at 4.25 s, if the
      // hands are free by then.
      if (now - seen->second < kReactionSeconds || aContext.hands.busy() ||
          std::find(tapped_.begin(), tapped_.end(), handle) != tapped_.end()) {
        continue;
      }
      // A tap that fails leaves the canister unmarked, so the next step tries it again.
      if (!aContext.hands.TapObject(scene, canister->gameObject())) continue;
      tapped_.push_back(handle);
      const engine::Transform* spawn = canister->transform()->parent();
      aContext.Decide("taps the canister at " + (spawn ? spawn->gameObject()->Path() : canister->gameObject()->name) +
                      " while its target shows");
    }
    aContext.Waiting("a canister with its target showing");
  }

 private:
  std::vector<std::pair<engine::Ref<Canister>, double>> targetSeen_;
  // Kept when a target hides, so a canister that shows its target again is not tapped twice; Reset
  // empties it.
  std::vector<engine::Ref<Canister>> tapped_;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeGasCanistersPlay() { return std::make_unique<GasCanistersPlay>(); }

}  // namespace autopilot
