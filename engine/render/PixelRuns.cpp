/*
 * Packs rows of pixels into tokens and unpacks them again. Each row is encoded on its own and
 * rowStart_ marks where it begins, so Expand can start at any row without reading those before it.
 */
#include "engine/render/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The top bit of a count word marks a run; the other 31 bits hold the count.
constexpr uint32_t kRepeat = 0x80000000u;
// Three equal pixels or more go as a run (two words); fewer are cheaper as they are.
constexpr int kShortestRun = 3;

}  // namespace

PixelRuns::PixelRuns(int aWidth, int aHeight) : width_(std::max(0, aWidth)), height_(std::max(0, aHeight)) {
  rowStart_.reserve(static_cast<size_t>(height_) + 1);
}

// The row A A A B C becomes five words: a run of 3, A, a stretch of 2, B, C.
void PixelRuns::AddRow(const uint32_t* aRow) {
  if (rows() >= height_) return;
  int stretch = 0;  // the first pixel not yet written
  auto flush = [&](int aEnd) {
    if (aEnd <= stretch) return;
    words_.push_back(static_cast<uint32_t>(aEnd - stretch));
    words_.insert(words_.end(), aRow + stretch, aRow + aEnd);
  };
  for (int x = 0; x < width_;) {
    int run = 1;
    while (x + run < width_ && aRow[x + run] == aRow[x]) ++run;
    if (run >= kShortestRun) {
      // Pixels waiting before the run must be written first to keep their order.
      flush(x);
      words_.push_back(kRepeat | static_cast<uint32_t>(run));
      words_.push_back(aRow[x]);
      stretch = x + run;
    }
    x += run;
  }
  flush(width_);
  // The end of this row is the start of the next, and adding it is what makes rows() count the
  // row.
  rowStart_.push_back(static_cast<uint32_t>(words_.size()));
}

void PixelRuns::Shrink() {
  words_.shrink_to_fit();
  rowStart_.shrink_to_fit();
}

void PixelRuns::Expand(int aTop, int aCount, uint8_t* aOut, size_t aPitch) const {
  // Rows outside those added are skipped; aOut receives the first row that exists.
  const int top = std::clamp(aTop, 0, rows());
  const int end = std::clamp(aTop + aCount, top, rows());
  for (int y = top; y < end; ++y, aOut += aPitch) {
    auto* out = reinterpret_cast<uint32_t*>(aOut);
    const uint32_t* token = words_.data() + rowStart_[static_cast<size_t>(y)];
    const uint32_t* rowEnd = words_.data() + rowStart_[static_cast<size_t>(y) + 1];
    while (token < rowEnd) {
      const uint32_t count = *token & ~kRepeat;
      if (*token & kRepeat) {
        std::fill_n(out, count, token[1]);
        token += 2;
      } else {
        std::memcpy(out, token + 1, count * sizeof(uint32_t));
        token += 1 + count;
      }
      out += count;
    }
  }
}

}  // namespace engine
