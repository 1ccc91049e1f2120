/*
 * Collects input changes in a queue and turns them into one device state per Snapshot. The setters
 * only append; Snapshot applies the queue in order to state_, which carries over from one call to
 * the next. When a control would go both down and up within one snapshot, the second change and
 * the later ones of that control stay queued for the next. A quick tap or key press is thus seen
 * by at least one snapshot.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace engine {

void InputDevice::TouchDown(int aFingerId, Vector2 aPosition) {
  queue_.push_back({.op = Op::TouchDown, .id = aFingerId, .down = true, .a = Vector3(aPosition, 0.0f)});
}

void InputDevice::TouchMove(int aFingerId, Vector2 aPosition) {
  queue_.push_back({.op = Op::TouchMove, .id = aFingerId, .a = Vector3(aPosition, 0.0f)});
}

void InputDevice::TouchUp(int aFingerId) { queue_.push_back({.op = Op::TouchUp, .id = aFingerId}); }

void InputDevice::TouchCancel(int aFingerId) { queue_.push_back({.op = Op::TouchCancel, .id = aFingerId}); }

void InputDevice::MouseButton(int aButton, bool aDown) {
  // Apply uses the number as an index without checking it, so buttons outside the array are
  // dropped here.
  if (aButton < 0 || aButton >= static_cast<int>(state_.mouseButtons.size())) return;
  queue_.push_back({.op = Op::Button, .id = aButton, .down = aDown});
}

void InputDevice::MouseMove(Vector2 aPosition) {
  queue_.push_back({.op = Op::MouseMove, .a = Vector3(aPosition, 0.0f)});
}

void InputDevice::Key(KeyCode aKey, bool aDown) {
  if (aKey == KeyCode::None || aKey == KeyCode::Count) return;
  queue_.push_back({.op = Op::Key, .id = static_cast<int>(aKey), .down = aDown});
}

void InputDevice::SetAxis(std::string aName, float aValue) {
  queue_.push_back({.op = Op::Axis, .a = Vector3(aValue, 0.0f, 0.0f), .name = std::move(aName)});
}

void InputDevice::SetAcceleration(Vector3 aAcceleration) {
  queue_.push_back({.op = Op::Acceleration, .a = aAcceleration});
}

void InputDevice::SetGyro(Vector3 aRotationRate, Vector3 aUserAcceleration) {
  queue_.push_back({.op = Op::Gyro, .a = aRotationRate, .b = aUserAcceleration});
}

void InputDevice::SetAttitude(Quaternion aAttitude) { queue_.push_back({.op = Op::Attitude, .q = aAttitude}); }

void InputDevice::SetGyroAvailable(bool aAvailable) { queue_.push_back({.op = Op::GyroAvailable, .down = aAvailable}); }

int InputDevice::FreeFingerId() const {
  // Queued touches count as well, since they are not in state_ before the next Snapshot: with
  // finger 0 down and finger 1 queued, the answer is 2. The id is not reserved, so two calls with
  // no touch queued between them give the same one.
  std::unordered_set<int> used;
  for (const Contact& contact : state_.contacts) used.insert(contact.fingerId);
  for (const Change& change : queue_) {
    if (change.op == Op::TouchDown || change.op == Op::TouchMove) used.insert(change.id);
  }
  int id = 0;
  while (used.contains(id)) ++id;
  return id;
}

// Groups the changes that have a down and an up direction; 0 marks those that simply overwrite a
// value and so cannot conflict.
int InputDevice::TwoWayFamily(Op aOp) {
  switch (aOp) {
    case Op::TouchDown:
    case Op::TouchUp:
    case Op::TouchCancel: return 1;
    case Op::Button: return 2;
    case Op::Key: return 3;
    default: return 0;
  }
}

bool InputDevice::Conflicts(const Change& aChange, const AppliedDirections& aApplied) {
  const int family = TwoWayFamily(aChange.op);
  if (family == 0) return false;
  const auto done = aApplied.find({family, aChange.id});
  // Only the opposite direction conflicts. Two presses of one key in a row are both applied, but a
  // press followed by a release is split.
  return done != aApplied.end() && done->second != aChange.down;
}

std::pair<int, int> InputDevice::ControlOf(const Change& aChange) {
  switch (aChange.op) {
    case Op::TouchDown:
    case Op::TouchMove:
    case Op::TouchUp:
    case Op::TouchCancel: return {1, aChange.id};
    case Op::Button:
    // All buttons and the pointer share one control so that their order holds. After press,
    // release, move in one frame, the release waits and so does the move, and the release is not
    // seen at the later position.
    case Op::MouseMove: return {2, 0};
    case Op::Key: return {3, aChange.id};
    default: return {0, 0};
  }
}

void InputDevice::Apply(const Change& aChange, ContactIndex& aContacts) {
  // The lookup is made for every change, but its result has meaning only in the touch cases;
  // elsewhere the id is a button or key number.
  const auto found = aContacts.at.find(aChange.id);
  Contact* contact = found == aContacts.at.end() ? nullptr : &state_.contacts[found->second];
  const Vector2 point(aChange.a.x, aChange.a.y);
  switch (aChange.op) {
    case Op::TouchDown:
      if (contact != nullptr) {
        contact->position = point;
      } else {
        // The index is taken before push_back, and lifted grows along with contacts because the
        // two are read in parallel.
        aContacts.at[aChange.id] = state_.contacts.size();
        state_.contacts.push_back({aChange.id, point});
        aContacts.lifted.push_back(false);
      }
      break;
    case Op::TouchMove:
      if (contact != nullptr) contact->position = point;
      break;
    case Op::TouchUp:
    case Op::TouchCancel:
      if (contact != nullptr) {
        // The contact is only marked here. Removing it now would shift the ones behind it and
        // spoil the indexes in aContacts.at.
        aContacts.lifted[found->second] = true;
        aContacts.at.erase(found);
        if (aChange.op == Op::TouchCancel) state_.canceled.push_back(aChange.id);
      }
      break;
    case Op::Button: state_.mouseButtons[static_cast<size_t>(aChange.id)] = aChange.down; break;
    case Op::MouseMove: state_.mousePosition = point; break;
    case Op::Key: state_.keys.set(static_cast<size_t>(aChange.id), aChange.down); break;
    case Op::Axis: state_.axes[aChange.name] = aChange.a.x; break;
    case Op::Acceleration: state_.acceleration = aChange.a; break;
    case Op::Gyro:
      state_.rotationRate = aChange.a;
      state_.userAcceleration = aChange.b;
      break;
    case Op::Attitude: state_.attitude = aChange.q; break;
    case Op::GyroAvailable: state_.gyroAvailable = aChange.down; break;
  }
}

const DeviceState& InputDevice::Snapshot() {
  // Cancelled ids are reported for a single snapshot, unlike the rest of the state.
  state_.canceled.clear();
  ContactIndex contacts{{}, std::vector<bool>(state_.contacts.size(), false)};
  for (size_t i = 0; i < state_.contacts.size(); ++i) contacts.at[state_.contacts[i].fingerId] = i;
  AppliedDirections applied;
  std::deque<Change> deferred;
  std::set<std::pair<int, int>> deferredControls;  // once one change of a control waits, the later ones wait too
  for (Change& change : queue_) {
    const auto control = ControlOf(change);
    // Control 0, such as axes and motion sensors, is never held back, so the last queued value
    // wins. A key queued as down, up, down, up takes four snapshots, one change in each.
    if (control.first != 0 && (deferredControls.count(control) > 0 || Conflicts(change, applied))) {
      deferredControls.insert(control);
      deferred.push_back(std::move(change));
      continue;
    }
    Apply(change, contacts);
    if (const int family = TwoWayFamily(change.op); family != 0) applied.try_emplace({family, change.id}, change.down);
  }
  size_t kept = 0;
  // Closes the gaps left by lifted contacts and keeps the others in order: fingers 0, 1, 2 with 1
  // lifted become 0, 2.
  for (size_t i = 0; i < state_.contacts.size(); ++i) {
    if (!contacts.lifted[i]) state_.contacts[kept++] = state_.contacts[i];
  }
  state_.contacts.resize(kept);
  // Held-back changes keep their order and come before anything queued after this call.
  queue_ = std::move(deferred);
  // The reference is to the live state, which the next Snapshot changes in place.
  return state_;
}

}  // namespace engine
