#pragma once
// The crayon box: at most one crayon is raised, and the raised one gives the colouring book its colour.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/colouring/CrayonColor.h"

class CrayonsController : public engine::Behaviour {
 public:
  ENGINE_TYPE(CrayonsController)
  static void Describe(engine::TypeBuilder<CrayonsController>& t);

  engine::Ref<CrayonColor> previousCrayon;

  // Bound to each crayon's button with that crayon: the raised crayon tapped again is lowered and colouring
  // stops; another crayon takes its place and its colour.
  void ColorSelect(CrayonColor* crayon);
  // The box shown again starts with every crayon lowered and colouring off.
  void OnEnable() override;
};
