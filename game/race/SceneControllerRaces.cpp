/*
 * Turns control commands into race input: lane changes are queued on the controller, while a boost
 * fires at once.
 */
#include "game/race/SceneControllerRaces.h"

#include "game/menus/AppleTVInputHandler.h"
#include "game/race/RaceController.h"

ENGINE_DEFINE_TYPE(SceneControllerRaces, "SceneControllerRaces", engine::Behaviour)

void SceneControllerRaces::Describe(engine::TypeBuilder<SceneControllerRaces>& t) {
  t.Field("raceController", &SceneControllerRaces::raceController);
  t.Operation("MovePlayer", &SceneControllerRaces::MovePlayer);
  t.Operation("FinishedRace", &SceneControllerRaces::FinishedRace);
}

void SceneControllerRaces::MovePlayer(int aMoveType) {
  if (!raceController) return;
  switch (aMoveType) {
    case 0:
      raceController->inputQueue.push_back(RaceController::Direction::Down);
      break;
    case 1:
      raceController->inputQueue.push_back(RaceController::Direction::Up);
      break;
    case 2:
      // Without canBoost the command is dropped, not kept for later.
      if (raceController->canBoost) raceController->NewBoost();
      break;
    default:
      break;
  }
}

// The flag is static, so it is set even when no race controller is assigned.
void SceneControllerRaces::FinishedRace() { AppleTVInputHandler::isInputActive = true; }
