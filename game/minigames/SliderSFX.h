#pragma once
// Plays a filling sound on "sfx" when the scene calls PlayFillSFX (a slider's value change, an animation event).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class SliderSFX : public engine::Behaviour {
 public:
  ENGINE_TYPE(SliderSFX)
  static void Describe(engine::TypeBuilder<SliderSFX>& t);
  std::shared_ptr<engine::AudioClip> fillSFX;
  void PlayFillSFX();
};
