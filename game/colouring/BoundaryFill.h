#pragma once
// The colouring book's boundary fill, on a texture's own 8-bit pixels.
//
// The area filled is every pixel reachable from the seed by left, right, up and down steps without stepping on a
// border pixel, whatever colour it had before; pixels of the details colour are crossed but keep their colour. A
// seed on the border starts from its left neighbour instead (when that one is not border too). Colours compare by
// the rule of ColorsEqual; on 8-bit channels that rule is exact equality with one packed pixel value (or with
// none, for a colour no 8-bit pixel comes near), so the fill compares whole pixels.
//
// The work is a span fill: it touches the filled pixels and their outline only, and a stamp map (one byte a
// pixel, kept between fills and cleared once every 255 fills) tells pixels already filled by this fill from the
// others, since the region may hold pixels of the fill colour already.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace colouring {

// The colouring book's colour equality: the sum of the squared differences of the four channels is below
// 9.99999944e-11 (the square of 1e-5 in 32-bit float).
bool ColorsEqual(const engine::Color& aLeft, const engine::Color& aRight);

// A texture's pixel as it lies in memory (4 bytes, the texture's channel order).
using PackedPixel = uint32_t;
// aColor as a texture stores it (channels rounded to 8 bits).
PackedPixel PackPixel(const engine::Color& aColor);
// The one stored pixel value that ColorsEqual takes for aColor, or none when no 8-bit pixel is that close.
std::optional<PackedPixel> EqualPixel(const engine::Color& aColor);

// Pixels top row first, 4 bytes each, as Texture2D keeps them.
struct PixelView {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct FillColors {
  engine::Color fill;
  engine::Color border;
  engine::Color details;
};

struct FillResult {
  bool seedInside = false;  // false: the seed lies outside the picture and nothing was looked at
  int topRow = 0;           // the rows changed, counted from the top; rowCount 0 when nothing was filled
  int rowCount = 0;
  int64_t filled = 0;  // pixels reached (details pixels included)
};

class BoundaryFill {
 public:
  // Fills from the seed (aX from the left, aY from the bottom row, as the colouring book counts them).
  FillResult Fill(const PixelView& aView, int aX, int aY, const FillColors& aColors);

 private:
  struct Span {
    int x1, x2, row, dy;
  };
  template <bool kHasBorder>
  void Run(const PixelView& aView, int aX, int aRow, PackedPixel aFill, PackedPixel aBorder,
           std::optional<PackedPixel> aDetails, FillResult& aResult);
  // The stamp every pixel of this fill gets; the map restarts when the picture's size changes or stamps run out.
  uint8_t NextStamp(size_t aPixels);

  std::vector<uint8_t> stamps_;
  uint8_t stamp_ = 0;
  std::vector<Span> stack_;
};

}  // namespace colouring
