#pragma once
// One selectable robot on the selection screen. A tap on its collider (or Activate) highlights it, dims the
// others, shows its name and the Next button; a robot named "?????" shows its name but leaves Next locked.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class BotSelectionBot : public engine::Behaviour {
 public:
  ENGINE_TYPE(BotSelectionBot)
  static void Describe(engine::TypeBuilder<BotSelectionBot>& t);
  static constexpr const char* kLockedName = "?????";

  engine::Ref<engine::GameObject> controller;  // carries the BotSelectionController
  std::string botName;
  engine::Ref<engine::Text> nameDisplay;
  engine::Ref<engine::GameObject> nextButton;
  std::shared_ptr<engine::Sprite> standardSprite;
  std::shared_ptr<engine::Sprite> selectedSprite;
  std::shared_ptr<engine::Sprite> nextButtonOK;
  std::shared_ptr<engine::Sprite> nextButtonLocked;
  std::shared_ptr<engine::AudioClip> selectedSFX;
  std::shared_ptr<engine::Sprite> prevSprite;  // restored when another robot is selected

  // Selects this robot, as a tap does.
  void Activate();
  void OnMouseDown() override { Activate(); }
};
