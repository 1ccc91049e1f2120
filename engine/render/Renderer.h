#pragma once
// Base of everything drawn in the world: a textured quad with a sorting order and a material. Cameras draw
// renderers back to front: lower sortingOrder first, then farther from the camera first.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What a renderer draws this frame: a quad in its object's local space.
struct RenderQuad {
  std::shared_ptr<Texture2D> texture;  // null: a flat colour
  Vector3 corners[4];                  // local space: bottom-left, bottom-right, top-right, top-left
  Vector2 uv[4];                       // texture coordinates of the corners, (0, 0) the texture's top-left
  Color color = Color::white();
  float flash = 0;  // white blended over by this amount
};

class Renderer : public Behaviour {
 public:
  ENGINE_TYPE(Renderer)
  static void Describe(TypeBuilder<Renderer>& t);

  int sortingOrder = 0;

  // Drawn inside the view of some camera in the last rendered frame.
  bool isVisible() const;
  // The shared material (the default sprite material unless set).
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> aMaterial);
  // This renderer's own copy of its material, made on first use, so changes touch no other renderer.
  Material* material();

  // The quad to draw, or false when there is nothing to draw.
  virtual bool GetQuad(RenderQuad& aQuad) const = 0;
  // World-space box around the quad (empty at the position when there is nothing to draw).
  Bounds bounds() const;

  // Called by the renderer: this was drawn in a camera's view during frame aFrame.
  void MarkVisible(uint64_t aFrame) { visibleFrame_ = aFrame; }
  // Called by the renderer once it has drawn frame aFrame.
  static void SetRenderedFrame(uint64_t aFrame);

 protected:
  // aColor multiplied, channel by channel, by the shared material's tint: the colour a quad is drawn in.
  Color TintedByMaterial(const Color& aColor) const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  uint64_t visibleFrame_ = UINT64_MAX;
  Registry<Renderer>::Entry registryEntry_{this};  // cameras walk the renderers, not every component
};

}  // namespace engine
