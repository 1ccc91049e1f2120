/*
 * Registers the types of the menus and navigation in one pass: the engine's UI types, two enums,
 * the menu components and last the grown-ups' screens. The work sits in the initialiser of a
 * function-local static, so the first call does it and later calls do nothing.
 */
#include "game/menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/ActivitiesMenu.h"
#include "game/menus/AppleTVInputHandler.h"
#include "game/menus/Menu.h"
#include "game/menus/GrownUpsTypes.h"
#include "game/menus/NavigationAdditionalMenu.h"
#include "game/menus/NavigationArrowIndexer.h"
#include "game/menus/NavigationArrows.h"
#include "game/menus/NavigationController.h"
#include "game/menus/NavigationScrollRectOverride.h"
#include "game/menus/SceneIdentifier.h"
#include "game/menus/SceneSelection.h"
#include "game/menus/SceneSelectionHandler.h"
#include "game/menus/SceneSelectionMenu.h"
#include "game/menus/StartButton.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TransitionCanvas.h"

void RegisterMenuTypes() {
  // C++ runs this initialiser once even when threads call at the same time. Nothing called inside
  // may call RegisterMenuTypes again, as re-entering the initialisation is undefined behaviour.
  static const bool registered = [] {
    engine::RegisterUiTypes();
    auto& registry = engine::TypeRegistry::Get();
    // Names and numbers are paired by hand, so a change to Direction or AnimType has to be
    // repeated here.
    registry.RegisterEnum<Direction>("Direction", {{"up", 0}, {"down", 1}, {"left", 2}, {"right", 3}, {"none", 4}});
    registry.RegisterEnum<AnimType>("AnimType", {{"highlight", 0}, {"unhighlight", 1}});
    (void)NavigationCoords::StaticType();
    (void)NavigationMenu::StaticType();
    (void)NavigationNode::StaticType();
    (void)NavigationController::StaticType();
    (void)NavigationAdditionalMenu::StaticType();
    (void)NavigationScrollRectOverride::StaticType();
    (void)AppleTVInputHandler::StaticType();
    (void)Menu::StaticType();
    (void)MenuButton::StaticType();
    (void)TitleMenu::StaticType();
    (void)SceneIdentifier::StaticType();
    (void)SceneSelection::StaticType();
    (void)SceneSelectionMenu::StaticType();
    (void)SceneSelectionHandler::StaticType();
    (void)NavigationArrows::StaticType();
    (void)NavigationArrowIndexer::StaticType();
    (void)StartButton::StaticType();
    (void)TransitionCanvas::StaticType();
    (void)ActivitiesMenu::StaticType();
    RegisterGrownUpsTypes();
    return true;
  }();
  (void)registered;
}
