/*
 * Registers the fields of grid places and menus by name, so that menus can be described as data.
 */
#include "game/menus/NavigationMenu.h"

#include "game/menus/NavigationNode.h"

ENGINE_DEFINE_TYPE(NavigationCoords, "NavigationCoords", void)
ENGINE_DEFINE_TYPE(NavigationMenu, "NavigationMenu", void)

void NavigationCoords::Describe(engine::TypeBuilder<NavigationCoords>& t) {
  t.Field("row", &NavigationCoords::row);
  t.Field("column", &NavigationCoords::column);
}

void NavigationMenu::Describe(engine::TypeBuilder<NavigationMenu>& t) {
  t.Field("menuName", &NavigationMenu::menuName);
  t.Field("menuButtons", &NavigationMenu::menuButtons);
  t.Field("startingRow", &NavigationMenu::startingRow);
  t.Field("startingColumn", &NavigationMenu::startingColumn);
  // The borders are registered as plain numbers; whether each is in force is worked out by
  // NavigationController::GetMenuBorders when the menu is selected.
  t.Field("minRowBorder", &NavigationMenu::minRowBorder);
  t.Field("maxRowBorder", &NavigationMenu::maxRowBorder);
  t.Field("minColumnBorder", &NavigationMenu::minColumnBorder);
  t.Field("maxColumnBorder", &NavigationMenu::maxColumnBorder);
}
