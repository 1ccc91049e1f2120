#pragma once
// A source of input polled once per frame at the start of the frame's input step.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class InputDevice;
class Runtime;

// Where an object appears on the screen, in pixels with y up; nothing when it cannot be placed.
using ScreenPositionResolver = std::function<std::optional<Vector2>(GameObject*)>;

// Which of the touch simulator's three cursor images the desk mapping shows.
enum class DeskCursor { Normal, OneFinger, TwoFingers };

// The desk mapping's pointer, for the renderer to draw while the mouse stands in for fingers.
struct DeskPointer {
  bool active = false;  // the desk mapping is in use (a desktop without a touch screen)
  DeskCursor cursor = DeskCursor::Normal;
  Vector2 position{0.0f, 0.0f};         // the mouse, screen pixels with y up
  std::optional<Vector2> secondFinger;  // the mirrored finger of a two-finger drag
};

// The desk stand-in for tilting a device: while arrow keys are held the device turns at kDeskTurnRate radians
// per second, up turning its top away (positive about x) and left turning it about its vertical axis (positive y).
inline constexpr float kDeskTurnRate = 1.0f;
inline Vector3 DeskTurnRate(bool aUp, bool aDown, bool aLeft, bool aRight) {
  return kDeskTurnRate *
         Vector3((aUp ? 1.0f : 0.0f) - (aDown ? 1.0f : 0.0f), (aLeft ? 1.0f : 0.0f) - (aRight ? 1.0f : 0.0f), 0.0f);
}

struct InputPollContext {
  Runtime& runtime;
  InputDevice& device;
  uint64_t frame;                          // the frame being stepped, counted from 1
  float deltaTime;                         // its real (unscaled) length in seconds
  Vector2 screenSize;                      // pixels
  const ScreenPositionResolver& resolver;  // objects to screen positions (taps)
  DeskPointer& deskPointer;
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Feeds this frame's changes into aContext.device; may deliver application events (focus, quit).
  virtual void Poll(InputPollContext& aContext) = 0;
  // Whether this backend reports a gyroscope from the start (read before the first frame, so that a scene loaded
  // before it sees the device as it is).
  virtual bool ReportsGyroscope() const { return false; }
};

}  // namespace engine
