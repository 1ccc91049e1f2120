#pragma once
// What game code reads about input: touches, the primary pointer, keys, axes, acceleration and the gyroscope,
// as computed at the start of the current frame by the runtime's InputSystem. Outside a run every reading is
// empty or zero.

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // The touch at aIndex in [0, touchCount()); an empty touch, with an error logged, for any other index.
  static Touch GetTouch(int aIndex);
  static const std::vector<Touch>& touches();

  // Button 0 is the primary pointer (the first touch on a touch screen), 1 the right and 2 the middle button.
  static bool GetMouseButtonDown(int aButton);
  static bool GetMouseButtonUp(int aButton);
  static bool GetMouseButton(int aButton);
  // The primary pointer in screen pixels, y up, z 0.
  static Vector3 mousePosition();

  static bool GetKeyDown(KeyCode aKey);
  static bool GetKeyUp(KeyCode aKey);
  static bool GetKey(KeyCode aKey);
  // "Horizontal", "Vertical" or another axis a backend sets, in [-1, 1].
  static float GetAxis(const std::string& aName);

  // Device acceleration including gravity, in g (about 1 long at rest).
  static Vector3 acceleration();
  static Gyroscope& gyro();
  static bool isGyroAvailable();
};

}  // namespace engine
