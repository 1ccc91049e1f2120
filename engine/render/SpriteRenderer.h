#pragma once
// Draws a sprite in the world, tinted by its colour, optionally mirrored.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  ENGINE_TYPE(SpriteRenderer)
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  bool GetQuad(RenderQuad& aQuad) const override;
};

}  // namespace engine
