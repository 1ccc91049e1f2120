#pragma once
// The race scene's commands for its controls: lane changes and the boost (MovePlayer) and the end of the race.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class RaceController;

class SceneControllerRaces : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerRaces)
  static void Describe(engine::TypeBuilder<SceneControllerRaces>& t);

  engine::Ref<RaceController> raceController;

  // 0 queues Down, 1 queues Up (no lane-limit check: the race drops what it cannot do), 2 fires the additive
  // boost when a pickup is collected; anything else does nothing.
  void MovePlayer(int aMoveType);
  // Gives the remote back to the menus' handler.
  void FinishedRace();
};
