#include "game/minigames/MiniGameTypes.h"

#include "engine/anim/Anim.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/minigames/BotSelectionBot.h"
#include "game/minigames/BotSelectionBranch.h"
#include "game/minigames/BotSelectionController.h"
#include "game/minigames/Canister.h"
#include "game/minigames/FillGaugeController.h"
#include "game/minigames/GasController.h"
#include "game/minigames/PositionPuzzle.h"
#include "game/minigames/PuzzleBot.h"
#include "game/minigames/SceneControllerBotSelection.h"
#include "game/minigames/SliderSFX.h"
#include "game/minigames/WaitForFullGauge.h"
#include "game/sound/SoundTypes.h"

namespace Tarnwick::StoryTime {

void RegisterMiniGameTypes() {
  RegisterSoundTypes();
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
}

}  // namespace Tarnwick::StoryTime
