#include "game/colouring/BoundaryFill.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace colouring {
namespace {

PackedPixel Load(const uint8_t* aPixels, size_t aIndex) {
  PackedPixel value;
  std::memcpy(&value, aPixels + aIndex * 4, sizeof value);
  return value;
}

void Store(uint8_t* aPixels, size_t aIndex, PackedPixel aValue) {
  std::memcpy(aPixels + aIndex * 4, &aValue, sizeof aValue);
}

}  // namespace

bool ColorsEqual(const engine::Color& aLeft, const engine::Color& aRight) {
  const float r = aLeft.r - aRight.r, g = aLeft.g - aRight.g, b = aLeft.b - aRight.b, a = aLeft.a - aRight.a;
  return r * r + g * g + b * b + a * a < 9.99999944e-11f;
}

// A one-pixel texture does the conversion, so that packing follows the texture's own rounding and channel order.
PackedPixel PackPixel(const engine::Color& aColor) {
  engine::Texture2D probe(1, 1);
  probe.SetPixel(0, 0, aColor);
  return Load(probe.GetRawTextureData(), 0);
}

// Channels lie 1/255 apart, far more than the rule's 1e-5, so the nearest stored value is the only candidate.
std::optional<PackedPixel> EqualPixel(const engine::Color& aColor) {
  engine::Texture2D probe(1, 1);
  probe.SetPixel(0, 0, aColor);
  if (!ColorsEqual(probe.GetPixel(0, 0), aColor)) return std::nullopt;
  return Load(probe.GetRawTextureData(), 0);
}

uint8_t BoundaryFill::NextStamp(size_t aPixels) {
  if (stamps_.size() != aPixels || stamp_ == 255) {
    stamps_.assign(aPixels, 0);
    stamp_ = 0;
  }
  return ++stamp_;
}

FillResult BoundaryFill::Fill(const PixelView& aView, int aX, int aY, const FillColors& aColors) {
  FillResult result;
  if (aView.pixels == nullptr || aX < 0 || aY < 0 || aX >= aView.width || aY >= aView.height) return result;
  result.seedInside = true;
  const PackedPixel fill = PackPixel(aColors.fill);
  const std::optional<PackedPixel> border = EqualPixel(aColors.border);
  const std::optional<PackedPixel> details = EqualPixel(aColors.details);
  const int row = aView.height - 1 - aY;
  if (border) {
    // A seed on the border grows from its left neighbour.
    int x = aX;
    if (Load(aView.pixels, static_cast<size_t>(row) * aView.width + x) == *border) {
      if (x == 0 || Load(aView.pixels, static_cast<size_t>(row) * aView.width + x - 1) == *border) return result;
      --x;
    }
    Run<true>(aView, x, row, fill, *border, details, result);
  } else {
    Run<false>(aView, aX, row, fill, 0, details, result);
  }
  return result;
}

// The span fill (combined scan and fill): each stacked span is a run of a row whose pixels may continue the region
// from the row dy before it; runs found beyond the span's ends turn back towards that row as well.
template <bool kHasBorder>
void BoundaryFill::Run(const PixelView& aView, int aX, int aRow, PackedPixel aFill, PackedPixel aBorder,
                       std::optional<PackedPixel> aDetails, FillResult& aResult) {
  const int width = aView.width, height = aView.height;
  uint8_t* const pixels = aView.pixels;
  const uint8_t stamp = NextStamp(static_cast<size_t>(width) * height);
  uint8_t* const stamps = stamps_.data();
  const bool hasDetails = aDetails.has_value();
  const PackedPixel details = aDetails.value_or(0);

  int top = aRow, bottom = aRow;
  int64_t filled = 0;
  stack_.clear();
  stack_.push_back({aX, aX, aRow, 1});
  stack_.push_back({aX, aX, aRow - 1, -1});
  while (!stack_.empty()) {
    const Span span = stack_.back();
    stack_.pop_back();
    if (span.row < 0 || span.row >= height) continue;
    const size_t base = static_cast<size_t>(span.row) * width;
    const auto inside = [&](int aColumn) {
      const size_t i = base + aColumn;
      return stamps[i] != stamp && (!kHasBorder || Load(pixels, i) != aBorder);
    };
    const auto set = [&](int aColumn) {
      const size_t i = base + aColumn;
      stamps[i] = stamp;
      if (!hasDetails || Load(pixels, i) != details) Store(pixels, i, aFill);
    };
    const int dy = span.dy;
    int x1 = span.x1;
    const int x2 = span.x2;
    int x = x1;
    bool touched = false;
    if (inside(x)) {
      while (x > 0 && inside(x - 1)) {
        set(--x);
        touched = true;
      }
      if (x < x1) stack_.push_back({x, x1 - 1, span.row - dy, -dy});
    }
    while (x1 <= x2) {
      while (x1 < width && inside(x1)) {
        set(x1++);
        touched = true;
      }
      if (x1 > x) {
        filled += x1 - x;
        stack_.push_back({x, x1 - 1, span.row + dy, dy});
        if (x1 - 1 > x2) stack_.push_back({x2 + 1, x1 - 1, span.row - dy, -dy});
      }
      ++x1;
      while (x1 < x2 && !inside(x1)) ++x1;
      x = x1;
    }
    if (touched) {
      top = std::min(top, span.row);
      bottom = std::max(bottom, span.row);
    }
  }
  aResult.filled = filled;
  if (filled > 0) {
    aResult.topRow = top;
    aResult.rowCount = bottom - top + 1;
  }
}

}  // namespace colouring
