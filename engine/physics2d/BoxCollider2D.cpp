/*
 * Gives a box collider its geometry, scaling size and offset by the object's x and y scale.
 */
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

ENGINE_DEFINE_TYPE(BoxCollider2D, "BoxCollider2D", Collider2D)

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size); }

void BoxCollider2D::ScaledShape(const Vector3& aScale, Shape2D& aShape) const {
  const Vector2 scale(aScale.x, aScale.y);
  aShape.kind = Shape2D::Kind::Box;
  aShape.center = offset * scale;
  // Mirrored objects keep positive extents: size 3 at scale -2 gives 3.
  aShape.halfExtents = glm::abs(size * scale) * 0.5f;
}

}  // namespace engine
