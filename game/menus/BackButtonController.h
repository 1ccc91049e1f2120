#pragma once
// The back key (Escape on the desktop): closes the topmost overlay of the screen, in a fixed order, and quits the
// app from a screen that allows it once nothing is left to close.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

class MoreApps;
class SceneSelection;
class SceneSelectionMenu;

class BackButtonController : public engine::Behaviour {
 public:
  ENGINE_TYPE(BackButtonController)
  static void Describe(engine::TypeBuilder<BackButtonController>& t);

  bool exitGame = false;
  engine::Ref<engine::GameObject> ageGateObject;
  engine::Ref<engine::GameObject> settingsObject;
  engine::Ref<engine::GameObject> privacyObject;
  engine::Ref<engine::GameObject> feedbackObject;
  engine::Ref<engine::GameObject> creditsObject;
  engine::Ref<SceneSelection> sSelect;
  engine::Ref<SceneSelectionMenu> sMenu;
  engine::Ref<engine::GameObject> activitiesMenu;
  // The more-apps panel, closed by the back key like the other overlays (none: nothing to close).
  engine::Ref<MoreApps> moreApps;

  // Once per frame: acts when the back key went down this frame.
  void Update() override;
  // One press of the back key.
  void Back();
};
