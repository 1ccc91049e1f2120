#pragma once
// Visible user-interface elements: Graphic is the base (colour, whether it catches the pointer); Image draws a
// sprite or a flat colour over its rectangle; Text draws a UTF-8 string with SDL_ttf.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"

namespace engine {

// How a UI element is drawn this frame: on-screen rectangle, the product of its groups' alpha, and the look of
// the selectable it belongs to.
struct UiDrawState {
  Rect screenRect;
  float alpha = 1.0f;
  Color tint = Color::white();
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
};

class Graphic : public Behaviour {
 public:
  ENGINE_TYPE(Graphic)
  static void Describe(TypeBuilder<Graphic>& t);

  Color color = Color::white();
  bool raycastTarget = true;

  virtual void Draw(RenderContext& aContext, const UiDrawState& aState) = 0;
  // The picture Draw shows, if any.
  virtual std::shared_ptr<Texture2D> picture() const { return nullptr; }

 protected:
  Color FinalColor(const UiDrawState& aState) const {
    Color final = color * aState.tint;
    final.a *= aState.alpha;
    return final;
  }
};

class Image : public Graphic {
 public:
  ENGINE_TYPE(Image)
  static void Describe(TypeBuilder<Image>& t);

  std::shared_ptr<Sprite> sprite;

  void Draw(RenderContext& aContext, const UiDrawState& aState) override;
  std::shared_ptr<Texture2D> picture() const override { return sprite ? sprite->texture : nullptr; }
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// The horizontal part of an anchor.
TextAlign HorizontalAlign(TextAnchor aAnchor);

class Text : public Graphic {
 public:
  ENGINE_TYPE(Text)
  static void Describe(TypeBuilder<Text>& t);
  Text() { color = Color::black(); }

  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::shared_ptr<Font> font;  // null: the default font

  void Draw(RenderContext& aContext, const UiDrawState& aState) override;
  // The laid-out lines of the last draw (for tests and layout checks).
  const std::vector<std::string>& lines() const { return cache_.lines; }

 private:
  TextImage cache_;
  TextImageKey cacheKey_;
};

}  // namespace engine
