#include "game/catchgame/SceneControllerCatchZorbit.h"

#include "game/menus/AppleTVInputHandler.h"

ENGINE_DEFINE_TYPE(SceneControllerCatchZorbit, "SceneControllerCatchZorbit", engine::Behaviour)

void SceneControllerCatchZorbit::Start() { AppleTVInputHandler::isInputActive = false; }

// The flag outlives the scene: left off, the remote could not drive the menus of any later scene.
void SceneControllerCatchZorbit::OnDestroy() { AppleTVInputHandler::isInputActive = true; }
