#pragma once
// One finger on the screen as game code sees it in one frame.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f, 0.0f};       // screen pixels, y up
  Vector2 deltaPosition{0.0f, 0.0f};  // since the previous frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
