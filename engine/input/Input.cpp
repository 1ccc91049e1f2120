/*
 * Forwards static input queries to the InputSystem of the current Runtime and supplies a fixed
 * answer when there is none. The system is looked up on each call, so nothing here holds on to one
 * after its run. Readings returned by value go through Read; touches and gyro return references
 * and handle the missing run themselves.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

InputSystem* CurrentInput() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->System<InputSystem>() : nullptr;
}

// aRead of the running input system, or aOutside when there is no run.
template <class T, class F>
T Read(T aOutside, F aRead) {
  // The type of aOutside fixes the return type, and the result is a copy.
  InputSystem* input = CurrentInput();
  return input != nullptr ? aRead(*input) : aOutside;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int aIndex) {
  const std::vector<Touch>& list = touches();
  // Outside a run the list is empty, so any index, 0 included, logs the error.
  if (aIndex < 0 || aIndex >= static_cast<int>(list.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(aIndex) + " out of range (" + std::to_string(list.size()) +
               " touches)");
    return Touch{};
  }
  return list[static_cast<size_t>(aIndex)];
}

const std::vector<Touch>& Input::touches() {
  // Gives the returned reference something lasting to refer to when no run exists.
  static const std::vector<Touch> none;
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->touches() : none;
}

bool Input::GetMouseButtonDown(int aButton) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetMouseButtonDown(aButton); });
}

bool Input::GetMouseButtonUp(int aButton) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetMouseButtonUp(aButton); });
}

bool Input::GetMouseButton(int aButton) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetMouseButton(aButton); });
}

Vector3 Input::mousePosition() {
  return Read(Vector3(0.0f), [&](InputSystem& aInput) { return aInput.mousePosition(); });
}

bool Input::GetKeyDown(KeyCode aKey) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetKeyDown(aKey); });
}

bool Input::GetKeyUp(KeyCode aKey) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetKeyUp(aKey); });
}

bool Input::GetKey(KeyCode aKey) {
  return Read(false, [&](InputSystem& aInput) { return aInput.GetKey(aKey); });
}

float Input::GetAxis(const std::string& aName) {
  return Read(0.0f, [&](InputSystem& aInput) { return aInput.GetAxis(aName); });
}

Vector3 Input::acceleration() {
  // Outside a run this is not zero but one unit along negative z.
  return Read(Vector3(0.0f, 0.0f, -1.0f), [&](InputSystem& aInput) { return aInput.acceleration(); });
}

Gyroscope& Input::gyro() {
  // Outside a run the gyroscope is a detached one that reads zero.
  static Gyroscope detached;
  // Fetch the gyroscope anew rather than keeping the reference: one taken outside a run stays
  // bound to the detached object after a run starts.
  InputSystem* input = CurrentInput();
  return input != nullptr ? input->gyro() : detached;
}

bool Input::isGyroAvailable() {
  return Read(false, [&](InputSystem& aInput) { return aInput.isGyroAvailable(); });
}

}  // namespace engine
