/*
 * Plays back input from a JSON file. The constructor checks the whole file and turns each valid
 * kind of each event into an Action, sorted by frame. Poll then walks that list with next_ and
 * Perform carries out the actions that are due, mostly as changes queued in the InputDevice, while
 * focus and quit go to the runtime. The arrow keys' state is kept as well, so a script with a
 * gyroscope can add the desk turn rate to its own.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Json.h"
#include "engine/input/InputDevice.h"

namespace engine {

namespace {

// A missing key and a value that is not an object both give nothing, so the readers below can be
// nested on it without checks in between.
std::optional<JsonValue> Field(JsonValue aObject, std::string_view aKey) {
  JsonValue value;
  if (aObject[aKey].get(value) != simdjson::SUCCESS) return std::nullopt;
  return value;
}

// Whole numbers are accepted too: 3 and 3.0 read the same.
std::optional<double> Number(std::optional<JsonValue> aValue) {
  double number = 0.0;
  if (!aValue || aValue->get_double().get(number) != simdjson::SUCCESS) return std::nullopt;
  return number;
}

std::optional<int> Integer(std::optional<JsonValue> aValue) {
  int64_t number = 0;
  if (!aValue || aValue->get_int64().get(number) != simdjson::SUCCESS) return std::nullopt;
  // Checked before narrowing, so a large id is refused rather than wrapped to another finger. A
  // number written as 3.0 is refused above.
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<std::string> String(std::optional<JsonValue> aValue) {
  std::string_view text;
  if (!aValue || aValue->get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
  // Copied because the view points into the parser's memory, which is gone once Load returns.
  return std::string(text);
}

std::optional<Vector3> Vector(std::optional<JsonValue> aValue) {
  simdjson::dom::array list;
  // Exactly three numbers: [1, 2] gives nothing, and so does a list with a string in it.
  if (!aValue || aValue->get_array().get(list) != simdjson::SUCCESS || list.size() != 3) return std::nullopt;
  Vector3 result(0.0f);
  int i = 0;
  for (JsonValue item : list) {
    const auto number = Number(item);
    if (!number) return std::nullopt;
    result[i++] = static_cast<float>(*number);
  }
  return result;
}

// {"x", "y"} of an event value; nothing when either is missing or not a number.
std::optional<Vector2> Point(JsonValue aValue) {
  const auto x = Number(Field(aValue, "x"));
  const auto y = Number(Field(aValue, "y"));
  if (!x || !y) return std::nullopt;
  return Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

}  // namespace

// Loading here, before the first Poll, lets ReportsGyroscope answer from the script as soon as the
// backend is added.
ScriptedInputBackend::ScriptedInputBackend(std::string aFile) : file_(std::move(aFile)) { Load(); }

std::string ScriptedInputBackend::Where(size_t aEvent) const {
  return "Input script " + file_ + ", event " + std::to_string(aEvent);
}

void ScriptedInputBackend::Load() {
  simdjson::dom::parser parser;
  JsonValue root;
  if (auto error = parser.load(file_).get(root); error != simdjson::SUCCESS) {
    Log::Error("Input script " + file_ + ": " +
               (error == simdjson::IO_ERROR ? std::string("cannot be read") : simdjson::error_message(error)));
    return;
  }
  bool available = false;
  // A value that is not a boolean counts as absent. A gyro event further down can still turn the
  // gyroscope on.
  if (Field(root, "gyroAvailable") && Field(root, "gyroAvailable")->get_bool().get(available) == simdjson::SUCCESS) {
    gyroAvailable_ = available;
  }
  simdjson::dom::array events;
  if (!Field(root, "events") || Field(root, "events")->get_array().get(events) != simdjson::SUCCESS) {
    Log::Error("Input script " + file_ + ": needs an \"events\" list");
    return;
  }

  size_t index = 0;
  for (JsonValue event : events) {
    // Counted before any check can skip the event, so the index in messages, from 0, matches the
    // file's list.
    const size_t eventIndex = index++;
    simdjson::dom::object fields;
    int64_t frame = -1;
    if (event.get_object().get(fields) != simdjson::SUCCESS || !Field(event, "frame") ||
        Field(event, "frame")->get_int64().get(frame) != simdjson::SUCCESS || frame < 0) {
      Log::Error(Where(eventIndex) + ": needs to be an object with a whole, non-negative \"frame\"");
      continue;
    }
    // Each field becomes its own action: an event with touchDown and keyDown gives two. A bad
    // field skips just itself, and the event's other fields still count.
    for (auto [field, value] : fields) {
      // A named copy: clang 14 cannot capture a structured binding in the lambda below.
      const std::string_view key = field;
      if (key == "frame") continue;
      Action action;
      action.frame = static_cast<uint64_t>(frame);
      action.event = eventIndex;
      auto bad = [&](std::string_view aExpected) {
        Log::Error(Where(eventIndex) + ": \"" + std::string(key) + "\" needs " + std::string(aExpected));
      };
      if (key == "touchDown" || key == "touchMove" || key == "touchUp") {
        action.kind = key == "touchDown" ? Kind::TouchDown : key == "touchMove" ? Kind::TouchMove : Kind::TouchUp;
        const auto id = Integer(Field(value, "id"));
        action.position = Point(value);
        // A lift needs no position, since Perform passes on just the finger.
        if (!id || (action.kind != Kind::TouchUp && !action.position)) {
          bad(action.kind == Kind::TouchUp ? "{\"id\"}" : "{\"id\", \"x\", \"y\"}");
          continue;
        }
        action.id = *id;
      } else if (key == "mouseDown" || key == "mouseUp") {
        action.kind = key == "mouseDown" ? Kind::MouseDown : Kind::MouseUp;
        // A missing button means the left one, but a button that is present and not a whole number
        // gives nothing and is refused below.
        const auto button = Field(value, "button") ? Integer(Field(value, "button")) : std::optional<int>(0);
        action.position = Point(value);
        // Without x and y the button acts where the mouse already is. One without the other, such
        // as {"x": 5}, is refused rather than taken as no position.
        const bool halfPoint = !action.position && (Field(value, "x") || Field(value, "y"));
        if (!button || *button < 0 || *button > 2 || halfPoint) {
          bad("{\"button\": 0, 1 or 2, \"x\", \"y\"}");
          continue;
        }
        action.id = *button;
      } else if (key == "mouseMove") {
        action.kind = Kind::MouseMove;
        action.position = Point(value);
        if (!action.position) {
          bad("{\"x\", \"y\"}");
          continue;
        }
      } else if (key == "keyDown" || key == "keyUp") {
        action.kind = key == "keyDown" ? Kind::KeyDown : Kind::KeyUp;
        const auto name = String(value);
        const auto code = name ? KeyCodeFromName(*name) : std::nullopt;
        // The lookup accepts the name "None", which is no key to press.
        if (!code || *code == KeyCode::None) {
          bad("a key name such as \"Q\", \"Escape\" or \"JoystickButton14\"");
          continue;
        }
        action.key = *code;
      } else if (key == "axis") {
        action.kind = Kind::Axis;
        const auto name = String(Field(value, "name"));
        const auto number = Number(Field(value, "value"));
        if (!name || !number) {
          bad("{\"name\", \"value\"}");
          continue;
        }
        action.name = *name;
        action.value = static_cast<float>(*number);
      } else if (key == "acceleration") {
        action.kind = Kind::Acceleration;
        action.first = Vector(value);
        if (!action.first) {
          bad("[x, y, z]");
          continue;
        }
      } else if (key == "gyro") {
        action.kind = Kind::Gyro;
        action.first = Vector(Field(value, "rotationRate"));
        action.second = Vector(Field(value, "userAcceleration"));
        // Either vector may be left out, but one that is present must be valid. The object check
        // is needed because a plain number would otherwise look like an object with both left out.
        if (!value.is_object() || (Field(value, "rotationRate") && !action.first) ||
            (Field(value, "userAcceleration") && !action.second)) {
          bad("{\"rotationRate\": [x, y, z], \"userAcceleration\": [x, y, z]}");
          continue;
        }
        gyroAvailable_ = true;
      } else if (key == "focus" || key == "quit") {
        action.kind = key == "focus" ? Kind::Focus : Kind::Quit;
        if (value.get_bool().get(action.flag) != simdjson::SUCCESS) {
          bad("true or false");
          continue;
        }
      } else if (key == "tap") {
        action.kind = Kind::Tap;
        const auto name = String(value);
        if (!name) {
          bad("an object name");
          continue;
        }
        // Just the name is kept; the object is looked up when the tap is performed, so it need not
        // exist at load time.
        action.name = *name;
      } else {
        Log::Warning(Where(eventIndex) + ": unknown kind \"" + std::string(key) + "\" ignored");
        continue;
      }
      actions_.push_back(std::move(action));
    }
  }
  // Events may stand in any frame order in the file. The sort is stable, so a press and a lift
  // given for the same frame keep their file order.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const Action& aLeft, const Action& aRight) { return aLeft.frame < aRight.frame; });
}

void ScriptedInputBackend::Poll(InputPollContext& aContext) {
  if (!started_) {
    started_ = true;
    // Queued once, at the first poll, because the device keeps the setting in its state.
    if (gyroAvailable_) aContext.device.SetGyroAvailable(true);
  }
  while (next_ < actions_.size() && actions_[next_].frame <= aContext.frame) Perform(actions_[next_++], aContext);
  // Worked out after this frame's actions, so an arrow key pressed in them counts at once. The
  // arguments follow the order of arrows_: up, down, left, right.
  const Vector3 desk = DeskTurnRate(arrows_[0], arrows_[1], arrows_[2], arrows_[3]);
  if (gyroAvailable_ && desk != sentDeskRate_) {
    sentDeskRate_ = desk;
    // Sent just when the desk rate changes. The scripted rate is kept apart, so when the desk rate
    // returns to zero the device gets the plain scripted rate again.
    aContext.device.SetGyro(rotationRate_ + desk, userAcceleration_);
  }
}

// Relies on Load's checks: the positions and vectors read here without a test were required before
// the action was stored.
void ScriptedInputBackend::Perform(const Action& aAction, InputPollContext& aContext) {
  InputDevice& device = aContext.device;
  switch (aAction.kind) {
    case Kind::TouchDown:
      device.TouchDown(aAction.id, *aAction.position);
      break;
    case Kind::TouchMove:
      device.TouchMove(aAction.id, *aAction.position);
      break;
    case Kind::TouchUp:
      device.TouchUp(aAction.id);
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      // The move is queued ahead of the button so that the press or release happens at the new
      // position; the device keeps the order of mouse changes.
      if (aAction.position) device.MouseMove(*aAction.position);
      device.MouseButton(aAction.id, aAction.kind == Kind::MouseDown);
      break;
    case Kind::MouseMove:
      device.MouseMove(*aAction.position);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const bool down = aAction.kind == Kind::KeyDown;
      device.Key(aAction.key, down);
      const KeyCode arrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
      for (int i = 0; i < 4; ++i) {
        // Remembered for Poll, which needs to know the arrows still held in later frames.
        if (aAction.key == arrows[i]) arrows_[i] = down;
      }
      break;
    }
    case Kind::Axis:
      device.SetAxis(aAction.name, aAction.value);
      break;
    case Kind::Acceleration:
      device.SetAcceleration(*aAction.first);
      break;
    case Kind::Gyro:
      // A part left out keeps its earlier value.
      if (aAction.first) rotationRate_ = *aAction.first;
      if (aAction.second) userAcceleration_ = *aAction.second;
      // The desk rate last sent is added so that a gyro event does not drop held arrows. With (0,
      // 1, 0) from the desk and (0, 0, 2) from the event, the device gets (0, 1, 2).
      device.SetGyro(rotationRate_ + sentDeskRate_, userAcceleration_);
      break;
    case Kind::Focus:
      // Goes to the runtime at once, while device changes from the same frame wait in the queue
      // for the snapshot after polling.
      aContext.runtime.SendApplicationFocus(aAction.flag);
      break;
    case Kind::Quit:
      // A false value is accepted and does nothing.
      if (aAction.flag) aContext.runtime.RequestQuit();
      break;
    case Kind::Tap: {
      GameObject* target = GameObject::Find(aAction.name);
      if (target == nullptr) {
        Log::Warning(Where(aAction.event) + ": no active object named \"" + aAction.name + "\" to tap");
        break;
      }
      // Asked at the moment of the tap, so the finger lands where the object is in this frame.
      const std::optional<Vector2> position = aContext.resolver(target);
      if (!position) {
        Log::Warning(Where(aAction.event) + ": \"" + aAction.name + "\" has no place on the screen to tap");
        break;
      }
      // The lift conflicts with the press in the same snapshot, so the device holds it for the next frame.
      const int finger = device.FreeFingerId();
      // Once queued, this press makes FreeFingerId pass over the finger, so a second tap in the
      // same frame gets another one.
      device.TouchDown(finger, *position);
      device.TouchUp(finger);
      break;
    }
  }
}

}  // namespace engine
