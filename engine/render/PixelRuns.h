#pragma once
// A picture of 32-bit pixels held in little memory: each row as runs of one repeated pixel and stretches of pixels
// kept as they are. Flat-coloured artwork shrinks about tenfold and expands at memory speed, so a picture can wait
// in this form until it is drawn, and be expanded again whenever the renderer has let its copy go.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PixelRuns {
 public:
  PixelRuns() = default;
  // An empty picture of that size; its rows are then added top to bottom.
  PixelRuns(int aWidth, int aHeight);

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows added so far.
  int rows() const { return static_cast<int>(rowStart_.size()) - 1; }
  // Memory the runs hold, in bytes.
  size_t byteSize() const { return (words_.capacity() + rowStart_.capacity()) * sizeof(uint32_t); }

  // Appends the next row (width() pixels); rows past height() are ignored.
  void AddRow(const uint32_t* aRow);
  // Gives back what the runs reserved beyond their size (once the last row is in).
  void Shrink();
  // Writes rows [aTop, aTop + aCount) of the added ones, aPitch bytes from one row to the next.
  void Expand(int aTop, int aCount, uint8_t* aOut, size_t aPitch) const;

 private:
  int width_ = 0;
  int height_ = 0;
  // Per row, tokens: a word with the count (and kRepeat for a run) followed by the one pixel of a run, or by the
  // count pixels of a stretch.
  std::vector<uint32_t> words_;
  std::vector<uint32_t> rowStart_{0};  // where each row's tokens begin in words_, and where the last ends
};

}  // namespace engine
