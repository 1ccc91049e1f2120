#pragma once
// The size of the rendered screen in pixels, and the graphics quality level the app has chosen.

#include <string>
#include <vector>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Set by the renderer when it starts (and by tests that need a screen without one).
  static void SetSize(int aWidth, int aHeight);
};

class QualitySettings {
 public:
  // Level names from lowest (0) to highest; the level starts at the highest.
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Clamped to the known levels. Level 0 turns off camera effects (motion blur) to spare slow devices.
  static void SetQualityLevel(int aLevel, bool aApplyExpensiveChanges = true);
};

}  // namespace engine
