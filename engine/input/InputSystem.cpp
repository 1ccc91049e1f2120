/*
 * Turns what the backends queued in the device into one frame's touches, keys, buttons, axes and
 * sensor readings. OnInput polls the backends, takes one snapshot, then derives everything by
 * comparing it with the previous frame's members. The order matters: the touches decide mouse
 * button 0, the buttons feed the key set, and the arrow keys feed the axes. InstallInput wires up
 * the system and its backends before the first frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

namespace engine {

namespace {

// Touches in these phases stay listed for a single frame, and as the first touch they already
// count as a released button 0.
bool IsOver(TouchPhase aPhase) { return aPhase == TouchPhase::Ended || aPhase == TouchPhase::Canceled; }

// Until a camera installs its resolver, an object's world x, y count as pixels.
const ScreenPositionResolver& WorldAsPixels() {
  static const ScreenPositionResolver resolver = [](GameObject* aObject) -> std::optional<Vector2> {
    const Vector3 world = aObject->transform()->position();
    return Vector2(world.x, world.y);
  };
  return resolver;
}

}  // namespace

InputSystem::InputSystem(Runtime& aRuntime) : runtime_(aRuntime) {}

InputSystem::~InputSystem() = default;

InputBackend& InputSystem::AddBackend(std::unique_ptr<InputBackend> aBackend) {
  if (aBackend->ReportsGyroscope()) gyroAvailable_ = true;  // until the first poll says it again
  // The vector may move its pointers as it grows but not the backends themselves, so the returned
  // reference stays good.
  backends_.push_back(std::move(aBackend));
  return *backends_.back();
}

void InputSystem::SetScreenPositionResolver(ScreenPositionResolver aResolver) { resolver_ = std::move(aResolver); }

std::optional<Vector2> InputSystem::ScreenPositionOf(GameObject* aObject) const {
  if (aObject == nullptr) return std::nullopt;
  // An installed resolver may itself answer with nothing, and that is passed on rather than
  // replaced by the world position.
  return resolver_ ? resolver_(aObject) : WorldAsPixels()(aObject);
}

bool InputSystem::GetMouseButton(int aButton) const {
  // The range is tested before the cast, since a negative button would turn into a huge index.
  // Other buttons read as not held.
  return aButton >= 0 && aButton < 3 && buttons_[static_cast<size_t>(aButton)];
}

bool InputSystem::GetMouseButtonDown(int aButton) const {
  return aButton >= 0 && aButton < 3 && buttonsDown_[static_cast<size_t>(aButton)];
}

bool InputSystem::GetMouseButtonUp(int aButton) const {
  return aButton >= 0 && aButton < 3 && buttonsUp_[static_cast<size_t>(aButton)];
}

float InputSystem::GetAxis(const std::string& aName) const {
  auto found = axes_.find(aName);
  if (found != axes_.end()) return found->second;
  // insert reports true just the first time a name goes in, which limits the warning to one per
  // name. The set is mutable because this read is const.
  if (warnedAxes_.insert(aName).second) Log::Warning("Input axis " + aName + " is not set up");
  return 0.0f;
}

void InputSystem::OnInput() {
  const Clock& clock = runtime_.clock();
  InputPollContext context{runtime_,         device_,
                           clock.frameCount, clock.unscaledDeltaTime,
                           screenSize_,      resolver_ ? resolver_ : WorldAsPixels(),
                           deskPointer_};
  for (auto& backend : backends_) backend->Poll(context);
  // One snapshot after all polls, so changes from several backends meet in a single queue, in
  // polling order.
  const DeviceState& state = device_.Snapshot();

  UpdateTouches(state);
  UpdateButtons(state);

  KeySet keys = state.keys;
  // Relies on Mouse0 to Mouse2 being consecutive in KeyCode. UpdateButtons has already let a
  // finger stand in for button 0, so a touch also reads as the key Mouse0.
  for (size_t i = 0; i < buttons_.size(); ++i) keys.set(Index(KeyCode::Mouse0) + i, buttons_[i]);
  // The keyboard's Return and Enter are the select press too, for every reader of the remote's button.
  if (keys.test(Index(KeyCode::Return)) || keys.test(Index(KeyCode::KeypadEnter))) {
    keys.set(Index(KeyCode::JoystickButton14));
  }
  // Both edges need the previous keys_, so it is replaced last. With old bits 0110 and new bits
  // 0011, down is 0001 and up is 0100.
  keysDown_ = keys & ~keys_;
  keysUp_ = keys_ & ~keys;
  keys_ = keys;

  // Starts again from the backend values each frame; otherwise the arrow keys' share would pile up
  // from frame to frame.
  axes_ = state.axes;
  auto keyAxis = [this](KeyCode aPlus, KeyCode aMinus) {
    return (GetKey(aPlus) ? 1.0f : 0.0f) - (GetKey(aMinus) ? 1.0f : 0.0f);
  };
  // An axis no backend has set starts at 0 here. A backend's 0.5 plus RightArrow gives 1.5,
  // clamped to 1; a backend's -0.5 plus RightArrow gives 0.5. Both opposite arrows together add
  // nothing.
  axes_["Horizontal"] = std::clamp(axes_["Horizontal"] + keyAxis(KeyCode::RightArrow, KeyCode::LeftArrow), -1.0f, 1.0f);
  axes_["Vertical"] = std::clamp(axes_["Vertical"] + keyAxis(KeyCode::UpArrow, KeyCode::DownArrow), -1.0f, 1.0f);

  acceleration_ = state.acceleration;
  gyroAvailable_ = state.gyroAvailable;
  // The switch is read once per input step, so turning the gyroscope on in mid-frame shows
  // readings from the next step.
  const bool gyroOn = gyro_.enabled;
  gyro_.rotationRate = gyroOn ? state.rotationRate : Vector3(0.0f);
  gyro_.userAcceleration = gyroOn ? state.userAcceleration : Vector3(0.0f);
  gyro_.attitude = gyroOn ? state.attitude : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

void InputSystem::UpdateTouches(const DeviceState& aState) {
  std::vector<Touch> next;
  next.reserve(aState.contacts.size() + touches_.size());
  std::unordered_map<int, const Contact*> contacts;
  for (const Contact& contact : aState.contacts) contacts[contact.fingerId] = &contact;
  const std::unordered_set<int> canceled(aState.canceled.begin(), aState.canceled.end());
  std::unordered_set<int> listed;  // fingers already in next and still down
  // Fingers listed last frame keep their place; one that has gone is listed once more, ended, at its last
  // position, and dropped the frame after.
  for (const Touch& before : touches_) {
    // A finger that ended last frame and is down again is not continued here; the second loop
    // lists it as a new touch with Began.
    if (IsOver(before.phase)) continue;
    Touch touch{before.fingerId, before.position, Vector2(0.0f), TouchPhase::Ended};
    if (auto found = contacts.find(before.fingerId); found != contacts.end()) {
      const Contact* contact = found->second;
      touch.position = contact->position;
      touch.deltaPosition = contact->position - before.position;
      // The comparison is exact: from (100, 50) to (104, 50) gives a delta of (4, 0) and Moved,
      // and just a zero delta is Stationary.
      touch.phase = touch.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
      listed.insert(before.fingerId);
    } else if (canceled.contains(before.fingerId)) {
      touch.phase = TouchPhase::Canceled;
    }
    next.push_back(touch);
  }
  // New fingers go behind the older ones, so the primary pointer at the front does not jump to a
  // finger that lands later.
  for (const Contact& contact : aState.contacts) {
    if (!listed.contains(contact.fingerId)) {
      next.push_back({contact.fingerId, contact.position, Vector2(0.0f), TouchPhase::Began});
    }
  }
  touches_ = std::move(next);
}

void InputSystem::UpdateButtons(const DeviceState& aState) {
  std::array<bool, 3> now = aState.mouseButtons;
  // Compared before a touch overrides button 0 below. lastMouse_ follows the mouse even while
  // fingers are listed, so after a lift the pointer stays at the finger's last place until the
  // mouse next changes.
  const bool mouseChanged = aState.mousePosition != lastMouse_ || now != buttons_;
  lastMouse_ = aState.mousePosition;
  // As on a phone, the first listed finger is the primary pointer; the mouse takes over once no finger is listed.
  if (!touches_.empty()) {
    // If finger 1 ends while finger 2 stays down, button 0 goes up this frame. Next frame finger 2
    // is first in the list and button 0 goes down again, at that finger's position.
    now[0] = !IsOver(touches_.front().phase);
    pointer_ = touches_.front().position;
  } else if (mouseChanged) {
    pointer_ = aState.mousePosition;
  }
  for (size_t i = 0; i < now.size(); ++i) {
    buttonsDown_[i] = now[i] && !buttons_[i];
    buttonsUp_[i] = !now[i] && buttons_[i];
  }
  buttons_ = now;
}

InputSystem& InstallInput(Runtime& aRuntime, const InputSettings& aSettings) {
  RegisterInputTypes();
  InputSystem& input = aRuntime.System<InputSystem>();
  input.SetScreenSize(aSettings.screenSize);
  // The script is loaded in the constructor, so AddBackend can already ask it whether it reports a
  // gyroscope.
  if (!aSettings.scriptFile.empty()) input.AddBackend(std::make_unique<ScriptedInputBackend>(aSettings.scriptFile));
  if (aSettings.useSdl) {
    auto sdl = std::make_unique<SdlInputBackend>();
    sdl->SetDeskGyro(aSettings.deskGyro);
    input.AddBackend(std::move(sdl));
  }
  return input;
}

void RegisterInputTypes() {
  // The static's initializer runs once, so calling this again registers nothing twice.
  static const bool registered = [] {
    std::vector<std::pair<std::string, int>> keys;
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
      keys.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(i))), i);
    }
    TypeRegistry::Get().RegisterEnum<KeyCode>("KeyCode", std::move(keys));
    // These numbers are written by hand and must stay in step with the values of TouchPhase.
    TypeRegistry::Get().RegisterEnum<TouchPhase>(
        "TouchPhase", {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}});
    return true;
  }();
  (void)registered;
}

}  // namespace engine
