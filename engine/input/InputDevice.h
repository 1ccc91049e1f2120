#pragma once
// The raw device state that backends (SDL, scripted input, tests) write to, as a queue of changes. Each frame the
// input system takes one snapshot. A change that would undo one already taken into this snapshot (a key pressed
// and released, a finger down and up, between two frames) waits for the next snapshot, and so do the later
// changes of the same control (that finger, that key, the mouse), so every press is seen for at least one frame
// and each control keeps its order. Other controls go on unhindered.

#include <array>
#include <bitset>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A finger in contact in the device state.
struct Contact {
  int fingerId = 0;
  Vector2 position{0.0f, 0.0f};
};

// The device's level state at one snapshot.
struct DeviceState {
  std::vector<Contact> contacts;  // in the order the fingers came down
  std::vector<int> canceled;      // fingers whose contact the device canceled since the previous snapshot
  std::array<bool, 3> mouseButtons{};
  Vector2 mousePosition{0.0f, 0.0f};
  std::bitset<static_cast<size_t>(KeyCode::Count)> keys;
  std::map<std::string, float, std::less<>> axes;
  Vector3 acceleration{0.0f, 0.0f, -1.0f};  // in g; a device lying face up at rest
  Vector3 rotationRate{0.0f, 0.0f, 0.0f};   // radians per second about the device axes
  Vector3 userAcceleration{0.0f, 0.0f, 0.0f};
  Quaternion attitude{1.0f, 0.0f, 0.0f, 0.0f};
  bool gyroAvailable = false;
};

class InputDevice {
 public:
  void TouchDown(int aFingerId, Vector2 aPosition);
  void TouchMove(int aFingerId, Vector2 aPosition);
  void TouchUp(int aFingerId);
  void TouchCancel(int aFingerId);
  // aButton 0 (left), 1 (right) or 2 (middle); others are ignored.
  void MouseButton(int aButton, bool aDown);
  void MouseMove(Vector2 aPosition);
  void Key(KeyCode aKey, bool aDown);
  void SetAxis(std::string aName, float aValue);
  void SetAcceleration(Vector3 aAcceleration);
  void SetGyro(Vector3 aRotationRate, Vector3 aUserAcceleration);
  void SetAttitude(Quaternion aAttitude);
  void SetGyroAvailable(bool aAvailable);

  // The lowest finger id neither in contact nor named by a queued change.
  int FreeFingerId() const;
  // Applies queued changes up to the first that conflicts with one already applied, and returns the state.
  const DeviceState& Snapshot();
  // The state as of the last snapshot.
  const DeviceState& state() const { return state_; }

 private:
  enum class Op {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Button,
    MouseMove,
    Key,
    Axis,
    Acceleration,
    Gyro,
    Attitude,
    GyroAvailable
  };
  struct Change {
    Op op;
    int id = 0;  // finger, button or key
    bool down = false;
    Vector3 a{0.0f};
    Vector3 b{0.0f};
    Quaternion q{1.0f, 0.0f, 0.0f, 0.0f};
    std::string name = {};
  };
  // Changes that go both ways (a finger down or up, a button, a key) can undo each other between two snapshots;
  // 0 for the others.
  static int TwoWayFamily(Op aOp);
  // For each two-way control changed in this snapshot ({family, id}), the direction it went first.
  using AppliedDirections = std::map<std::pair<int, int>, bool>;
  static bool Conflicts(const Change& aChange, const AppliedDirections& aApplied);
  // The control a change belongs to ({0, 0} for value changes that never wait).
  static std::pair<int, int> ControlOf(const Change& aChange);
  // While a snapshot is taken: where each finger in contact sits in state_.contacts, and which contacts were
  // lifted (swept once at its end, so that many lifts in one frame stay linear).
  struct ContactIndex {
    std::unordered_map<int, size_t> at;
    std::vector<bool> lifted;
  };
  void Apply(const Change& aChange, ContactIndex& aContacts);

  std::deque<Change> queue_;
  DeviceState state_;
};

}  // namespace engine
