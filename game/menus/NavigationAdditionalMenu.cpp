/*
 * Waits, frame by frame, for NavigationController::instance to exist and then adds additionalMenu
 * to it once. hasAddedMenu is the guard: after the hand-over Update returns at its first test, and
 * a component whose flag starts out true adds nothing.
 */
#include "game/menus/NavigationAdditionalMenu.h"

#include "engine/core/Log.h"
#include "game/menus/NavigationController.h"
#include "game/menus/NavigationNode.h"

ENGINE_DEFINE_TYPE(NavigationAdditionalMenu, "NavigationAdditionalMenu", engine::Behaviour)

void NavigationAdditionalMenu::Describe(engine::TypeBuilder<NavigationAdditionalMenu>& t) {
  t.Field("additionalMenu", &NavigationAdditionalMenu::additionalMenu);
  t.Field("hasAddedMenu", &NavigationAdditionalMenu::hasAddedMenu);
}

void NavigationAdditionalMenu::Update() {
  NavigationController* controller = NavigationController::instance.Get();
  if (controller == nullptr || hasAddedMenu) return;
  engine::Log::Info("Adding additional menu: " + additionalMenu.menuName);
  controller->AddMenu(additionalMenu);
  hasAddedMenu = true;
}
