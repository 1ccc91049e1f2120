/*
 * Renders a string at a fixed pixel size and returns a quad for it in world units, placed around
 * the local origin by the anchor. The picture is cached with its key, while size, colour and
 * vertical anchor act on the quad alone.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

ENGINE_DEFINE_TYPE(TextMesh, "TextMesh", Renderer)
void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text);
  t.Field("characterSize", &TextMesh::characterSize);
  t.Field("fontSize", &TextMesh::fontSize);
  t.Field("color", &TextMesh::color);
  t.Field("anchor", &TextMesh::anchor);
}

bool TextMesh::GetQuad(RenderQuad& aQuad) const {
  // Glyphs are drawn at a fixed, generous size and the quad is scaled to the world size.
  constexpr int kPixelSize = 64;
  // A width of 0 turns wrapping off, so only line breaks in the text start new lines.
  const TextImageKey key{text, kPixelSize, 0, HorizontalAlign(anchor), Font::Default().get()};
  if (!(key == cacheKey_)) {
    cache_ = RenderText(*Font::Default(), key);
    cacheKey_ = key;
  }
  if (!cache_.texture || cache_.lineHeight <= 0) return false;
  // With the defaults a line is 1 × 13 / 10 = 1.3 units tall; at a lineHeight of 80 pixels that is
  // 0.01625 units per pixel, and more lines make the quad taller.
  const float unitsPerPixel = characterSize * static_cast<float>(fontSize) / 10.0f / cache_.lineHeight;
  const float w = cache_.texture->width() * unitsPerPixel, h = cache_.texture->height() * unitsPerPixel;
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float left = column == 0 ? 0.0f : column == 1 ? -w * 0.5f : -w;
  const float bottom = row == 0 ? -h : row == 1 ? -h * 0.5f : 0.0f;
  aQuad.corners[0] = {left, bottom, 0};
  aQuad.corners[1] = {left + w, bottom, 0};
  aQuad.corners[2] = {left + w, bottom + h, 0};
  aQuad.corners[3] = {left, bottom + h, 0};
  // The picture's first row is at v = 0, so the lower corners take v = 1 to keep the text upright.
  aQuad.uv[0] = {0, 1};
  aQuad.uv[1] = {1, 1};
  aQuad.uv[2] = {1, 0};
  aQuad.uv[3] = {0, 0};
  aQuad.texture = cache_.texture;
  aQuad.color = TintedByMaterial(color);
  aQuad.flash = 0;
  return true;
}

}  // namespace engine
