/*
 * Registers the startup components, the permission enum and the engine types they build on, all
 * behind one function that can be called repeatedly. A new startup component needs its own
 * StaticType line in the list.
 */
#include "game/startup/StartupTypes.h"

#include "engine/anim/Anim.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/startup/DeviceAdaptation.h"
#include "game/startup/ExpansionCheck.h"
#include "game/startup/LoadingRelay.h"
#include "game/startup/NewSplash.h"
#include "game/startup/PermissionManager.h"
#include "game/startup/Platform.h"
#include "game/startup/SceneControllers.h"
#include "game/startup/SceneUtilities.h"

void RegisterStartupTypes() {
  // A function-local static is initialised on the first call, so the lambda runs once and later
  // calls do nothing. C++ also makes concurrent first callers wait until it has finished.
  static const bool registered = [] {
    // The engine's types go first, as fields of the game's components refer to some of them, such
    // as Animator and ScrollRect.
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    // The 0 must match the enumerator's value, which PermissionManager passes to the plug-in as an
    // int.
    engine::TypeRegistry::Get().RegisterEnum<AndroidPermissions>("AndroidPermissions", {{"writeExternalStorage", 0}});
    (void)NewSplash::StaticType();
    (void)QuorvaneSplash::StaticType();
    (void)LumettoSplash::StaticType();
    (void)SplashScreen::StaticType();
    (void)AndroidObbChecker::StaticType();
    (void)DownloadObbExample::StaticType();
    (void)PermissionButton::StaticType();
    (void)PermissionManager::StaticType();
    (void)LoadingPrep::StaticType();
    (void)LoadingScene::StaticType();
    (void)SceneControllerGeneral::StaticType();
    (void)SceneControllerIntro::StaticType();
    (void)SceneControllerTitle::StaticType();
    (void)SceneControllerEndScreen::StaticType();
    (void)TextBoxHandler::StaticType();
    (void)EndGame::StaticType();
    (void)StoryBookmark::StaticType();
    (void)AnimationLength::StaticType();
    (void)CameraAdjuster::StaticType();
    (void)Platform::StaticType();
    (void)FPS::StaticType();
    (void)BasicSceneTransition::StaticType();
    (void)AnimationEventCalls::StaticType();
    (void)Optimize::StaticType();
    (void)CollisionDust::StaticType();
    // The value has no meaning of its own; it gives the static something to hold.
    return true;
  }();
  (void)registered;
}
