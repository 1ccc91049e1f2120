#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

InputSystem* CurrentInput() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->System<InputSystem>() : nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int aIndex) {
  const std::vector<Touch>& list = touches();
  if (aIndex < 0 || aIndex >= static_cast<int>(list.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(aIndex) + " out of range (" +
               std::to_string(list.size()) + " touches)");
    return Touch{};
  }
  return list[static_cast<size_t>(aIndex)];
}

const std::vector<Touch>& Input::touches() {
  static const std::vector<Touch> none;
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->touches() : none;
}

bool Input::GetMouseButtonDown(int aButton) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetMouseButtonDown(aButton);
}

bool Input::GetMouseButtonUp(int aButton) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetMouseButtonUp(aButton);
}

bool Input::GetMouseButton(int aButton) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetMouseButton(aButton);
}

Vector3 Input::mousePosition() {
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->mousePosition() : Vector3(0.0f);
}

bool Input::GetKeyDown(KeyCode aKey) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetKeyDown(aKey);
}

bool Input::GetKeyUp(KeyCode aKey) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetKeyUp(aKey);
}

bool Input::GetKey(KeyCode aKey) {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->GetKey(aKey);
}

float Input::GetAxis(const std::string& aName) {
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->GetAxis(aName) : 0.0f;
}

Vector3 Input::acceleration() {
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->acceleration() : Vector3(0.0f, 0.0f, -1.0f);
}

Gyroscope& Input::gyro() {
  // Outside a run the gyroscope is a detached one that reads zero.
  static Gyroscope detached;
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->gyro() : detached;
}

bool Input::isGyroAvailable() {
  InputSystem* input = CurrentInput();
  return input != nullptr && input->isGyroAvailable();
}

}  // namespace engine
