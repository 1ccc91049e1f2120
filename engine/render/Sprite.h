#pragma once
// A part of a texture drawn as a quad in the world: its rectangle in the texture, pivot and scale.

#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;                    // in texture pixels, y upwards from the bottom-left
  Vector2 pivot{0.5f, 0.5f};    // normalised within rect
  float pixelsPerUnit = 100.0f;

  // A sprite showing aRect of aTexture; null for a missing texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> aTexture, const Rect& aRect,
                                        const Vector2& aPivot, float aPixelsPerUnit = 100.0f);
  // Size in world units.
  Vector2 size() const { return rect.size() / pixelsPerUnit; }
  // Texture coordinates of rect's corners: bottom-left, bottom-right, top-right, top-left, with (0, 0) the
  // texture's top-left (the order and origin of RenderQuad). Needs the texture.
  void GetTextureCoords(Vector2 (&aUv)[4]) const;
  // Reads NAME.png and its optional NAME.png.json {"pixelsPerUnit", "pivot", "readable"}: the asset loader for
  // sprites.
  static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& aFile);
  // LoadFile's second step: the sprite of a texture read from aFile (see Texture2D::ReadFile), with its settings.
  static std::shared_ptr<Sprite> FromTexture(const std::filesystem::path& aFile, std::shared_ptr<Texture2D> aTexture);
};

}  // namespace engine
