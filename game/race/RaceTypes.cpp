/*
 * Makes the race's enums, components and story events known to the type registry. The modules the
 * race builds on register first, then the enums, then the types. Each type is registered by
 * calling its StaticType and discarding the result, so the call matters for its effect alone.
 */
#include "game/race/RaceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/interaction/InteractionTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/minigames/MiniGameTypes.h"
#include "game/race/PopupButton.h"
#include "game/race/PopupButtonController.h"
#include "game/race/RaceController.h"
#include "game/race/RaceObstacleScript.h"
#include "game/race/RaceRemoteControls.h"
#include "game/race/RaceSpawnManager.h"
#include "game/race/RaceStoryEvents.h"
#include "game/race/RaceZorbitController.h"
#include "game/race/SceneControllerRaces.h"
#include "game/race/ShakeDeviceHandler.h"
#include "game/race/SpawnPopupButtons.h"
#include "game/sound/SoundTypes.h"

namespace Tarnwick::StoryTime {

// A new race component or story event needs a StaticType call in this list besides its
// ENGINE_DEFINE_TYPE.
void RegisterRaceTypes() {
  // This function sits inside Tarnwick::StoryTime; the leading :: on the menu call below picks the
  // function of the global namespace.
  RegisterInteractionTypes();
  RegisterSoundTypes();
  RegisterMiniGameTypes();
  ::RegisterMenuTypes();
  engine::RegisterUiTypes();
  engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  // Names are paired with explicit numbers, so a reordered or extended enum has to be matched here
  // by hand.
  registry.RegisterEnum<RaceEntities>("RaceEntities", {{"random", 0},
                                                       {"randomObstacle", 1},
                                                       {"voltrixCube", 2},
                                                       {"box1", 3},
                                                       {"box2", 4},
                                                       {"dirtPile", 5},
                                                       {"junkedBlueCar", 6},
                                                       {"junkedGreenCar", 7},
                                                       {"autoBoostVoltrixCube", 8},
                                                       {"pickup", 9}});
  // RaceZorbitController subtracts 1 from these values to get a lane index, top 0 and bottom 1, so
  // the numbering and that arithmetic must change together.
  registry.RegisterEnum<Lanes>("Lanes", {{"random", 0}, {"top", 1}, {"bottom", 2}});
  // The enum is nested in RaceObstacleScript but is registered under its bare name, which
  // therefore has to stay distinct from other enum names.
  registry.RegisterEnum<RaceObstacleScript::ObstacleType>(
      "ObstacleType", {{"obstacle", 0}, {"boost", 1}, {"autoBoost", 2}, {"fillGauge", 3}});

  (void)RaceController::StaticType();
  (void)RaceSpawnEntity::StaticType();
  (void)ManualSpawnEntity::StaticType();
  (void)RaceSpawnManager::StaticType();
  (void)RaceObstacleScript::StaticType();
  (void)PopupButton::StaticType();
  (void)PopupButtonController::StaticType();
  (void)RaceZorbitController::StaticType();
  (void)SceneControllerRaces::StaticType();
  (void)ShakeDeviceHandler::StaticType();
  (void)RaceSuccessfulShake::StaticType();
  (void)RaceRemoteControls::StaticType();

  (void)StoryTimeRaceController::StaticType();
  (void)SpawnPopupButtons::StaticType();
  (void)AddRaceEntity::StaticType();
  (void)BranchOnRampCheck::StaticType();
  (void)DecreaseRampCount::StaticType();
  (void)DisableSpawning::StaticType();
  (void)EnableSpawning::StaticType();
  (void)RaceBoostZorbit::StaticType();
  (void)RaceCompleteWon::StaticType();
  (void)RaceLerpSpeed::StaticType();
  (void)RaceModeShakeState::StaticType();
  (void)ToggleSpawnManagaer::StaticType();
  (void)WaitForCaptureZorbit::StaticType();
  (void)WaitForNoObstacles::StaticType();
  (void)WaitForRaceObstaclesDodged::StaticType();
}

}  // namespace Tarnwick::StoryTime
