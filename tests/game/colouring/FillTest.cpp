// The boundary fill against a plain, literal implementation of the colouring book's algorithm (float copy of
// every pixel, visited map, queue of points, row runs to the right then to the left), on small pictures; the
// equality rule's reduction to exact pixel equality; the touch-to-pixel conversion at the picture's edges.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "game/colouring/BoundaryFill.h"
#include "game/colouring/Coloring.h"

namespace {

using colouring::ColorsEqual;
using engine::Color;
using engine::Texture2D;

// The algorithm as the colouring book describes it, step by step; the result is written back with SetPixels.
void ReferenceFill(Texture2D& aTex, int aX, int aY, const Color& aFill, const Color& aBorder, const Color& aDetails) {
  const int w = aTex.width(), h = aTex.height();
  std::vector<Color> pixels = aTex.GetPixels();
  std::vector<uint8_t> visited(static_cast<size_t>(w) * h, 0);
  struct P {
    int16_t x, y;
  };
  std::deque<P> queue;
  queue.push_back({static_cast<int16_t>(aX), static_cast<int16_t>(aY)});
  if (aX < 0 || aY < 0 || aX >= w || aY >= h) return;
  const auto at = [&](int x, int y) -> Color& { return pixels[static_cast<size_t>(y) * w + x]; };
  const auto seen = [&](int x, int y) -> uint8_t& { return visited[static_cast<size_t>(y) * w + x]; };
  while (!queue.empty()) {
    const P p = queue.front();
    queue.pop_front();
    const int x0 = p.x, y0 = p.y;
    const auto body = [&](int x) {
      if (seen(x, y0) || ColorsEqual(at(x, y0), aBorder)) return false;
      if (!ColorsEqual(at(x, y0), aDetails)) at(x, y0) = aFill;
      seen(x, y0) = 1;
      if (y0 + 1 < h && !seen(x, y0 + 1) && !ColorsEqual(at(x, y0 + 1), aBorder)) {
        queue.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y0 + 1)});
      }
      if (y0 >= 1 && !seen(x, y0 - 1) && !ColorsEqual(at(x, y0 - 1), aBorder)) {
        queue.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y0 - 1)});
      }
      return true;
    };
    for (int x = x0; x < w && body(x); ++x) {
    }
    if (x0 >= 1) {
      for (int x = x0 - 1; x >= 0 && body(x); --x) {
      }
    }
  }
  aTex.SetPixels(pixels);
}

// Pictures drawn with one character a pixel, top row first: '#' opaque black, '.' white, 'd' the details grey,
// 'g' dark grey, 'h' half-transparent black, 'r' red, 'b' blue.
const Color kDetails{0.4f, 0.4f, 0.4f, 1.0f};

Color FromChar(char aC) {
  switch (aC) {
    case '#':
      return {0, 0, 0, 1};
    case 'd':
      return kDetails;
    case 'g':
      return {0.1f, 0.1f, 0.1f, 1};
    case 'h':
      return {0, 0, 0, 0.5f};
    case 'r':
      return {1, 0, 0, 1};
    case 'b':
      return {0, 0, 1, 1};
    default:
      return {1, 1, 1, 1};
  }
}

std::shared_ptr<Texture2D> Picture(const std::vector<std::string>& aRows) {
  const int h = static_cast<int>(aRows.size()), w = static_cast<int>(aRows.front().size());
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) tex->SetPixel(x, h - 1 - row, FromChar(aRows[static_cast<size_t>(row)][x]));
  }
  return tex;
}

std::vector<uint8_t> Bytes(const Texture2D& aTex) {
  const uint8_t* p = aTex.GetRawTextureData();
  return {p, p + static_cast<size_t>(aTex.width()) * aTex.height() * 4};
}

struct FillCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;  // y from the bottom row
  Color fill;
  bool changes;  // whether any pixel changes
};

const std::vector<std::string> kRings = {
    "..........", ".######...", ".#....#...", ".#.dd.#.##", ".#....#.#.", ".######.##", "..........",
};

TEST(BoundaryFill, MatchesTheReferenceAlgorithmPixelForPixel) {
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const std::vector<FillCase> cases = {
      {"inside a ring, with details crossed and kept", kRings, 3, 2, red, true},
      {"outside every ring, touching all four edges", kRings, 0, 0, red, true},
      {"small closed pocket on the right edge", kRings, 9, 2, red, true},
      {"seed left of the picture", kRings, -1, 3, red, false},
      {"seed below the picture", kRings, 3, -1, red, false},
      {"seed right of the picture", kRings, 10, 3, red, false},
      {"seed above the picture", kRings, 3, 7, red, false},
      {"seed on an outline with a white left neighbour fills to the left", kRings, 6, 3, red, true},
      {"seed on an outline with a black left neighbour paints nothing", {"...", "##.", "..."}, 1, 1, red, false},
      {"seed on an outline in column 0 paints nothing", {"#..", "#..", "#.."}, 0, 1, red, false},
      {"seed on a details pixel", kRings, 3, 3, red, true},
      {"grey and half-transparent outline pixels are crossed and painted",
       {".#.g.", ".#h#.", ".###."},
       2,
       2,
       red,
       true},
      {"refill with the colour already there", {"rrr#", "r#r#", "rrr#"}, 0, 0, red, false},
      {"colours that differ fill together when no black separates them", {"rb.", "bbr", "#.."}, 0, 2, white, true},
      {"black fill", kRings, 3, 2, black, true},
      {"fill colour equal to the details colour", kRings, 3, 2, kDetails, true},
      {"a whole picture without outlines", {"....", "....", "...."}, 2, 1, red, true},
      {"a single pixel picture", {"."}, 0, 0, red, true},
      {"a one-pixel-wide winding corridor",
       {"#######", "#.....#", "#####.#", "#.....#", "#.#####", "#.....#", "#######"},
       1,
       5,
       red,
       true},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto expected = Picture(c.rows);
    auto actual = Picture(c.rows);
    const std::vector<uint8_t> before = Bytes(*actual);
    ReferenceFill(*expected, c.x, c.y, c.fill, black, kDetails);
    colouring::BoundaryFill fill;
    const colouring::FillResult result = fill.Fill({actual->GetRawTextureData(), actual->width(), actual->height()},
                                                   c.x, c.y, {c.fill, black, kDetails});
    EXPECT_EQ(Bytes(*actual), Bytes(*expected));
    EXPECT_EQ(Bytes(*actual) != before, c.changes);
    const bool inside = c.x >= 0 && c.y >= 0 && c.x < actual->width() && c.y < actual->height();
    EXPECT_EQ(result.seedInside, inside);
    // Every changed row lies within the rows reported.
    const std::vector<uint8_t> after = Bytes(*actual);
    const size_t rowBytes = static_cast<size_t>(actual->width()) * 4;
    for (int row = 0; row < actual->height(); ++row) {
      const bool changed = std::memcmp(&after[row * rowBytes], &before[row * rowBytes], rowBytes) != 0;
      if (changed) {
        EXPECT_TRUE(row >= result.topRow && row < result.topRow + result.rowCount) << "row " << row;
      }
    }
  }
}

