/*
 * When the object awakes, replaces its horizontal scale with the screen's aspect divided by 16 :
 * 9, unless the screen is at least 1.7 : 1.
 */
#include "game/colouring/ColorBackgroundController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

ENGINE_DEFINE_TYPE(ColorBackgroundController, "ColorBackgroundController", engine::Behaviour)

void ColorBackgroundController::Describe(engine::TypeBuilder<ColorBackgroundController>& /*t*/) {}

void ColorBackgroundController::Awake() {
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (aspect >= 1.7f) return;
  // A 4 : 3 screen gives 1.333 / 1.778 = 0.75.
  const float scale = aspect / referenceRatio;
  transform()->localScale.x = scale;
  std::ostringstream message;
  message << "Color Background Size changed to = " << scale;
  engine::Log::Info(message.str());
}
