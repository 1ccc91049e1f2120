/*
 * Gives a circle collider its geometry, scaling radius and offset with the object.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_DEFINE_TYPE(CircleCollider2D, "CircleCollider2D", Collider2D)

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius); }

void CircleCollider2D::ScaledShape(const Vector3& aScale, Shape2D& aShape) const {
  aShape.kind = Shape2D::Kind::Circle;
  aShape.center = offset * Vector2(aScale.x, aScale.y);
  // Radius 0.5 at scale (-3, 2) gives 1.5; the circle never becomes an ellipse.
  aShape.radius = std::abs(radius) * std::max(std::abs(aScale.x), std::abs(aScale.y));
}

}  // namespace engine
