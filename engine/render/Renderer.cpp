/*
 * Builds the quad a renderer draws and derives visibility and world bounds. SpriteRenderer's
 * GetQuad fills a local-space quad, tinted through sharedMaterial(), and bounds() carries its
 * corners into world space. Visibility compares the frame stamped by MarkVisible with the one
 * given to SetRenderedFrame, so both need the same frame numbering.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_DEFINE_TYPE(Renderer, "Renderer", Behaviour)
void Renderer::Describe(TypeBuilder<Renderer>& t) { t.Field("sortingOrder", &Renderer::sortingOrder); }

namespace {
// Differs from the UINT64_MAX that visibleFrame_ starts at, so an undrawn renderer doesn't count
// as visible before the first frame.
uint64_t renderedFrame = UINT64_MAX - 1;
}  // namespace

void Renderer::SetRenderedFrame(uint64_t aFrame) { renderedFrame = aFrame; }

bool Renderer::isVisible() const { return visibleFrame_ == renderedFrame; }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  return material_ ? material_ : Material::DefaultSprite();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> aMaterial) {
  material_ = std::move(aMaterial);
  // The next material() call must clone again, or it would change a material that others may
  // share.
  ownsMaterial_ = false;
}

Material* Renderer::material() {
  if (!ownsMaterial_) {
    material_ = sharedMaterial()->Clone();
    material_->name += " (Instance)";
    ownsMaterial_ = true;
  }
  return material_.get();
}

Color Renderer::TintedByMaterial(const Color& aColor) const {
  return aColor * sharedMaterial()->color;
}

Bounds Renderer::bounds() const {
  RenderQuad quad;
  const Transform* t = transform();
  if (!GetQuad(quad)) return Bounds{t->position(), Vector3(0)};
  const Matrix4 toWorld = t->localToWorldMatrix();
  // Inverted limits let the first corner set both; every corner is tested because rotation can
  // make any of them the extreme.
  Vector3 lo(1e30f), hi(-1e30f);
  for (const Vector3& corner : quad.corners) {
    const Vector3 world = Vector3(toWorld * Vector4(corner, 1.0f));
    lo = glm::min(lo, world);
    hi = glm::max(hi, world);
  }
  return Bounds::FromMinMax(lo, hi);
}

ENGINE_DEFINE_TYPE(SpriteRenderer, "SpriteRenderer", Renderer)
void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
}

bool SpriteRenderer::GetQuad(RenderQuad& aQuad) const {
  if (!sprite || !sprite->texture) return false;
  const Sprite& s = *sprite;
  const Vector2 size = s.size();
  // The pivot is a fraction of the size and lands on the local origin: size (2, 4) with pivot
  // (0.5, 0.25) gives lo (-1, -1) and hi (1, 3).
  const Vector2 lo = -s.pivot * size, hi = lo + size;
  aQuad.corners[0] = {lo.x, lo.y, 0};
  aQuad.corners[1] = {hi.x, lo.y, 0};
  aQuad.corners[2] = {hi.x, hi.y, 0};
  aQuad.corners[3] = {lo.x, hi.y, 0};
  s.GetTextureCoords(aQuad.uv);
  // Mirroring swaps the corners' coordinates across the quad.
  if (flipX) {
    std::swap(aQuad.uv[0], aQuad.uv[1]);
    std::swap(aQuad.uv[3], aQuad.uv[2]);
  }
  if (flipY) {
    std::swap(aQuad.uv[0], aQuad.uv[3]);
    std::swap(aQuad.uv[1], aQuad.uv[2]);
  }
  aQuad.texture = s.texture;
  aQuad.color = TintedByMaterial(color);
  aQuad.flash = std::clamp(sharedMaterial()->GetFloat("_FlashAmount"), 0.0f, 1.0f);
  return true;
}

}  // namespace engine
