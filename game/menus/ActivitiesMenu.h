#pragma once
// Opens the chapter list (on the title menu and in the chapter overlay) and gives the remote its menu.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class ActivitiesMenu : public engine::Behaviour {
 public:
  ENGINE_TYPE(ActivitiesMenu)
  static void Describe(engine::TypeBuilder<ActivitiesMenu>& t);

  engine::Ref<engine::GameObject> activitiesCanvas;

  // Shows the list, selects the menu "Scene Selection" and lets the list follow the remote.
  void OpenActivities();
};
