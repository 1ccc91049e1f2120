#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::softblit {
namespace {

Box Intersect(const Box& a, const Box& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Inside(const Box& aInner, const Box& aOuter) {
  return aInner.x >= aOuter.x && aInner.y >= aOuter.y && aInner.x + aInner.w <= aOuter.x + aOuter.w &&
         aInner.y + aInner.h <= aOuter.y + aOuter.h;
}

bool Modulated(const Copy& aCopy) { return aCopy.r != 255 || aCopy.g != 255 || aCopy.b != 255 || aCopy.a != 255; }

// SDL's per-pixel steps, for each pixel: source channels times the modulation / 255; with blending, colour
// times alpha / 255 (premultiplying), then dest = source + (255 - alpha) × dest / 255, alpha included. Every
// division truncates, as SDL's do.
#if defined(__SSE2__)

// x / 255, truncated, in each 16-bit lane: (x × 0x8081) >> 23 is exact for every 16-bit x.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels widened to 16-bit lanes (B, G, R, A each).
inline __m128i Pair(__m128i aSource, __m128i aDest, __m128i aModulation, bool aBlend) {
  __m128i s = Div255(_mm_mullo_epi16(aSource, aModulation));
  if (!aBlend) return s;
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i premultiply =
      _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  s = Div255(_mm_mullo_epi16(s, premultiply));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(s, Div255(_mm_mullo_epi16(keep, aDest)));
}

void Row(const uint32_t* aSource, uint32_t* aDest, int aCount, const Copy& aCopy) {
  const __m128i modulation = _mm_set_epi16(aCopy.a, aCopy.r, aCopy.g, aCopy.b, aCopy.a, aCopy.r, aCopy.g, aCopy.b);
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const bool plain = !Modulated(aCopy);
  int i = 0;
  for (; i + 4 <= aCount; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aSource + i));
    if (aCopy.blend) {
      const __m128i alpha = _mm_and_si128(s, alphaBytes);
      // Four clear pixels leave the destination as it is; four opaque ones, untinted, replace it.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
      if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(aDest + i), s);
        continue;
      }
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aDest + i));
    const __m128i low = Pair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulation, aCopy.blend);
    const __m128i high = Pair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulation, aCopy.blend);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aDest + i), _mm_packus_epi16(low, high));
  }
  for (; i < aCount; ++i) {
    const __m128i s = _mm_cvtsi32_si128(static_cast<int>(aSource[i]));
    const __m128i d = _mm_cvtsi32_si128(static_cast<int>(aDest[i]));
    const __m128i one = Pair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulation, aCopy.blend);
    aDest[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
  }
}

#else

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

