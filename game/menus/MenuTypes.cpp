#include "game/menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/AppleTVInputHandler.h"
#include "game/menus/NavigationAdditionalMenu.h"
#include "game/menus/NavigationController.h"
#include "game/menus/NavigationScrollRectOverride.h"

void RegisterMenuTypes() {
  static const bool registered = [] {
    engine::RegisterUiTypes();
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterEnum<Direction>("Direction", {{"up", 0}, {"down", 1}, {"left", 2}, {"right", 3}, {"none", 4}});
    registry.RegisterEnum<AnimType>("AnimType", {{"highlight", 0}, {"unhighlight", 1}});
    (void)NavigationCoords::StaticType();
    (void)NavigationMenu::StaticType();
    (void)NavigationNode::StaticType();
    (void)NavigationController::StaticType();
    (void)NavigationAdditionalMenu::StaticType();
    (void)NavigationScrollRectOverride::StaticType();
    (void)AppleTVInputHandler::StaticType();
    return true;
  }();
  (void)registered;
}
