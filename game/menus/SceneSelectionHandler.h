#pragma once
// Scrolls the chapter list to follow the remote: each row of the list has its scroll position, reached in about
// a third of a second of real time (so it works while the overlay pauses the game).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"

class NavigationNode;

class SceneSelectionHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneSelectionHandler)
  static void Describe(engine::TypeBuilder<SceneSelectionHandler>& t);

  static engine::Ref<SceneSelectionHandler> instance;

  engine::Ref<engine::ScrollRect> scrollRect;
  // The target position: 1 shows the top of the list, 0 its bottom.
  float scrollCurrent = 1.0f;
  int32_t currentRow = 0;
  // True while the chapter list is open.
  bool isActive = false;

  bool IsActive() const { return isActive; }
  void SetIsActive(bool aActive) { isActive = aActive; }
  float ScrollCurrent() const { return scrollCurrent; }
  void SetScrollCurrent(float aScroll) { scrollCurrent = aScroll; }

  void Awake() override;
  // Listens to the navigation controller's node changes.
  void Start() override;
  void OnDestroy() override;
  // A scroll cut short by the list closing gives the vertical axis back to the remote.
  void OnDisable() override;

  void RefreshScrollRect(NavigationNode* aNewNode);
  engine::Routine LerpScrollRect(engine::Ref<engine::ScrollRect> aScroll, float aStartPosition, float aEndPosition,
                                 float aSpeed);
  // Half a list down (aDirection <= 0) or up, at once.
  void UpdateScrollRect(int aDirection);

 private:
  engine::RoutineHandle lerp_;
};