void Row(const uint32_t* aSource, uint32_t* aDest, int aCount, const Copy& aCopy) {
  for (int i = 0; i < aCount; ++i) {
    const uint32_t s = aSource[i];
    uint32_t r = Div255(((s >> 16) & 255) * aCopy.r), g = Div255(((s >> 8) & 255) * aCopy.g);
    uint32_t b = Div255((s & 255) * aCopy.b), a = Div255((s >> 24) * aCopy.a);
    if (aCopy.blend) {
      r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
      const uint32_t d = aDest[i], keep = 255 - a;
      r += Div255(keep * ((d >> 16) & 255));
      g += Div255(keep * ((d >> 8) & 255));
      b += Div255(keep * (d & 255));
      a += Div255(keep * (d >> 24));
    }
    aDest[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

#endif

const uint32_t* SourceRow(const Picture& aPicture, int aY) {
  return reinterpret_cast<const uint32_t*>(aPicture.pixels + static_cast<size_t>(aY) * aPicture.pitch);
}

uint32_t* DestRow(const Target& aTarget, int aY) {
  return reinterpret_cast<uint32_t*>(aTarget.pixels + static_cast<size_t>(aY) * aTarget.pitch);
}

// A value that varies linearly over the target: dx × x + dy × y + at.
struct Plane {
  float dx = 0, dy = 0, at = 0;
};

// The plane through three corners' values, their places not on one line (aDeterminant is twice their signed area).
template <typename Value>
Plane Through(const Corner& a, const Corner& b, const Corner& c, double aDeterminant, Value aValue) {
  const double va = aValue(a), vb = aValue(b) - va, vc = aValue(c) - va;
  const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
  const double dx = (vb * e2y - vc * e1y) / aDeterminant, dy = (vc * e1x - vb * e2x) / aDeterminant;
  return {static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(va - dx * a.x - dy * a.y)};
}

// Where on the picture the pixels of one row from column aFrom show, aCount of them: 1/depth, u/depth and v/depth
// are linear on the target, so each pixel divides two of them by the first, at its centre. Picture columns go to
// aColumns and rows to aRows, clamped to the picture.
void Sample(const Plane& aW, const Plane& aU, const Plane& aV, float aY, int aFrom, int aCount, int aWidth,
            int aHeight, int32_t* aColumns, int32_t* aRows) {
  const float w0 = aW.dy * aY + aW.at, u0 = aU.dy * aY + aU.at, v0 = aV.dy * aY + aV.at;
  const float maxU = static_cast<float>(aWidth - 1), maxV = static_cast<float>(aHeight - 1);
  int i = 0;
#if defined(__SSE2__)
  const __m128 offsets = _mm_set_ps(3.5f, 2.5f, 1.5f, 0.5f);
  const __m128 wdx = _mm_set1_ps(aW.dx), udx = _mm_set1_ps(aU.dx), vdx = _mm_set1_ps(aV.dx);
  const __m128 wRow = _mm_set1_ps(w0), uRow = _mm_set1_ps(u0), vRow = _mm_set1_ps(v0);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 uMax = _mm_set1_ps(maxU), vMax = _mm_set1_ps(maxV);
  for (; i + 4 <= aCount; i += 4) {
    const __m128 x = _mm_add_ps(_mm_set1_ps(static_cast<float>(aFrom + i)), offsets);
    const __m128 depth = _mm_div_ps(one, _mm_add_ps(_mm_mul_ps(x, wdx), wRow));
    __m128 u = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(x, udx), uRow), depth);
    __m128 v = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(x, vdx), vRow), depth);
    // Clamped first, truncation is the floor.
    u = _mm_min_ps(_mm_max_ps(u, zero), uMax);
    v = _mm_min_ps(_mm_max_ps(v, zero), vMax);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aColumns + i), _mm_cvttps_epi32(u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aRows + i), _mm_cvttps_epi32(v));
  }
#endif
  for (; i < aCount; ++i) {
    const float x = static_cast<float>(aFrom + i) + 0.5f;
    const float depth = 1.0f / (aW.dx * x + w0);
    // In this order a value that is not a number ends at 0, as in the four-pixel steps.
    aColumns[i] = static_cast<int32_t>(std::min(std::max(0.0f, (aU.dx * x + u0) * depth), maxU));
    aRows[i] = static_cast<int32_t>(std::min(std::max(0.0f, (aV.dx * x + v0) * depth), maxV));
  }
}

}  // namespace

void FindSpans(const uint8_t* aRgba, int aWidth, int aRows, RowSpan* aSpans) {
  for (int y = 0; y < aRows; ++y) {
    const uint8_t* row = aRgba + static_cast<size_t>(y) * aWidth * 4;
    int begin = 0, end = aWidth;
    while (begin < aWidth && row[begin * 4 + 3] == 0) ++begin;
    while (end > begin && row[(end - 1) * 4 + 3] == 0) --end;
    aSpans[y] = begin < end ? RowSpan{begin, end} : RowSpan{0, 0};
  }
}

uint8_t ToArgb(const uint8_t* aRgba, uint32_t* aArgb, size_t aPixels, uint8_t* aAlpha) {
  uint8_t allAlpha = 255;
  size_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: in a little-endian word RGBA is 0xAABBGGRR and ARGB 0xAARRGGBB, so R and B swap places.
  const __m128i redBlue = _mm_set1_epi32(0x00ff00ff);
  __m128i alphas = _mm_set1_epi32(-1);
  for (; i + 4 <= aPixels; i += 4) {
    const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aRgba + 4 * i));
    const __m128i rb = _mm_and_si128(rgba, redBlue);
    const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aArgb + i), _mm_or_si128(_mm_andnot_si128(redBlue, rgba), swapped));
    alphas = _mm_and_si128(alphas, rgba);
  }
  alignas(16) uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alphas);
  for (const uint32_t lane : lanes) allAlpha &= static_cast<uint8_t>(lane >> 24);
#endif
  for (; i < aPixels; ++i) {
    const uint8_t* p = aRgba + 4 * i;
    allAlpha &= p[3];
    aArgb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  if (aAlpha) {
    for (size_t j = 0; j < aPixels; ++j) aAlpha[j] = aRgba[4 * j + 3];
  }
  return allAlpha;
}

