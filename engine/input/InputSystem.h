#pragma once
// The input step of the frame: polls every backend into the device state, then works out this frame's touches
// (with phases), key and button edges, axes and motion-sensor readings. Everything read through Input during a
// frame was computed here at its start, so every component sees the same values for the whole frame.

#include <array>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The device gyroscope. Game code switches it with `enabled`; while it is off the readings are zero.
struct Gyroscope {
  bool enabled = false;
  Vector3 rotationRate{0.0f, 0.0f, 0.0f};      // radians per second about the device's x, y, z
  Vector3 userAcceleration{0.0f, 0.0f, 0.0f};  // in g, gravity removed
  Quaternion attitude{1.0f, 0.0f, 0.0f, 0.0f};
};

struct InputSettings {
  std::string scriptFile = {};  // scripted input (--input); empty for none
  bool useSdl = false;          // read SDL events, controllers and sensors (a window, or a real device)
  bool deskGyro = false;        // on a desktop, the arrow keys turn a simulated gyroscope
  Vector2 screenSize{2048.0f, 1536.0f};
};

class InputSystem : public RuntimeSystem {
 public:
  explicit InputSystem(Runtime& aRuntime);
  ~InputSystem() override;

  // Backends are polled in the order they were added. One that reports a gyroscope from the start makes it
  // available at once, before the first frame.
  InputBackend& AddBackend(std::unique_ptr<InputBackend> aBackend);
  template <class T>
  T* FindBackend() const;

  // The raw device state backends write to; tests inject input here before stepping a frame.
  InputDevice& device() { return device_; }

  // The camera installs the real one; until then an object's world x, y count as pixels.
  void SetScreenPositionResolver(ScreenPositionResolver aResolver);
  std::optional<Vector2> ScreenPositionOf(GameObject* aObject) const;
  void SetScreenSize(Vector2 aSize) { screenSize_ = aSize; }
  Vector2 screenSize() const { return screenSize_; }

  // This frame's state (valid from the input step to the end of the frame). JoystickButton14, the select press,
  // also reads as held while Return or KeypadEnter is.
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode aKey) const { return keys_.test(Index(aKey)); }
  bool GetKeyDown(KeyCode aKey) const { return keysDown_.test(Index(aKey)); }
  bool GetKeyUp(KeyCode aKey) const { return keysUp_.test(Index(aKey)); }
  // Button 0 is the primary pointer: the first touch while fingers are listed, else the left mouse button.
  bool GetMouseButton(int aButton) const;
  bool GetMouseButtonDown(int aButton) const;
  bool GetMouseButtonUp(int aButton) const;
  Vector3 mousePosition() const { return Vector3(pointer_, 0.0f); }
  // "Horizontal" and "Vertical" (arrow keys plus any backend's value, clamped to [-1, 1]) or an axis a backend
  // set; 0 for an unknown name, with one warning per name.
  float GetAxis(const std::string& aName) const;
  Vector3 acceleration() const { return acceleration_; }
  Gyroscope& gyro() { return gyro_; }
  bool isGyroAvailable() const { return gyroAvailable_; }
  const DeskPointer& deskPointer() const { return deskPointer_; }

  void OnInput() override;

 private:
  static size_t Index(KeyCode aKey) { return static_cast<size_t>(aKey); }
  void UpdateTouches(const DeviceState& aState);
  void UpdateButtons(const DeviceState& aState);

  using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;

  Runtime& runtime_;
  InputDevice device_;
  std::vector<std::unique_ptr<InputBackend>> backends_;
  ScreenPositionResolver resolver_;
  Vector2 screenSize_{2048.0f, 1536.0f};
  DeskPointer deskPointer_;

  std::vector<Touch> touches_;
  KeySet keys_, keysDown_, keysUp_;
  std::array<bool, 3> buttons_{};
  std::array<bool, 3> buttonsDown_{};
  std::array<bool, 3> buttonsUp_{};
  Vector2 pointer_{0.0f, 0.0f};
  Vector2 lastMouse_{0.0f, 0.0f};
  std::map<std::string, float, std::less<>> axes_;
  mutable std::set<std::string, std::less<>> warnedAxes_;
  Vector3 acceleration_{0.0f, 0.0f, -1.0f};
  Gyroscope gyro_;
  bool gyroAvailable_ = false;
};

// Sets up the input system for a run (call once): the scripted backend when a script is given, then SDL when asked
// for; both feed the same device state.
InputSystem& InstallInput(Runtime& aRuntime, const InputSettings& aSettings);
// Registers the input enums (KeyCode, TouchPhase) so content fields can name them.
void RegisterInputTypes();

template <class T>
T* InputSystem::FindBackend() const {
  for (const auto& backend : backends_) {
    if (auto* found = dynamic_cast<T*>(backend.get())) return found;
  }
  return nullptr;
}

}  // namespace engine
