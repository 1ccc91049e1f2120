#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The picture of 2048 × 1536 in windows of many shapes: bars where the shape differs, the picture centred.
TEST(Letterbox, FitsThePictureCentredWithBarsOnTheSpareSides) {
  const struct {
    int outputWidth, outputHeight;
    Letterbox expected;
  } cases[] = {
      {2048, 1536, {0, 0, 2048, 1536}},  // its own size
      {1024, 768, {0, 0, 1024, 768}},    // the same shape, smaller
      {1200, 900, {0, 0, 1200, 900}},
      {700, 900, {0, 187, 700, 525}},    // taller: bars above and below
      {1600, 900, {200, 0, 1200, 900}},  // wider: bars left and right
      {1281, 960, {0, 0, 1280, 960}},    // one spare column goes to the right
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},  // a window with no area yet
  };
  for (const auto& c : cases) {
    const Letterbox box = Letterbox::Fit(2048, 1536, c.outputWidth, c.outputHeight);
    SCOPED_TRACE(std::to_string(c.outputWidth) + "x" + std::to_string(c.outputHeight));
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
  }
}

TEST(Letterbox, MapsOutputPointsToPicturePointsAndBack) {
  const Letterbox box = Letterbox::Fit(2048, 1536, 700, 900);  // {0, 187, 700, 525}
  const struct {
    Vector2 output, picture;
  } cases[] = {
      {{0, 187}, {0, 1536}},          // the picture's top-left corner
      {{700, 712}, {2048, 0}},        // its bottom-right corner
      {{350, 449.5f}, {1024, 768}},   // its middle
      {{350, 100}, {1024, 1790.5f}},  // on the bar above: outside the picture
  };
  for (const auto& c : cases) {
    const Vector2 picture = box.ToPicture(c.output, 2048, 1536);
    EXPECT_NEAR(picture.x, c.picture.x, 0.5f);
    EXPECT_NEAR(picture.y, c.picture.y, 0.5f);
    const Vector2 back = box.ToOutput(picture, 2048, 1536);
    EXPECT_NEAR(back.x, c.output.x, 1e-3f);
    EXPECT_NEAR(back.y, c.output.y, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