// The same fill object used again and again (its stamps wrap after 255 fills) keeps giving the reference result.
TEST(BoundaryFill, RepeatedFillsAccumulateLikeTheReference) {
  const Color black{0, 0, 0, 1};
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const int seeds[][2] = {{3, 2}, {0, 0}, {9, 2}, {6, 3}, {3, 3}};
  auto expected = Picture(kRings);
  auto actual = Picture(kRings);
  colouring::BoundaryFill fill;
  for (int i = 0; i < 600; ++i) {
    const int* seed = seeds[i % 5];
    const Color& c = colours[i % 4];
    ReferenceFill(*expected, seed[0], seed[1], c, black, kDetails);
    fill.Fill({actual->GetRawTextureData(), actual->width(), actual->height()}, seed[0], seed[1], {c, black, kDetails});
    ASSERT_EQ(Bytes(*actual), Bytes(*expected)) << "fill " << i;
  }
}

// For the outline black and for details colours, each channel is swept over all 256 stored values with the other
// channels kept: the equality rule on the stored pixel holds exactly for the one packed value.
TEST(BoundaryFill, EqualityRuleOnStoredPixelsIsExactEquality) {
  const std::vector<Color> colours = {{0, 0, 0, 1}, kDetails, {1, 1, 1, 1}, {0.2f, 0.6f, 0.8f, 0.2f}};
  for (const Color& colour : colours) {
    const auto packed = colouring::EqualPixel(colour);
    ASSERT_TRUE(packed.has_value());
    for (int channel = 0; channel < 4; ++channel) {
      for (int value = 0; value < 256; ++value) {
        Texture2D probe(1, 1);
        probe.SetPixel(0, 0, colour);
        probe.GetRawTextureData()[channel] = static_cast<uint8_t>(value);
        colouring::PackedPixel stored;
        std::memcpy(&stored, probe.GetRawTextureData(), 4);
        EXPECT_EQ(ColorsEqual(probe.GetPixel(0, 0), colour), stored == *packed)
            << "channel " << channel << " value " << value;
      }
    }
  }
  // A colour between two stored values equals no pixel at all: such details are painted like the rest.
  EXPECT_FALSE(colouring::EqualPixel({0.5f, 0.5f, 0.5f, 1}).has_value());
  auto expected = Picture(kRings);
  auto actual = Picture(kRings);
  const Color between{0.5f, 0.5f, 0.5f, 1};
  ReferenceFill(*expected, 3, 2, {1, 0, 0, 1}, {0, 0, 0, 1}, between);
  colouring::BoundaryFill fill;
  fill.Fill({actual->GetRawTextureData(), actual->width(), actual->height()}, 3, 2,
            {{1, 0, 0, 1}, {0, 0, 0, 1}, between});
  EXPECT_EQ(Bytes(*actual), Bytes(*expected));
}

TEST(Coloring, TouchToPixelTruncatesTowardZero) {
  struct Case {
    const char* name;
    float worldX, worldY;
    engine::Vector3 scale;
    std::optional<std::array<int, 2>> pixel;
  };
  // The layer's corner at (-2, -1), 100 pixels per unit.
  const std::vector<Case> cases = {
      {"the corner", -2.0f, -1.0f, {1, 1, 1}, std::array<int, 2>{0, 0}},
      {"less than a pixel left and below truncates to 0", -2.004f, -1.009f, {1, 1, 1}, std::array<int, 2>{0, 0}},
      {"a whole pixel left is -1", -2.011f, -0.5f, {1, 1, 1}, std::array<int, 2>{-1, 50}},
      {"just inside the far edge", 1.999f, 0.0f, {1, 1, 1}, std::array<int, 2>{399, 100}},
      {"scale halves the pixel", -1.0f, 0.0f, {2, 4, 1}, std::array<int, 2>{50, 25}},
      {"a mirrored layer gives negative pixels", -1.0f, -1.0f, {-1, 1, 1}, std::array<int, 2>{-100, 0}},
      {"a zero scale gives no pixel", -1.0f, 0.0f, {0, 1, 1}, std::nullopt},
      {"far beyond the integer range", 3.0e8f, 0.0f, {1, 1, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Coloring::PixelAt({c.worldX, c.worldY, 0}, {-2, -1, 0}, 100.0f, c.scale), c.pixel);
  }
}

}  // namespace
