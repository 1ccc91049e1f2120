/*
 * Makes the mini-game types known to the type registry, after the engine and game modules they
 * build on. Each class is registered by calling its StaticType for the effect alone, which is why
 * the results are cast to void. CardValue is an enum with no StaticType, so it gets a table of
 * names and numbers instead.
 */
#include "game/minigames/MiniGameTypes.h"

#include "engine/anim/Anim.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/BotSelectionBot.h"
#include "game/minigames/BotSelectionBranch.h"
#include "game/minigames/BotSelectionController.h"
#include "game/minigames/Canister.h"
#include "game/minigames/CardMatchIntro.h"
#include "game/minigames/CardMatchingController.h"
#include "game/minigames/CardScript.h"
#include "game/minigames/FillGaugeController.h"
#include "game/minigames/GasController.h"
#include "game/minigames/PositionPuzzle.h"
#include "game/minigames/PuzzleBot.h"
#include "game/minigames/SceneControllerBotSelection.h"
#include "game/minigames/ShootZorbitSegments.h"
#include "game/minigames/ShootZorbitZone.h"
#include "game/minigames/SliderSFX.h"
#include "game/minigames/WaitForFullGauge.h"
#include "game/sound/SoundTypes.h"

namespace Tarnwick::StoryTime {

// The numbers in the CardValue table are the enum's own positions, with match1 at 0, zorbit at 11
// and tutorial at 12. A value inserted in the middle of the enum shifts those after it, so the
// table must be changed along with it.
void RegisterMiniGameTypes() {
  // The shared modules come before the mini-game types whose fields refer to their classes:
  // CardMatchingController holds an Animator, for example, and FillGaugeController a Slider.
  RegisterSoundTypes();
  RegisterInteractionTypes();
  engine::RegisterAnimTypes();
  engine::RegisterUiTypes();
  engine::RegisterPhysics2DTypes();
  engine::RegisterRenderTypes();

  // One line per mini-game type, grouped by game.
  // Robot selection.
  (void)BotSelectionBot::StaticType();
  (void)BotSelectionController::StaticType();
  (void)SceneControllerBotSelection::StaticType();
  (void)BotSelectionBranch::StaticType();
  // Transform puzzle.
  (void)PositionPuzzle::StaticType();
  (void)PuzzleBot::StaticType();
  // Gas canisters and the fill gauge.
  (void)GasController::StaticType();
  (void)Canister::StaticType();
  (void)FillGaugeController::StaticType();
  (void)WaitForFullGauge::StaticType();
  (void)SliderSFX::StaticType();
  // Memory cards.
  engine::TypeRegistry::Get().RegisterEnum<CardValue>(
      "CardValue", {{"match1", 0}, {"match2", 1}, {"match3", 2}, {"match4", 3}, {"match5", 4}, {"match6", 5},
                    {"match7", 6}, {"match8", 7}, {"match9", 8}, {"match10", 9}, {"match11", 10}, {"zorbit", 11},
                    {"tutorial", 12}});
  (void)CardData::StaticType();
  (void)CardScript::StaticType();
  (void)CardMatchingController::StaticType();
  (void)CardMatchIntro::StaticType();
  (void)zorbit_tutorial::StaticType();
  (void)skip_intro::StaticType();
  // Shooting game.
  (void)ShootZorbitZone::StaticType();
  (void)SZorbit::StaticType();
  (void)ShootZorbitEnd::StaticType();
  (void)VessikShoot::StaticType();
  (void)ShootZorbitController::StaticType();
}

}  // namespace Tarnwick::StoryTime
