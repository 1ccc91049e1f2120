#pragma once
// The remote and gamepad on the menus, for the whole run: the select press (Return, joystick button 14, a
// controller's A) presses the user interface's selected button; the arrows, the d-pad and the stick move the
// navigation controller's current node (held, they repeat after the controller's input cooldown). While it runs
// the user interface leaves the remote's input to it. A copy in a later scene removes itself.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/NavigationMenu.h"

class AppleTVInputHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(AppleTVInputHandler)

  static engine::Ref<AppleTVInputHandler> instance;
  // Cleared while a mini-game takes the remote's input for itself.
  static bool isInputActive;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Presses the selected button of the user interface; nothing is pressed when no live, shown object is
  // selected or the selected object has no button.
  void ActivateSelectedButton();
  // One remote move from the current node of the scene's navigation controller.
  static void MoveCurrentNode(Direction aDirection);

 private:
  Direction held_ = Direction::none;
};