bool Handles(const Copy& aCopy, const Target& aTarget) {
  if (aCopy.dest.w <= 0 || aCopy.dest.h <= 0 || aCopy.source.w <= 0 || aCopy.source.h <= 0) return false;
  if (aCopy.source.w == aCopy.dest.w && aCopy.source.h == aCopy.dest.h) return Modulated(aCopy) || aCopy.blend;
  // A scaled copy that runs past the target's edges SDL scales whole into a picture of its own and copies the
  // part on the target from there: the sampling of the whole copy, as Draw's. One inside the target but cut by
  // the clip it samples anew from the clipped rectangle, rounded its own way: that stays with SDL.
  const Box whole{0, 0, aTarget.width, aTarget.height};
  return !Inside(aCopy.dest, whole) || Inside(aCopy.dest, Intersect(aCopy.clip, whole));
}

void Draw(const Picture& aPicture, const Target& aTarget, const Copy& aCopy) {
  const Box area = Intersect(Intersect(aCopy.clip, {0, 0, aTarget.width, aTarget.height}), aCopy.dest);
  if (area.w <= 0 || area.h <= 0) return;
  // With blending, clear pixels change nothing: only the part of each row inside its span is read.
  const bool trim = aCopy.blend && aPicture.spans != nullptr;
  if (aCopy.source.w == aCopy.dest.w && aCopy.source.h == aCopy.dest.h) {
    const int sx = aCopy.source.x + area.x - aCopy.dest.x, sy = aCopy.source.y + area.y - aCopy.dest.y;
    for (int row = 0; row < area.h; ++row) {
      int from = sx, to = sx + area.w;  // source columns
      if (trim) {
        const RowSpan span = aPicture.spans[sy + row];
        from = std::max(from, span.begin), to = std::min(to, span.end);
      }
      if (from >= to) continue;
      Row(SourceRow(aPicture, sy + row) + from, DestRow(aTarget, area.y + row) + area.x + (from - sx), to - from,
          aCopy);
    }
    return;
  }
  // Nearest pixel, stepping in 16.16 fixed point from the middle of the first step of the whole copy, as SDL's
  // scaled blits do; only the part in `area` is drawn.
  const uint32_t stepX = (static_cast<uint32_t>(aCopy.source.w) << 16) / static_cast<uint32_t>(aCopy.dest.w);
  const uint32_t stepY = (static_cast<uint32_t>(aCopy.source.h) << 16) / static_cast<uint32_t>(aCopy.dest.h);
  const auto skippedX = static_cast<uint32_t>(area.x - aCopy.dest.x);
  const auto skippedY = static_cast<uint32_t>(area.y - aCopy.dest.y);
  const bool plain = !aCopy.blend && !Modulated(aCopy);
  std::vector<uint32_t> columns(static_cast<size_t>(area.w)), row(plain ? 0 : static_cast<size_t>(area.w));
  for (int i = 0; i < area.w; ++i) {
    columns[static_cast<size_t>(i)] = (stepX / 2 + (skippedX + static_cast<uint32_t>(i)) * stepX) >> 16;
  }
  for (int j = 0; j < area.h; ++j) {
    const uint32_t step = stepY / 2 + (skippedY + static_cast<uint32_t>(j)) * stepY;
    const int sy = aCopy.source.y + static_cast<int>(step >> 16);
    const uint32_t* source = SourceRow(aPicture, sy) + aCopy.source.x;
    if (plain) {
      // A stretch and nothing else: the picture's pixels go straight to the target.
      uint32_t* dest = DestRow(aTarget, area.y + j) + area.x;
      for (int i = 0; i < area.w; ++i) dest[i] = source[columns[static_cast<size_t>(i)]];
      continue;
    }
    int from = 0, to = area.w;  // destination columns
    if (trim) {
      // Columns step forwards: the span's columns are a run of them.
      const RowSpan span = aPicture.spans[sy];
      const auto begin = static_cast<uint32_t>(std::max(0, span.begin - aCopy.source.x));
      const auto end = static_cast<uint32_t>(std::max(0, span.end - aCopy.source.x));
      from = static_cast<int>(std::lower_bound(columns.begin(), columns.end(), begin) - columns.begin());
      to = static_cast<int>(std::lower_bound(columns.begin(), columns.end(), end) - columns.begin());
    }
    if (from >= to) continue;
    for (int i = from; i < to; ++i) row[static_cast<size_t>(i)] = source[columns[static_cast<size_t>(i)]];
    Row(row.data() + from, DestRow(aTarget, area.y + j) + area.x + from, to - from, aCopy);
  }
}

