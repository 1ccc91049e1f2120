/*
 * Fits a picture into an output and maps points both ways between them. Fit computes the
 * rectangle; the two conversions take the picture's size again, which must be the one given to
 * Fit, and flip y between the two.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int aPictureWidth, int aPictureHeight, int aOutputWidth, int aOutputHeight) {
  // At least 1, to keep the divisions below defined; an empty output gives an empty rectangle.
  const int pictureWidth = std::max(aPictureWidth, 1), pictureHeight = std::max(aPictureHeight, 1);
  const int outputWidth = std::max(aOutputWidth, 0), outputHeight = std::max(aOutputHeight, 0);
  // The smaller ratio wins: 400 × 300 in 1000 × 600 gives min(2.5, 2) = 2, so 800 × 600 placed at
  // x = 100.
  const double scale = std::min(static_cast<double>(outputWidth) / pictureWidth,
                                static_cast<double>(outputHeight) / pictureHeight);
  // The limiting side fills the output exactly; the other is rounded to whole pixels.
  const int width = std::min(outputWidth, static_cast<int>(std::lround(pictureWidth * scale)));
  const int height = std::min(outputHeight, static_cast<int>(std::lround(pictureHeight * scale)));
  // An odd leftover pixel goes to the right or bottom bar.
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// In that example the output point (100, 0) becomes (0, 300), the picture's top-left corner.
Vector2 Letterbox::ToPicture(Vector2 aOutputPoint, int aPictureWidth, int aPictureHeight) const {
  const float sx = width > 0 ? static_cast<float>(aPictureWidth) / static_cast<float>(width) : 1.0f;
  const float sy = height > 0 ? static_cast<float>(aPictureHeight) / static_cast<float>(height) : 1.0f;
  return {(aOutputPoint.x - static_cast<float>(x)) * sx,
          static_cast<float>(aPictureHeight) - (aOutputPoint.y - static_cast<float>(y)) * sy};
}

Vector2 Letterbox::ToOutput(Vector2 aPicturePoint, int aPictureWidth, int aPictureHeight) const {
  const float sx = aPictureWidth > 0 ? static_cast<float>(width) / static_cast<float>(aPictureWidth) : 1.0f;
  const float sy = aPictureHeight > 0 ? static_cast<float>(height) / static_cast<float>(aPictureHeight) : 1.0f;
  return {static_cast<float>(x) + aPicturePoint.x * sx,
          static_cast<float>(y) + (static_cast<float>(aPictureHeight) - aPicturePoint.y) * sy};
}

}  // namespace engine
