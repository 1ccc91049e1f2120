#pragma once
// The selection scene's controller: an animation event calls FocusVessik to select the first robot.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/minigames/BotSelectionBot.h"

class SceneControllerBotSelection : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerBotSelection)
  static void Describe(engine::TypeBuilder<SceneControllerBotSelection>& t);
  static inline engine::Ref<SceneControllerBotSelection> instance;

  std::vector<engine::Ref<BotSelectionBot>> bots;

  void Awake() override { instance = this; }
  // Selects the first robot of bots (nothing when there is none).
  void FocusVessik();
};
