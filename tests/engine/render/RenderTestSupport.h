#pragma once
// Shared by the render and UI tests: a headless runtime of a given screen size and pixel checks on its frame.

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine::testing {

struct RgbaPixel {
  int r, g, b, a;
};

// A pixel of a frame read with ReadScreenPixels, at screen position (x, y) with y upwards.
inline RgbaPixel PixelAt(const std::vector<uint8_t>& aFrame, int aWidth, int aHeight, int aX, int aY) {
  const uint8_t* p = &aFrame[(static_cast<size_t>(aHeight - 1 - aY) * aWidth + aX) * 4];
  return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult Near(const RgbaPixel& aActual, const RgbaPixel& aExpected, int aTolerance = 2) {
  if (std::abs(aActual.r - aExpected.r) <= aTolerance && std::abs(aActual.g - aExpected.g) <= aTolerance &&
      std::abs(aActual.b - aExpected.b) <= aTolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << aActual.r << ", " << aActual.g << ", " << aActual.b
                                       << ") expected (" << aExpected.r << ", " << aExpected.g << ", " << aExpected.b
                                       << ")";
}

class HeadlessFrame {
 public:
  HeadlessFrame(Runtime& aRuntime, int aWidth, int aHeight)
      : system_(InstallRender(aRuntime, RenderSettings{aWidth, aHeight, true, "test", false})),
        width_(aWidth),
        height_(aHeight) {}
  RenderSystem& system() { return system_; }
  // Reads the last rendered frame.
  void Capture() { frame_ = system_.ReadScreenPixels(); }
  RgbaPixel At(int aX, int aY) const { return PixelAt(frame_, width_, height_, aX, aY); }
  const std::vector<uint8_t>& pixels() const { return frame_; }

 private:
  RenderSystem& system_;
  int width_;
  int height_;
  std::vector<uint8_t> frame_;
};

}  // namespace engine::testing
