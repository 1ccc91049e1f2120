/*
 * Keeps one picture size and one quality level for the whole process, clamped on setting so that
 * sizes stay at least 1 and a chosen level stays a valid index into names().
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = 2048;
int screenHeight = 1536;
int qualityLevel = -1;  // -1: not chosen yet, the highest level
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int aWidth, int aHeight) {
  screenWidth = std::max(1, aWidth);
  screenHeight = std::max(1, aHeight);
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return levels;
}

int QualitySettings::GetQualityLevel() {
  // With six names an unchosen level reads as 5; SetQualityLevel(-1) stores 0, so it doesn't
  // restore this default.
  return qualityLevel < 0 ? static_cast<int>(names().size()) - 1 : qualityLevel;
}

void QualitySettings::SetQualityLevel(int aLevel, bool /*aApplyExpensiveChanges*/) {
  qualityLevel = std::clamp(aLevel, 0, static_cast<int>(names().size()) - 1);
}

}  // namespace engine
