#pragma once
// Adds one more menu to the scene's navigation controller once the controller exists (a part of the scene that
// comes later brings its own menu). The added menu gets the next free index.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/NavigationMenu.h"

class NavigationAdditionalMenu : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationAdditionalMenu)
  static void Describe(engine::TypeBuilder<NavigationAdditionalMenu>& t);

  NavigationMenu additionalMenu;
  bool hasAddedMenu = false;

  void Update() override;
};
