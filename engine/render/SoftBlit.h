#pragma once
// Texture copies onto a picture in memory, both ARGB8888, for the headless renderer: the tinted, faded, scaled and
// blended copies that SDL 2.26 sends down its generic per-pixel path, done four pixels at a time, skipping clear
// runs, and the scaled copies past the target's edges that SDL first scales whole into a fresh picture of its own.
// The results are those of SDL's own blitters, to the bit: the same nearest-pixel sampling and the same integer
// arithmetic (modulate, premultiply, blend). (An untinted blend at its own size, which is also the second step of
// SDL's copy past the edges, SDL does with a SIMD routine of its own that rounds a little differently, by up to 2
// levels.)
// Also textured quads seen in perspective (DrawQuad), which SDL would draw as many small triangles, each pixel
// through its generic blender, and see-through colour fills (Fill), which SDL blends one pixel at a time.

#include <cstddef>
#include <cstdint>

namespace engine::softblit {

// Of one row of a picture, the pixels from `begin` to before `end` hold all that is not fully clear.
struct RowSpan {
  int begin;
  int end;
};

struct Picture {
  const uint8_t* pixels;
  int width;
  int height;
  int pitch;                          // bytes from one row to the next
  const RowSpan* spans = nullptr;     // one a row when known: a blend then reads nothing outside them
};

// The spans of RGBA8 rows (4 bytes a pixel, aWidth a row) into aSpans, one a row. (ARGB8888 pixels keep their
// alpha in the same byte, so their spans are found the same way.)
void FindSpans(const uint8_t* aRgba, int aWidth, int aRows, RowSpan* aSpans);

// RGBA8 bytes to ARGB8888 words (the renderer's format), which may be the same memory; the AND of every alpha
// byte comes back (255: the pixels are opaque). aAlpha, when given, receives the alpha bytes. The same swap
// turns ARGB8888 back into RGBA8.
uint8_t ToArgb(const uint8_t* aRgba, uint32_t* aArgb, size_t aPixels, uint8_t* aAlpha);

struct Target {
  uint8_t* pixels;
  int width;
  int height;
  int pitch;
};

struct Box {
  int x, y, w, h;
};

struct Copy {
  Box source;         // inside the picture
  Box dest;           // on the target
  Box clip;           // the part of the target that may change
  uint8_t r = 255, g = 255, b = 255, a = 255;  // colour and alpha modulation
  bool blend = true;  // alpha blending; false replaces the pixels
};

// Whether Draw gives what SDL's software renderer would for this copy. It does not take plain copies at their own
// size (SDL copies rows straight) nor scaled copies inside the target that the clip cuts, which SDL samples
// differently.
bool Handles(const Copy& aCopy, const Target& aTarget);
// Draws a copy that Handles() accepted.
void Draw(const Picture& aPicture, const Target& aTarget, const Copy& aCopy);

// A colour blended over a rectangle of the target, clipped to aClip, with the arithmetic of SDL's blended fill
// (which does it one pixel at a time): the colour premultiplied by its alpha, plus each pixel times
// (255 - alpha) / 255, every division truncated.
void Fill(const Target& aTarget, const Box& aRect, const Box& aClip, uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA);

// A corner of a quad on the target: its place in pixels (y downwards), its distance from the eye (only the ratios
// between the corners count: equal distances draw the picture without perspective) and the place on the picture
// that it shows, in the picture's pixels.
struct Corner {
  float x, y;
  float depth;
  float u, v;
};

// A flat quad with a picture laid on it, its corners in order around it (either way round).
struct Quad {
  Corner corners[4];
  Box clip;  // the part of the target that may change
  uint8_t r = 255, g = 255, b = 255, a = 255;  // colour and alpha modulation
  bool blend = true;  // alpha blending; false replaces the pixels
};

// Draws a convex quad: each pixel whose centre lies inside (a pixel on the left or top edge counts, one on the
// right or bottom edge does not, so quads that share an edge neither overlap nor leave a gap) shows the nearest
// picture pixel to its own perspective-correct place, modulated and blended with SDL's arithmetic as Draw's are.
// The picture's mapping is taken from three corners (the fourth follows for any sprite: a rectangle of the
// picture on a rectangle in space).
void DrawQuad(const Picture& aPicture, const Target& aTarget, const Quad& aQuad);

}  // namespace engine::softblit
