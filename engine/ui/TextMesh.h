#pragma once
// Text drawn in the world like a sprite: one line of text is characterSize × fontSize / 10 world units tall.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  ENGINE_TYPE(TextMesh)
  static void Describe(TypeBuilder<TextMesh>& t);

  std::string text;
  float characterSize = 1.0f;
  int fontSize = 13;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;

  bool GetQuad(RenderQuad& aQuad) const override;

 private:
  mutable TextImage cache_;
  mutable TextImageKey cacheKey_;
};

}  // namespace engine
