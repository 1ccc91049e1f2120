#pragma once
// Narrows the colouring scene's background on screens narrower than 1.7 : 1, once when it is created.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class ColorBackgroundController : public engine::Behaviour {
 public:
  ENGINE_TYPE(ColorBackgroundController)
  static void Describe(engine::TypeBuilder<ColorBackgroundController>& t);

  static constexpr float referenceRatio = 16.0f / 9.0f;

  void Awake() override;
};
