#pragma once
// One canister of the gas game. When it starts it plays one of five authored flights; the flight's events say
// when it can be hit (TapOK, TapNotOK), when it lets its gas go (ReleaseGas) and when it ends unshot
// (KillCanister). A press on it while it can be hit shoots it. Either way it hides and is removed 0.8 s later.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

class Canister : public engine::Behaviour {
 public:
  ENGINE_TYPE(Canister)
  static void Describe(engine::TypeBuilder<Canister>& t);
  static constexpr float kRemovalDelay = 0.8f;
  static constexpr const char* kDirections[] = {"Right", "Left", "Up", "Down", "DownTrue"};

  engine::Ref<engine::GameObject> target;  // the crosshair shown while the canister can be hit
  std::shared_ptr<engine::AudioClip> shotSFX;
  std::shared_ptr<engine::AudioClip> missSFX;
  std::shared_ptr<engine::AudioClip> missSFX2;

  bool TapOKVariable() const { return tapOK; }
  bool WaitingToDie() const { return waitingToDie; }

  // Picks the flight.
  void Start() override;
  void OnMouseDown() override;
  // The remote's select on this canister: shoots it when it can be hit, else logs "target not ready!".
  void RemoteClickDown();
  void TapOK();
  void TapNotOK() { tapOK = false; }
  void ReleaseGas();
  void KillCanister();

 private:
  void Shoot();
  void Hide();
  engine::Routine Removal();
  bool tapOK = false;
  bool waitingToDie = false;
};
