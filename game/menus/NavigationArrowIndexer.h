#pragma once
// A page's number, told to the page arrows whenever the page is shown.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class NavigationArrows;

class NavigationArrowIndexer : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationArrowIndexer)
  static void Describe(engine::TypeBuilder<NavigationArrowIndexer>& t);

  int32_t arrowIndex = 0;
  engine::Ref<NavigationArrows> nArrows;

  // Sets the arrows' page to this one.
  void OnEnable() override;
};
