#pragma once
// Where the picture shows inside a window: as large as fits, centred, its shape kept, with bars on the two sides
// that are left over. The window's drawing and its pointer input both go through the one letterbox the renderer
// keeps, so a click lands on what is drawn under it.

#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
  // The picture's place in the output, in whole output pixels (x rightwards, y downwards from the top-left).
  int x = 0, y = 0, width = 0, height = 0;

  // The largest rectangle of the picture's shape that fits an output of aOutputWidth × aOutputHeight, centred.
  static Letterbox Fit(int aPictureWidth, int aPictureHeight, int aOutputWidth, int aOutputHeight);
  // An output point (y downwards) as a point of a picture of that size (y upwards); points on the bars map
  // outside the picture.
  Vector2 ToPicture(Vector2 aOutputPoint, int aPictureWidth, int aPictureHeight) const;
  // The inverse: a picture point (y upwards) to its output point (y downwards).
  Vector2 ToOutput(Vector2 aPicturePoint, int aPictureWidth, int aPictureHeight) const;
};

}  // namespace engine
