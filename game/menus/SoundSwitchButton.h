#pragma once
// One of the settings page's switches (narration, music, sound effects, captions): pressing it turns the switch
// over, at once and for every later run; it shows the switch's state with the on or the off picture.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class SoundSwitchButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(SoundSwitchButton)
  static void Describe(engine::TypeBuilder<SoundSwitchButton>& t);

  // "Narration", "Music", "Effects" or "Captions".
  std::string switchName;
  engine::Ref<engine::Image> stateImage;
  std::shared_ptr<engine::Sprite> onSprite;
  std::shared_ptr<engine::Sprite> offSprite;

  void OnEnable() override { Refresh(); }
  void Toggle();
  bool IsOn() const;

 private:
  void Refresh();
};