void Fill(const Target& aTarget, const Box& aRect, const Box& aClip, uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA) {
  const Box area = Intersect(Intersect(aClip, {0, 0, aTarget.width, aTarget.height}), aRect);
  if (area.w <= 0 || area.h <= 0) return;
  // An opaque picture of the colour faded by the fill's alpha: Row's modulation then leaves the colour as it is
  // (x × 255 / 255 = x), and its blend is the fill's.
  const std::vector<uint32_t> colour(static_cast<size_t>(area.w),
                                     0xff000000u | uint32_t{aR} << 16 | uint32_t{aG} << 8 | aB);
  const Copy fade{{}, {}, {}, 255, 255, 255, aA, true};
  for (int y = area.y; y < area.y + area.h; ++y) Row(colour.data(), DestRow(aTarget, y) + area.x, area.w, fade);
}

void DrawQuad(const Picture& aPicture, const Target& aTarget, const Quad& aQuad) {
  if (aPicture.width <= 0 || aPicture.height <= 0) return;
  const Corner* corners = aQuad.corners;
  float top = corners[0].y, bottom = corners[0].y;
  for (const Corner& c : aQuad.corners) {
    if (!(c.depth > 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  // The mapping from the three corners that span the largest triangle: the best conditioned, and any three of a
  // quad that is not a sliver.
  int left = 0;
  double determinant = 0;
  for (int s = 0; s < 4; ++s) {
    const Corner &a = corners[(s + 1) % 4], &b = corners[(s + 2) % 4], &c = corners[(s + 3) % 4];
    const double d = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    if (std::abs(d) > std::abs(determinant)) determinant = d, left = s;
  }
  if (std::abs(determinant) < 1e-6) return;  // no area: no pixel centre lies inside
  const Corner &a = corners[(left + 1) % 4], &b = corners[(left + 2) % 4], &c = corners[(left + 3) % 4];
  const Plane w = Through(a, b, c, determinant, [](const Corner& k) { return 1.0 / k.depth; });
  const Plane u = Through(a, b, c, determinant, [](const Corner& k) { return k.u / static_cast<double>(k.depth); });
  const Plane v = Through(a, b, c, determinant, [](const Corner& k) { return k.v / static_cast<double>(k.depth); });

  const Box area = Intersect(aQuad.clip, {0, 0, aTarget.width, aTarget.height});
  const int firstRow = std::max(area.y, static_cast<int>(std::ceil(top - 0.5f)));
  const int endRow = std::min(area.y + area.h, static_cast<int>(std::ceil(bottom - 0.5f)));
  if (firstRow >= endRow || area.w <= 0) return;
  const Copy tint{{}, {}, {}, aQuad.r, aQuad.g, aQuad.b, aQuad.a, aQuad.blend};
  const bool plain = !aQuad.blend && !Modulated(tint);
  const auto width = static_cast<size_t>(area.w);
  std::vector<int32_t> columns(width), rows(width);
  std::vector<uint32_t> texels(plain ? 0 : width);
  for (int y = firstRow; y < endRow; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    // Where the row's centre line crosses the edges; each edge taken from its upper end, so that two quads that
    // share it find the same crossing.
    float from = 1e30f, to = -1e30f;
    for (int e = 0; e < 4; ++e) {
      const Corner *p = &corners[e], *q = &corners[(e + 1) % 4];
      if ((p->y <= centre) == (q->y <= centre)) continue;
      if (p->y > q->y) std::swap(p, q);
      const float x = p->x + (centre - p->y) * (q->x - p->x) / (q->y - p->y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    if (!(from < to)) continue;
    const int x0 = std::max(area.x, static_cast<int>(std::ceil(from - 0.5f)));
    const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(to - 0.5f)));
    if (x0 >= x1) continue;
    const int count = x1 - x0;
    Sample(w, u, v, centre, x0, count, aPicture.width, aPicture.height, columns.data(), rows.data());
    uint32_t* dest = DestRow(aTarget, y) + x0;
    uint32_t* out = plain ? dest : texels.data();
    for (int i = 0; i < count; ++i) out[i] = SourceRow(aPicture, rows[static_cast<size_t>(i)])[columns[static_cast<size_t>(i)]];
    if (!plain) Row(texels.data(), dest, count, tint);
  }
}

}  // namespace engine::softblit
