#pragma once
// The chapter overlay's pause: pressing the pause button (or losing the application focus) stops game time and
// all audio and shows the overlay; closing it gives both back and returns the remote to the menu it came from.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class SceneSelection : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneSelection)
  static void Describe(engine::TypeBuilder<SceneSelection>& t);

  static engine::Ref<SceneSelection> instance;

  // The overlay.
  engine::Ref<engine::GameObject> sceneSelectionObj;

  void Awake() override;
  // Hides the overlay.
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool aHasFocus) override;

  // Time scale 0, audio paused, then the overlay opens.
  void PressSceneButton();
  // Shows the overlay and gives the remote its chapter list.
  void OpenSceneSelection();
  void CloseSceneSelection();
};
