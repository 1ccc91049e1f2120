/*
 * Draws a flat colour, a sprite or text into the screen rectangle given in UiDrawState, multiplied
 * by FinalColor. Text keeps its last picture together with the key it was made from, so RenderText
 * runs again only when something in that key changes; place and colour are applied at each draw
 * and need no new picture.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

ENGINE_DEFINE_TYPE(Graphic, "Graphic", Behaviour)
void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

ENGINE_DEFINE_TYPE(Image, "Image", Graphic)
void Image::Describe(TypeBuilder<Image>& t) { t.Field("sprite", &Image::sprite); }

void Image::Draw(RenderContext& aContext, const UiDrawState& aState) {
  const Rect& r = aState.screenRect;
  if (!sprite || !sprite->texture) {
    aContext.DrawRect(nullptr, r, FinalColor(aState));
    return;
  }
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  Vector2 uv[4];
  sprite->GetTextureCoords(uv);
  aContext.DrawQuad(sprite->texture.get(), corners, uv, FinalColor(aState));
}

ENGINE_DEFINE_TYPE(Text, "Text", Graphic)
void Text::Describe(TypeBuilder<Text>& t) {
  // These numbers must follow the order of the enum, because HorizontalAlign and Text::Draw
  // compute with them.
  TypeRegistry::Get().RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                              {"UpperCenter", 1},
                                                              {"UpperRight", 2},
                                                              {"MiddleLeft", 3},
                                                              {"MiddleCenter", 4},
                                                              {"MiddleRight", 5},
                                                              {"LowerLeft", 6},
                                                              {"LowerCenter", 7},
                                                              {"LowerRight", 8}});
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("font", &Text::font);
}

TextAlign HorizontalAlign(TextAnchor aAnchor) {
  // Anchors are numbered row by row, three to a row, so the remainder is the column: MiddleRight
  // is 5, and 5 % 3 = 2 gives Right.
  switch (static_cast<int>(aAnchor) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

void Text::Draw(RenderContext& aContext, const UiDrawState& aState) {
  const Rect& r = aState.screenRect;
  Font& chosen = font ? *font : *Font::Default();
  // Glyphs are drawn at the size they appear on screen, so text stays sharp at any scale.
  const TextImageKey key{text, static_cast<int>(std::lround(fontSize * aState.pixelsPerUnit)),
                         std::max(1, static_cast<int>(std::floor(r.width))), HorizontalAlign(alignment), &chosen};
  // The key's width is at least 1 because 0 means no limit to WrapText: a rectangle 0.4 pixels
  // wide would floor to 0 and turn wrapping off.
  if (!(key == cacheKey_)) {
    cache_ = RenderText(chosen, key);
    cacheKey_ = key;
  }
  if (!cache_.texture) return;
  const float w = static_cast<float>(cache_.texture->width()), h = static_cast<float>(cache_.texture->height());
  const TextAlign align = HorizontalAlign(alignment);
  const float x = align == TextAlign::Left ? r.x : align == TextAlign::Center ? r.center().x - w * 0.5f : r.xMax() - w;
  const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  // The picture's upper edge, with y upwards. For a rectangle from y 100 to 150 and a picture 20
  // high, the middle row gives 125 + 10 = 135, so the picture starts at 115.
  const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + h * 0.5f : r.yMin() + h;
  aContext.DrawRect(cache_.texture.get(), Rect{std::round(x), std::round(top - h), w, h}, FinalColor(aState));
}

}  // namespace engine
