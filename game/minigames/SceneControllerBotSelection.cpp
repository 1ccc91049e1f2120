/*
 * Passes a FocusVessik call on to the Activate method of the first robot in the list.
 */
#include "game/minigames/SceneControllerBotSelection.h"

ENGINE_DEFINE_TYPE(SceneControllerBotSelection, "SceneControllerBotSelection", engine::Behaviour)

void SceneControllerBotSelection::Describe(engine::TypeBuilder<SceneControllerBotSelection>& t) {
  t.Field("bots", &SceneControllerBotSelection::bots);
  t.Operation("FocusVessik", &SceneControllerBotSelection::FocusVessik);
}

void SceneControllerBotSelection::FocusVessik() {
  // The first entry can exist and still refer to nothing.
  if (!bots.empty() && bots.front()) bots.front()->Activate();
}
