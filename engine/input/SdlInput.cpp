/*
 * Drains SDL's event queue once per poll and turns what it finds into keys, mouse moves, touches,
 * stick axes and sensor readings on the input device. Events only update the device and this
 * object's own state; after the queue is empty, the stick, the motion sensors and the desk pointer
 * are reported from that state, so they reflect the newest events. A desktop can stand in for a
 * phone: the mouse acts as one or two fingers and the arrow keys tilt a simulated device, until a
 * real finger event ends that. Window points pass through one conversion that flips y to grow
 * upwards.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"

namespace engine {

namespace {

// Applied to each stick axis by itself, so a stick resting slightly off centre reads as zero.
constexpr float kStickDeadZone = 0.2f;
// Weight of a new accelerometer reading in the running estimate of gravity (the rest is user acceleration).
constexpr float kGravityFilter = 0.1f;

// Maps a raw axis reading to -1..1. The dead zone is cut out, not rescaled: raw 6553 gives 0,
// while raw 6554 gives about 0.2.
float StickValue(Sint16 aRaw) {
  // Sint16 reaches -32768, which would come out just below -1 without the clamp.
  const float value = std::clamp(static_cast<float>(aRaw) / 32767.0f, -1.0f, 1.0f);
  return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

// Turns aAttitude by aRate (radians per second about the device's own axes) for aSeconds.
Quaternion Turn(const Quaternion& aAttitude, const Vector3& aRate, float aSeconds) {
  // The rate's length is the turning speed and its direction the axis. A rate of (0, 2, 0) over
  // 0.01 s is a turn of 0.02 radians about y.
  const float speed = glm::length(aRate);
  // Without a turn there is no axis, and aRate / speed would divide by zero.
  if (speed <= 0.0f || aSeconds <= 0.0f) return aAttitude;
  // The new turn is multiplied on the right because its axis is given in the device's own frame.
  // Normalizing keeps rounding errors from building up over many frames.
  return glm::normalize(aAttitude * glm::angleAxis(speed * aSeconds, aRate / speed));
}

// The size of SDL's window aWindowId in its own coordinates, or aFallback when there is no such window.
Vector2 WindowSize(Uint32 aWindowId, Vector2 aFallback) {
  int width = 0, height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(aWindowId)) SDL_GetWindowSize(window, &width, &height);
  // A zero size also takes the fallback, since ToScreen divides by the result. With the screen
  // size as fallback its scale becomes 1.
  return width > 0 && height > 0 ? Vector2(static_cast<float>(width), static_cast<float>(height)) : aFallback;
}

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode aKey) {
  // Letters and digits are converted by distance from the first one, so KeyCode must list A to Z
  // and Alpha0 to Alpha9 without gaps, as SDL does.
  if (aKey >= SDLK_a && aKey <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (aKey - SDLK_a));
  if (aKey >= SDLK_0 && aKey <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (aKey - SDLK_0));
  }
  switch (aKey) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

KeyCode KeyCodeFromControllerButton(Uint8 aButton) {
  switch (aButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return JoystickButton(14);
    case SDL_CONTROLLER_BUTTON_B:
      return JoystickButton(13);
    case SDL_CONTROLLER_BUTTON_X:
      return JoystickButton(15);
    case SDL_CONTROLLER_BUTTON_Y:
      return JoystickButton(12);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return JoystickButton(8);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return JoystickButton(9);
    case SDL_CONTROLLER_BUTTON_START:
      return JoystickButton(0);
    // The d-pad is the arrow keys, so it moves menus and the axes as they do.
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

SdlInputBackend::SdlInputBackend() {
  // Touches are touches and the mouse is the mouse: SDL's emulation of one by the other would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Each subsystem is started separately, so one that fails is logged and the others still work.
  // subsystems_ records the successes, and the destructor quits just those.
  for (Uint32 flag : {static_cast<Uint32>(SDL_INIT_EVENTS), static_cast<Uint32>(SDL_INIT_GAMECONTROLLER),
                      static_cast<Uint32>(SDL_INIT_SENSOR)}) {
    if (SDL_InitSubSystem(flag) == 0) {
      subsystems_ |= flag;
    } else {
      Log::Warning(std::string("SDL input: ") + SDL_GetError());
    }
  }
  if ((subsystems_ & SDL_INIT_SENSOR) != 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      const SDL_SensorType type = SDL_SensorGetDeviceType(i);
      // The first sensor of each type that opens is kept. A failed open leaves the pointer null,
      // so a later sensor of the same type gets its chance.
      if (type == SDL_SENSOR_ACCEL && accelerometer_ == nullptr) accelerometer_ = SDL_SensorOpen(i);
      if (type == SDL_SENSOR_GYRO && gyroscope_ == nullptr) gyroscope_ = SDL_SensorOpen(i);
    }
  }
}

// Controllers and sensors are closed while their subsystems are still up; only then are the
// subsystems quit.
SdlInputBackend::~SdlInputBackend() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (accelerometer_ != nullptr) SDL_SensorClose(accelerometer_);
  if (gyroscope_ != nullptr) SDL_SensorClose(gyroscope_);
  // Quit in the reverse order of SDL_InitSubSystem; SDL counts them, so the player's own use stays up.
  for (Uint32 flag : {static_cast<Uint32>(SDL_INIT_SENSOR), static_cast<Uint32>(SDL_INIT_GAMECONTROLLER),
                      static_cast<Uint32>(SDL_INIT_EVENTS)}) {
    if ((subsystems_ & flag) != 0) SDL_QuitSubSystem(flag);
  }
}

// The order matters: events first, since the three steps after them read the stick, key and finger
// state that Handle leaves behind.
void SdlInputBackend::Poll(InputPollContext& aContext) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event, aContext);
    if (observer_) observer_(event);
  }
  // Several stick events in one poll collapse into a single update with the last value.
  const Vector2 axes = stick_;
  if (axes != sentAxes_) {
    // Only changes are sent, so a value set by another backend stands until the controller moves.
    aContext.device.SetAxis("Horizontal", axes.x);
    aContext.device.SetAxis("Vertical", axes.y);
    sentAxes_ = axes;
  }
  UpdateSensors(aContext);
  UpdateDeskPointer(aContext);
}

// Converts a window point (y down) to screen pixels (y up). A mapping set by SetWindowToScreen
// replaces the default stretch altogether.
Vector2 SdlInputBackend::ToScreen(float aX, float aY, Uint32 aWindowId, const InputPollContext& aContext) const {
  const Vector2 windowSize = WindowSize(aWindowId, aContext.screenSize);
  if (windowToScreen_) return windowToScreen_(Vector2(aX, aY), windowSize);
  // A window of 800x600 on a screen of 1600x1200 gives a scale of 2, so window point (200, 150)
  // becomes (400, 900).
  const Vector2 scale = aContext.screenSize / windowSize;
  return Vector2(aX * scale.x, aContext.screenSize.y - aY * scale.y);
}

void SdlInputBackend::Handle(const SDL_Event& aEvent, InputPollContext& aContext) {
  InputDevice& device = aContext.device;
  switch (aEvent.type) {
    case SDL_QUIT:
      aContext.runtime.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (aEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Fingers held when the app loses the screen are canceled, as a phone does on an interruption.
        ReleaseDeskFingers(aContext, true);
        for (const auto& [key, finger] : fingers_) device.TouchCancel(finger);
        // A late motion or release of a canceled finger no longer finds an entry, and HandleFinger
        // ignores it.
        fingers_.clear();
        aContext.runtime.SendApplicationFocus(false);
      } else if (aEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        aContext.runtime.SendApplicationFocus(true);
      } else if (aEvent.window.event == SDL_WINDOWEVENT_MINIMIZED || aEvent.window.event == SDL_WINDOWEVENT_HIDDEN) {
        // Nobody sees or hears the story now: it waits until the window is back.
        aContext.runtime.SetApplicationPaused(true);
      } else if (aEvent.window.event == SDL_WINDOWEVENT_RESTORED || aEvent.window.event == SDL_WINDOWEVENT_SHOWN ||
                 aEvent.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        aContext.runtime.SetApplicationPaused(false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats key-down events while a key is held; only the first counts as a press.
      if (aEvent.key.repeat != 0) break;
      const bool down = aEvent.type == SDL_KEYDOWN;
      const KeyCode key = KeyCodeFromSdl(aEvent.key.keysym.sym);
      // Alt+Return is the player's full-screen switch, not a select press.
      if (down && key == KeyCode::Return && (aEvent.key.keysym.mod & KMOD_ALT) != 0) break;
      // The check above drops presses only. A Return that went down before Alt therefore still
      // gets its release.
      device.Key(key, down);
      // The range test needs the four arrows to be neighbours in KeyCode, from UpArrow to
      // LeftArrow. The slots follow the order of arrows_, with RightArrow as the remaining case.
      // Arrows from a d-pad do not pass here, so they do not tilt the simulated device.
      if (key >= KeyCode::UpArrow && key <= KeyCode::LeftArrow) {
        const int slot = key == KeyCode::UpArrow     ? 0
                         : key == KeyCode::DownArrow ? 1
                         : key == KeyCode::LeftArrow ? 2
                                                     : 3;
        arrows_[slot] = down;
      }
      if (key == KeyCode::Q) shakeKey_ = down;
      if (key == KeyCode::LeftControl) {
        // Remembered even when no finger is down, so that a mouse press that comes later starts
        // with two fingers.
        secondFingerKey_ = down;
        // Pressing or letting go of the modifier during a drag puts the second finger down or lifts it.
        if (down && deskFinger_ >= 0 && deskSecondFinger_ < 0 && deskActive()) {
          deskSecondFinger_ = device.FreeFingerId();
          // Subtracting from the screen size mirrors the point about the centre: on a 1000x800
          // screen the mouse at (300, 200) puts this finger at (700, 600).
          device.TouchDown(deskSecondFinger_, aContext.screenSize - mouse_);
        } else if (!down && deskSecondFinger_ >= 0) {
          device.TouchUp(deskSecondFinger_);
          deskSecondFinger_ = -1;
        }
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches carry this id. HandleFinger already deals with
      // the touch itself.
      if (aEvent.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = ToScreen(static_cast<float>(aEvent.motion.x), static_cast<float>(aEvent.motion.y),
                        aEvent.motion.windowID, aContext);
      device.MouseMove(mouse_);
      if (deskFinger_ >= 0) device.TouchMove(deskFinger_, mouse_);
      // The mirrored finger moves opposite to the mouse, which is what makes a drag pinch or turn.
      if (deskSecondFinger_ >= 0) device.TouchMove(deskSecondFinger_, aContext.screenSize - mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(aEvent.button, aContext);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(aEvent.tfinger, aContext);
      break;
    default:
      HandleController(aEvent, aContext);
      break;
  }
}

void SdlInputBackend::HandleMouseButton(const SDL_MouseButtonEvent& aEvent, InputPollContext& aContext) {
  if (aEvent.which == SDL_TOUCH_MOUSEID) return;
  InputDevice& device = aContext.device;
  const bool down = aEvent.type == SDL_MOUSEBUTTONDOWN;
  mouse_ = ToScreen(static_cast<float>(aEvent.x), static_cast<float>(aEvent.y), aEvent.windowID, aContext);
  device.MouseMove(mouse_);
  // The engine counts left 0, right 1, middle 2, whereas SDL puts middle before right. Other
  // buttons become -1.
  const int button = aEvent.button == SDL_BUTTON_LEFT     ? 0
                     : aEvent.button == SDL_BUTTON_RIGHT  ? 1
                     : aEvent.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
  device.MouseButton(button, down);
  if (button != 0) return;
  // Only the left button reaches this point, and a finger that is already down is not put down
  // again.
  if (down && deskActive() && deskFinger_ < 0) {
    deskFinger_ = device.FreeFingerId();
    device.TouchDown(deskFinger_, mouse_);
    if (secondFingerKey_) {
      deskSecondFinger_ = device.FreeFingerId();
      device.TouchDown(deskSecondFinger_, aContext.screenSize - mouse_);
    }
  } else if (!down) {
    // Not tied to deskActive(), so a finger still down when the desk mapping is switched off is
    // lifted all the same.
    ReleaseDeskFingers(aContext, false);
  }
}

// Ends whichever desk fingers are down, as a cancel or as a normal lift, and marks them free with
// -1. With none down it does nothing.
void SdlInputBackend::ReleaseDeskFingers(InputPollContext& aContext, bool aCancel) {
  for (int* finger : {&deskFinger_, &deskSecondFinger_}) {
    if (*finger < 0) continue;
    if (aCancel) {
      aContext.device.TouchCancel(*finger);
    } else {
      aContext.device.TouchUp(*finger);
    }
    *finger = -1;
  }
}

void SdlInputBackend::HandleFinger(const SDL_TouchFingerEvent& aEvent, InputPollContext& aContext) {
  InputDevice& device = aContext.device;
  // Any finger event, not just a press, sets this flag. Nothing clears it again, so deskActive()
  // stays false from here on.
  if (!realTouchSeen_) {
    // A real touch screen: the mouse stops standing in for fingers.
    realTouchSeen_ = true;
    ReleaseDeskFingers(aContext, false);
  }
  // SDL gives finger positions as fractions of the window.
  const Vector2 windowSize = WindowSize(aEvent.windowID, aContext.screenSize);
  // A finger at (0.5, 0.25) in an 800x600 window is at window point (400, 150), which ToScreen
  // then converts like a mouse position.
  const Vector2 position = ToScreen(aEvent.x * windowSize.x, aEvent.y * windowSize.y, aEvent.windowID, aContext);
  // The touch device is part of the key, so equal finger ids on two devices stay apart.
  const auto key = std::make_pair(aEvent.touchId, aEvent.fingerId);
  auto found = fingers_.find(key);
  if (aEvent.type == SDL_FINGERDOWN) {
    // A repeated press of a known finger keeps the id it has.
    if (found == fingers_.end()) found = fingers_.emplace(key, device.FreeFingerId()).first;
    device.TouchDown(found->second, position);
  } else if (found != fingers_.end()) {
    // A release also carries a position, so the finger is moved there before it is lifted. The
    // entry goes last because TouchUp still reads its id.
    device.TouchMove(found->second, position);
    if (aEvent.type == SDL_FINGERUP) {
      device.TouchUp(found->second);
      fingers_.erase(found);
    }
  }
}

void SdlInputBackend::HandleController(const SDL_Event& aEvent, InputPollContext& aContext) {
  switch (aEvent.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // On arrival SDL gives a device index, but on removal an instance id. The map is keyed by
      // the instance id so that the removal can find its controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(aEvent.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = controllers_.find(aEvent.cdevice.which); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        // No more axis events will come from a removed controller. Centring the stick makes Poll
        // send zeros instead of leaving the last tilt in force.
        stick_ = Vector2(0.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = aEvent.type == SDL_CONTROLLERBUTTONDOWN;
      // Unlike the stick, buttons go to the device at once, one call per event.
      aContext.device.Key(KeyCodeFromControllerButton(aEvent.cbutton.button), down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // SDL's stick y grows downwards; the Vertical axis grows upwards.
      if (aEvent.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickValue(aEvent.caxis.value);
      // A stick pushed fully up reads -32768, is clamped to -1 and becomes 1 here.
      if (aEvent.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -StickValue(aEvent.caxis.value);
      break;
    default:
      break;
  }
}

// The accelerometer is read before the gyroscope because SetGyro also takes the user acceleration
// worked out from it.
void SdlInputBackend::UpdateSensors(InputPollContext& aContext) {
  InputDevice& device = aContext.device;
  // A real gyroscope rules out the simulation, even on a desktop.
  const bool simulated = deskActive() && gyroscope_ == nullptr;
  const bool available = ReportsGyroscope();
  // The first poll announces the state whatever it is; later ones only when it changes, for
  // example through SetDeskGyro or the first real touch.
  if (!announcedGyro_ || device.state().gyroAvailable != available) {
    device.SetGyroAvailable(available);
    announcedGyro_ = true;
  }
  // Stays zero when there is no accelerometer or its reading fails.
  Vector3 userAcceleration(0.0f);
  if (accelerometer_ != nullptr) {
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
      // SDL reports the reaction to gravity in m/s²; the engine's acceleration points along gravity, in g.
      const Vector3 acceleration = -Vector3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
      // A low-pass filter, one step per poll. If gravity_ is (0, 0, -1) and the reading jumps to
      // (1, 0, -1), gravity_ becomes (0.1, 0, -1) and the user acceleration (0.9, 0, 0).
      gravity_ += (acceleration - gravity_) * kGravityFilter;
      userAcceleration = acceleration - gravity_;
      device.SetAcceleration(acceleration);
    }
  }
  if (gyroscope_ != nullptr) {
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(gyroscope_, data, 3) == 0) {
      const Vector3 rate(data[0], data[1], data[2]);
      // The attitude is the sum of the turns since the start, so it is relative to how the device
      // was held then.
      attitude_ = Turn(attitude_, rate, aContext.deltaTime);
      device.SetGyro(rate, userAcceleration);
      device.SetAttitude(attitude_);
    }
  } else if (simulated) {
    const Vector3 rate = DeskTurnRate(arrows_[0], arrows_[1], arrows_[2], arrows_[3]);
    // Kept up to date even without the desk gyroscope, because the simulated accelerometer below
    // depends on it.
    deskAttitude_ = Turn(deskAttitude_, rate, aContext.deltaTime);
    if (deskGyro_) {
      device.SetGyro(rate, Vector3(0.0f));
      device.SetAttitude(deskAttitude_);
    }
    // Gravity of a device lying face up, seen from the tilted device; while Q is held it is shaken from side to
    // side, two g one way and then the other, frame by frame.
    if (accelerometer_ == nullptr) {
      // The conjugate undoes the device's rotation, bringing the world's down direction into its
      // frame. A device turned 90 degrees about x reads (0, -1, 0).
      Vector3 acceleration = glm::conjugate(deskAttitude_) * Vector3(0.0f, 0.0f, -1.0f);
      if (shakeKey_) {
        // Flipped before use, so a flat device reads x = -2 in the first shaken frame and 2 in the
        // next.
        shakeSign_ = -shakeSign_;
        acceleration.x += kDeskShake * shakeSign_;
      }
      device.SetAcceleration(acceleration);
    }
  }
}

// Reports the desk state left by this poll's events. The cursor shows how many desk fingers are
// down, and the second one is placed by the same mirroring as its touch.
void SdlInputBackend::UpdateDeskPointer(InputPollContext& aContext) const {
  DeskPointer& pointer = aContext.deskPointer;
  pointer.active = deskActive();
  pointer.position = mouse_;
  pointer.cursor = deskSecondFinger_ >= 0 ? DeskCursor::TwoFingers
                   : deskFinger_ >= 0     ? DeskCursor::OneFinger
                                          : DeskCursor::Normal;
  pointer.secondFinger = deskSecondFinger_ >= 0 ? std::optional<Vector2>(aContext.screenSize - mouse_) : std::nullopt;
}

}  // namespace engine
