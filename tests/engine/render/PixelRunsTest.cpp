// Pictures held as runs expand to exactly the pixels they were made from, whatever mix of repeats and single
// pixels their rows hold, at any pitch and for any block of rows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/PixelRuns.h"

namespace engine {
namespace {

// Rows of a picture built by a rule of (x, y); the random source makes noise where a rule wants it.
std::vector<uint32_t> Picture(int aWidth, int aHeight, uint32_t (*aRule)(int, int, std::mt19937&)) {
  std::mt19937 random(11);
  std::vector<uint32_t> pixels(static_cast<size_t>(aWidth) * aHeight);
  for (int y = 0; y < aHeight; ++y) {
    for (int x = 0; x < aWidth; ++x) pixels[static_cast<size_t>(y) * aWidth + x] = aRule(x, y, random);
  }
  return pixels;
}

PixelRuns Encode(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight) {
  PixelRuns runs(aWidth, aHeight);
  for (int y = 0; y < aHeight; ++y) runs.AddRow(aPixels.data() + static_cast<size_t>(y) * aWidth);
  runs.Shrink();
  return runs;
}

TEST(PixelRuns, ExpandToThePixelsTheyWereMadeFrom) {
  const struct {
    const char* name;
    int width, height;
    uint32_t (*rule)(int, int, std::mt19937&);
  } cases[] = {
      {"one_colour", 300, 20, [](int, int, std::mt19937&) { return 0xff336699u; }},
      {"noise", 97, 13, [](int, int, std::mt19937& r) { return static_cast<uint32_t>(r()); }},
      // Runs of every length from 1 to 6, so that runs just under and at the shortest run meet stretches.
      {"runs_of_each_length", 211, 7, [](int x, int y, std::mt19937&) { return uint32_t((x + y) / (1 + x % 6)); }},
      {"pairs", 64, 4, [](int x, int, std::mt19937&) { return uint32_t(x / 2); }},
      // Clear borders round a figure of noise, as a character's picture has.
      {"clear_border", 120, 50,
       [](int x, int y, std::mt19937& r) {
         return x > 30 && x < 90 && y > 10 && y < 40 ? static_cast<uint32_t>(r()) | 0xff000000u : 0u;
       }},
      {"run_at_the_end_only", 10, 3, [](int x, int, std::mt19937&) { return x < 7 ? uint32_t(x) : 99u; }},
      {"one_pixel", 1, 1, [](int, int, std::mt19937&) { return 0x80ff00ffu; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> pixels = Picture(c.width, c.height, c.rule);
    const PixelRuns runs = Encode(pixels, c.width, c.height);
    EXPECT_EQ(runs.rows(), c.height);
    std::vector<uint32_t> out(pixels.size(), 0xdeadbeefu);
    runs.Expand(0, c.height, reinterpret_cast<uint8_t*>(out.data()), static_cast<size_t>(c.width) * 4);
    EXPECT_EQ(out, pixels);
  }
}

TEST(PixelRuns, ExpandABlockOfRowsAtAnyPitchAndTouchNothingElse) {
  constexpr int kWidth = 50, kHeight = 30, kPitchPixels = 64;
  const std::vector<uint32_t> pixels = Picture(kWidth, kHeight, [](int x, int y, std::mt19937& r) {
    return y % 3 == 0 ? static_cast<uint32_t>(r()) : uint32_t(x / 8 + y);
  });
  const PixelRuns runs = Encode(pixels, kWidth, kHeight);
  const struct {
    int top, count, expected;  // expected: rows written
  } blocks[] = {{0, kHeight, kHeight}, {7, 5, 5}, {25, 10, 5}, {-3, 4, 1}, {kHeight, 2, 0}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.top);
    std::vector<uint32_t> out(static_cast<size_t>(kPitchPixels) * kHeight, 0x12345678u);
    runs.Expand(b.top, b.count, reinterpret_cast<uint8_t*>(out.data()), kPitchPixels * 4);
    const int first = std::max(b.top, 0);
    for (int row = 0; row < kHeight; ++row) {
      for (int x = 0; x < kPitchPixels; ++x) {
        const uint32_t got = out[static_cast<size_t>(row) * kPitchPixels + x];
        const bool written = row < b.expected && x < kWidth;
        ASSERT_EQ(got, written ? pixels[static_cast<size_t>(first + row) * kWidth + x] : 0x12345678u)
            << "row " << row << " x " << x;
      }
    }
  }
}

TEST(PixelRuns, FlatArtTakesLittleMemoryAndExtraRowsAreIgnored) {
  constexpr int kWidth = 1024, kHeight = 256;
  // Bands of flat colour, as backdrops have.
  const std::vector<uint32_t> pixels =
      Picture(kWidth, kHeight, [](int x, int y, std::mt19937&) { return 0xff000000u | uint32_t(x / 100 + y / 32); });
  PixelRuns runs = Encode(pixels, kWidth, kHeight);
  EXPECT_LT(runs.byteSize(), pixels.size() * 4 / 20);
  runs.AddRow(pixels.data());
  EXPECT_EQ(runs.rows(), kHeight);
}

}  // namespace
}  // namespace engine
