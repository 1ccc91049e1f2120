/*
 * Opens the chapter list in three steps: shows its canvas, selects its navigation menu and marks
 * the scene selection handler active.
 */
#include "game/menus/ActivitiesMenu.h"

#include "engine/core/GameObject.h"
#include "game/menus/NavigationController.h"
#include "game/menus/SceneSelectionHandler.h"

ENGINE_DEFINE_TYPE(ActivitiesMenu, "ActivitiesMenu", engine::Behaviour)

void ActivitiesMenu::Describe(engine::TypeBuilder<ActivitiesMenu>& t) {
  t.Field("activitiesCanvas", &ActivitiesMenu::activitiesCanvas);
  t.Operation("OpenActivities", &ActivitiesMenu::OpenActivities);
}

void ActivitiesMenu::OpenActivities() {
  // Each step checks its own object, so without a navigation controller the canvas still opens and
  // the handler is still marked.
  if (engine::GameObject* canvas = activitiesCanvas.Get()) canvas->SetActive(true);
  if (NavigationController* controller = NavigationController::instance.Get()) {
    controller->SelectMenuNamed("Scene Selection");
  }
  if (SceneSelectionHandler* handler = SceneSelectionHandler::instance.Get()) handler->isActive = true;
}
