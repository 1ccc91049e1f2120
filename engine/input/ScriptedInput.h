#pragma once
// Scripted input (--input FILE): {"events": [{"frame": N, KIND: VALUE, ...}, ...]}. Each event's kinds take effect
// in the input step of frame N (frames count from 1; earlier frames act at the first step), in file order:
//   touchDown {"id", "x", "y"} · touchMove {"id", "x", "y"} · touchUp {"id"}
//   mouseDown / mouseUp {"button", "x", "y"} · mouseMove {"x", "y"}
//   keyDown / keyUp "Q" | "Escape" | "RightAlt" | "JoystickButton14" | ...
//   axis {"name", "value"} (held until changed) · acceleration [x, y, z] in g (held until changed)
//   gyro {"rotationRate": [x, y, z], "userAcceleration": [x, y, z]} (either may be left out; held until changed)
//   focus true|false · quit true · tap "OBJECT NAME" (a finger down on the object's screen position, up next frame)
// Positions are screen pixels with y up. A script with a gyro event, or with "gyroAvailable": true at the top,
// reports a gyroscope; in such a script the arrow keys also tilt the device as on a desktop (the desk turn rate
// is added to the scripted rotation rate while they are held). Bad events are logged with the file and the event's
// index and skipped. The authors' guide, docs/content-format.md, describes the format with every kind and key name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"

namespace engine {

class ScriptedInputBackend : public InputBackend {
 public:
  // Reads the whole script now; an unreadable file logs an error and scripts nothing.
  explicit ScriptedInputBackend(std::string aFile);

  void Poll(InputPollContext& aContext) override;
  bool ReportsGyroscope() const override { return gyroAvailable_; }
  // Actions not yet performed.
  size_t pendingCount() const { return actions_.size() - next_; }

 private:
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Axis,
    Acceleration,
    Gyro,
    Focus,
    Quit,
    Tap
  };
  struct Action {
    uint64_t frame = 0;
    size_t event = 0;  // index in the file's event list, for messages
    Kind kind = Kind::Quit;
    int id = 0;  // finger or mouse button
    std::optional<Vector2> position;
    KeyCode key = KeyCode::None;
    std::string name;  // axis or object
    float value = 0.0f;
    std::optional<Vector3> first, second;
    bool flag = false;
  };
  void Load();
  void Perform(const Action& aAction, InputPollContext& aContext);
  std::string Where(size_t aEvent) const;

  std::string file_;
  std::vector<Action> actions_;  // in frame order, file order within a frame
  size_t next_ = 0;
  bool gyroAvailable_ = false;
  bool started_ = false;
  Vector3 rotationRate_{0.0f};
  Vector3 userAcceleration_{0.0f};
  bool arrows_[4] = {false, false, false, false};  // up, down, left, right
  Vector3 sentDeskRate_{0.0f};
};

}  // namespace engine
