#pragma once
// Input from SDL: touch screens, the mouse, the keyboard, game controllers and the device's motion sensors.
// This backend owns the SDL event pump: it also turns window focus changes into application focus events, a
// minimised or hidden window into a paused application (until it is restored or shown), and a closed window into a
// quit request, and shows every event to an observer (the player, for its full-screen keys).
//
// Controllers: A is JoystickButton14 (the select press), B 13, X 15, Y 12, the shoulders 8 and 9, Start 0; the
// d-pad is the arrow keys; the left stick drives the Horizontal and Vertical axes (as the arrow keys do).
// The keyboard's Return and keypad Enter are the select press as well (see InputSystem); Alt+Return is not a key
// press here, it is left to the observer (the player's full-screen switch).
//
// Desk mapping, on a desktop without a touch screen (switched off by the first real touch): the left mouse button
// is a finger; holding Left Ctrl adds a second finger mirrored about the screen centre, so one drag pinches and
// turns; the arrow keys tilt a simulated device, turning it at a fixed rate that the accelerometer reports (and
// the gyroscope, when the desk gyroscope is switched on: a desktop has none unless asked), while they also drive
// the axes as keys; holding Q shakes it (the key also reads as itself).

#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"

namespace engine {

class SdlInputBackend : public InputBackend {
 public:
  // Brings up SDL's event, controller and sensor subsystems (the window's video subsystem is the player's).
  SdlInputBackend();
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  void Poll(InputPollContext& aContext) override;

  // Sees every SDL event after this backend has handled it.
  void SetEventObserver(std::function<void(const SDL_Event&)> aObserver) { observer_ = std::move(aObserver); }
  // Maps a point in a window (SDL's coordinates, y down) to screen pixels with y up; by default the window is
  // scaled onto the whole screen.
  void SetWindowToScreen(std::function<Vector2(Vector2 aWindowPoint, Vector2 aWindowSize)> aMapping) {
    windowToScreen_ = std::move(aMapping);
  }
  void SetDeskMapping(bool aEnabled) { deskMapping_ = aEnabled; }
  // The simulated device reports a gyroscope turned by the arrow keys (off by default).
  void SetDeskGyro(bool aEnabled) { deskGyro_ = aEnabled; }
  bool ReportsGyroscope() const override { return gyroscope_ != nullptr || (deskActive() && deskGyro_); }

  // Turning rate of the simulated device while an arrow key is held, in radians per second.
  static constexpr float kDeskTurnRate = engine::kDeskTurnRate;
  // Sideways acceleration of the simulated device while Q is held, in g, its sign turning every frame.
  static constexpr float kDeskShake = 2.0f;

 private:
  void Handle(const SDL_Event& aEvent, InputPollContext& aContext);
  void HandleMouseButton(const SDL_MouseButtonEvent& aEvent, InputPollContext& aContext);
  void HandleFinger(const SDL_TouchFingerEvent& aEvent, InputPollContext& aContext);
  void HandleController(const SDL_Event& aEvent, InputPollContext& aContext);
  void ReleaseDeskFingers(InputPollContext& aContext, bool aCancel);
  void UpdateSensors(InputPollContext& aContext);
  void UpdateDeskPointer(InputPollContext& aContext) const;
  Vector2 ToScreen(float aX, float aY, Uint32 aWindowId, const InputPollContext& aContext) const;
  bool deskActive() const { return deskMapping_ && !realTouchSeen_; }

  Uint32 subsystems_ = 0;
  std::function<void(const SDL_Event&)> observer_;
  std::function<Vector2(Vector2, Vector2)> windowToScreen_;
  bool deskMapping_ = true;
  bool deskGyro_ = false;
  bool realTouchSeen_ = false;

  // Real fingers: SDL's (touch device, finger) to our small finger ids.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;

  // Desk mapping.
  Vector2 mouse_{0.0f, 0.0f};
  bool secondFingerKey_ = false;
  int deskFinger_ = -1;
  int deskSecondFinger_ = -1;
  bool arrows_[4] = {false, false, false, false};  // up, down, left, right
  bool shakeKey_ = false;
  float shakeSign_ = 1.0f;
  Quaternion deskAttitude_{1.0f, 0.0f, 0.0f, 0.0f};

  // Controllers and sensors.
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  Vector2 stick_{0.0f, 0.0f};
  Vector2 sentAxes_{0.0f, 0.0f};
  SDL_Sensor* accelerometer_ = nullptr;
  SDL_Sensor* gyroscope_ = nullptr;
  Vector3 gravity_{0.0f, 0.0f, -1.0f};
  Quaternion attitude_{1.0f, 0.0f, 0.0f, 0.0f};
  bool announcedGyro_ = false;
};

// The key an SDL key stands for, or KeyCode::None.
KeyCode KeyCodeFromSdl(SDL_Keycode aKey);
// The key an SDL controller button stands for (a joystick button, or an arrow key for the d-pad), or KeyCode::None.
KeyCode KeyCodeFromControllerButton(Uint8 aButton);

}  // namespace engine
