#pragma once
// The chapter overlay itself: marks the current chapter when it opens, and leaves for a chosen chapter through
// the fade (or closes without leaving).

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/SceneIdentifier.h"

class SceneSelectionMenu : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneSelectionMenu)
  static void Describe(engine::TypeBuilder<SceneSelectionMenu>& t);

  // One marker per chapter, by chapter number.
  std::vector<engine::Ref<engine::GameObject>> highlightedSpaces;
  engine::Ref<SceneIdentifier> sceneIdentifier;
  engine::Ref<engine::GameObject> transitionObj;
  engine::Ref<engine::Animator> transitionAnim;

  // Finds the fade canvas and shows the current chapter's marker.
  void OnEnable() override;
  // Gives time and audio back, fades out and loads aName a second later.
  void TransitionToScene(const std::string& aName);
  // Gives time and audio back and hides the overlay's canvas.
  void DisableMenu();
};
