/*
 * Turns remote and gamepad input into menu actions, with one surviving instance that takes the
 * remote away from the user interface on waking and gives it back when destroyed. Update handles
 * the select press first, then reads the axes into one direction and moves the navigation
 * controller's current node. The last direction is kept between frames to tell a new push from a
 * held one.
 */
#include "game/menus/AppleTVInputHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/NavigationController.h"

ENGINE_DEFINE_TYPE(AppleTVInputHandler, "AppleTVInputHandler", engine::Behaviour)

engine::Ref<AppleTVInputHandler> AppleTVInputHandler::instance;
bool AppleTVInputHandler::isInputActive = true;

namespace {

constexpr float kAxisThreshold = 0.5f;

void SetRemoteRouting(bool aToUserInterface) {
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetRemoteEnabled(aToUserInterface);
}

// The direction the axes (arrow keys, d-pad and stick together) point at now; vertical wins a tie.
Direction AxisDirection() {
  const float x = engine::Input::GetAxis("Horizontal");
  const float y = engine::Input::GetAxis("Vertical");
  // Pushing (0.9, 0.6) gives right because x is larger; (0.6, -0.6) is a tie and gives down.
  if (std::abs(y) >= kAxisThreshold && std::abs(y) >= std::abs(x)) return y > 0.0f ? Direction::up : Direction::down;
  if (std::abs(x) >= kAxisThreshold) return x > 0.0f ? Direction::right : Direction::left;
  return Direction::none;
}

}  // namespace

void AppleTVInputHandler::Awake() {
  if (instance && instance.Get() != this) {
    // Destruction comes later, so the copy is disabled now to keep it from answering input
    // meanwhile.
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  SetRemoteRouting(false);
}

void AppleTVInputHandler::OnDestroy() {
  // A discarded copy is destroyed too; without this test it would clear the running instance and
  // hand the remote back to the user interface.
  if (instance.Get() != this) return;
  instance.Reset();
  SetRemoteRouting(true);
}

void AppleTVInputHandler::Update() {
  if (!isInputActive) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickButton14)) ActivateSelectedButton();

  NavigationController* controller = NavigationController::instance.Get();
  const Direction direction = controller && controller->inputAxisEnabled ? AxisDirection() : Direction::none;
  const bool fresh = direction != held_;
  // Stored before the return below so that letting go is remembered: right, none, right makes the
  // second right fresh, and it moves without waiting for the cooldown.
  held_ = direction;
  if (direction == Direction::none || controller == nullptr) return;
  // A new direction moves at once; a held one again each time the cooldown has run out.
  if (!fresh && !controller->inputCooldown) return;
  MoveCurrentNode(direction);
  controller->StartCoroutine(controller->InputCooldown());
}

void AppleTVInputHandler::MoveCurrentNode(Direction aDirection) {
  NavigationController* controller = NavigationController::instance.Get();
  if (controller == nullptr || controller->CurrentMenu() == nullptr) return;
  NavigationMenu* menu = controller->CurrentMenu();
  const NavigationNode* from = controller->CurrentNode();
  if (from == nullptr) {
    // Nothing was found when the menu was selected: start again from its starting place.
    controller->SetCurrentNode(controller->GetNode(menu, menu->startingRow, menu->startingColumn, aDirection));
    return;
  }
  // Rows grow upward: from row 2, column 3, up asks for (3, 3) and left for (2, 2). Nothing is
  // clamped here; down from row 0 asks GetNode for row -1.
  int row = from->coords.row;
  int column = from->coords.column;
  switch (aDirection) {
    case Direction::up:
      ++row;
      break;
    case Direction::down:
      --row;
      break;
    case Direction::left:
      --column;
      break;
    case Direction::right:
      ++column;
      break;
    case Direction::none:
      break;
  }
  controller->SetCurrentNode(controller->GetNode(menu, row, column, aDirection));
}

void AppleTVInputHandler::ActivateSelectedButton() {
  engine::Log::Info("button activated");
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // A selected object that was destroyed reads as none; a hidden one is not pressed either.
  if (selected == nullptr || !selected->activeInHierarchy()) {
    engine::Log::Info("NO BUTTON TO PRESS");
    return;
  }
  if (auto* button = selected->GetComponent<engine::Button>()) button->Press();
}
