// The shooting game: the child taps the shooting zone where Zorbit is, a little slower than the zone's cooldown
// so that every tap is a shot, and taps the last target once it shows.

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/autopilot/plays/Aiming.h"
#include "game/minigames/ShootZorbitSegments.h"
#include "game/minigames/ShootZorbitZone.h"

namespace autopilot {

namespace {

// The scene's object the child shoots at.
constexpr const char* kZorbit = "Zorbit";
// Added to the zone's cooldown between two taps, so that no tap falls inside it.
constexpr double kShotSlack = 0.15;

class ShootPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "shooting"; }
  bool Recognises(const SceneView& aScene) const override {
    return aScene.First<ShootZorbitZone>() != nullptr || aScene.First<ShootZorbitEnd>() != nullptr;
  }
  void Reset() override {
    nextShotAt_ = 0.0;
    lastTargetTapped_ = nullptr;
  }
  void Step(PlayContext& aContext) override {
    const SceneView& scene = aContext.scene;
    if (aContext.hands.busy() || scene.sceneSeconds() < nextShotAt_) return;
    if (ShootZorbitEnd* last = scene.First<ShootZorbitEnd>(); last != nullptr) {
      if (lastTargetTapped_.Get() == last->gameObject()) {
        aContext.Waiting("the cut-in after the last target");
      } else if (aContext.hands.TapObject(scene, last->gameObject())) {
        aContext.Decide("taps the last target");
        lastTargetTapped_ = last->gameObject();
      }
      return;
    }
    ShootZorbitZone* zone = scene.First<ShootZorbitZone>();
    const auto* area =
        zone != nullptr && zone->isActiveAndEnabled() ? zone->GetComponent<engine::Collider2D>() : nullptr;
    if (area == nullptr) return;
    const engine::GameObject* zorbit = scene.Find(kZorbit);
    std::optional<engine::Vector3> target;
    if (zorbit != nullptr) target = zorbit->transform()->position();
    const auto point = scene.WorldToScreen(AimShot(area->bounds(), target));
    if (!point) return;
    aContext.hands.Tap(*point);
    aContext.Decide(zorbit != nullptr ? "shoots at Zorbit" : "shoots at the zone");
    nextShotAt_ = scene.sceneSeconds() + zone->shotCool + kShotSlack;
  }

 private:
  double nextShotAt_ = 0.0;
  engine::Ref<engine::GameObject> lastTargetTapped_;
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeShootPlay() { return std::make_unique<ShootPlay>(); }

}  // namespace autopilot
