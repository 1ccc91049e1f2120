#pragma once
// The pop-up challenge: buttons pop up at random clear places of the `hud` area under a motion blur, and the
// child has `timeAmount` seconds to tap them all. Success places an automatic boost pickup ahead of the robot,
// failure clears the buttons and places an obstacle there; both go through the spawn manager. Lane changes stay
// off for the rest of the scene once the controller exists.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MotionBlur.h"

class RaceController;

class PopupButtonController : public engine::Behaviour {
 public:
  ENGINE_TYPE(PopupButtonController)
  static void Describe(engine::TypeBuilder<PopupButtonController>& t);

  static constexpr const char* kButtonTag = "PopupButton";
  // Blocked places tried again per button before it is given up.
  static constexpr int kMaxAttempts = 10;
  // Where the reward or the obstacle is placed: x = 8 in the top lane.
  static constexpr float kPlacementX = 8.0f;

  static PopupButtonController* instance;

  engine::Ref<RaceController> currentRaceController;
  std::shared_ptr<engine::AudioClip> popSFX;
  engine::Ref<engine::GameObject> hud;
  engine::Ref<engine::MotionBlur> mBlur;
  engine::Ref<engine::GameObject> vfxCanvas;
  std::vector<engine::Ref<engine::GameObject>> buttonsTypes;
  int32_t buttonAmount = 0;
  float timeAmount = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> buttons;
  bool buttonsSpawned = false;
  float time = 0.0f;

  void Awake() override;
  void OnDestroy() override;
  // Counts the challenge's time; fails it once the time is up.
  void Update() override;

  void SpawnButtons();
  // A random point of the hud's square, in world space.
  engine::Vector3 GetSpawnPoint() const;
  void ClearButtons();
  void CheckButtons();
  void CheckSuccess();
  void CheckFail();

 private:
  void EndChallenge();
};
