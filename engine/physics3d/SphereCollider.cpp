/*
 * Answers bounds, closest-point and ray queries in world space. Each query derives the centre and
 * radius from the transform again, so a moved or rescaled object is right at the next call without
 * any update step.
 */
#include "engine/physics3d/SphereCollider.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/intersect.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(SphereCollider, "SphereCollider", Collider)

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

// The absolute values keep the radius from going negative under a mirrored scale: radius 0.5 with
// scale (1, -4, 2) gives 2.
float SphereCollider::worldRadius() const {
  const Vector3 scale = glm::abs(transform()->lossyScale());
  return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const { return Bounds{worldCenter(), Vector3(worldRadius())}; }

Vector3 SphereCollider::ClosestPoint(const Vector3& aPoint) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  const Vector3 offset = aPoint - c;
  const float distance = glm::length(offset);
  // A point inside or on the sphere is its own closest point. That branch also takes distance 0,
  // so the division below cannot divide by zero. Outside, radius 2 and distance 8 shrink the
  // offset to a quarter.
  return distance <= r ? aPoint : c + offset * (r / distance);
}

bool SphereCollider::IntersectRay(const Ray& aUnitRay, float& aDistance, Vector3& aNormal) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  // GLM answers with the exit point for a ray that starts inside; such a ray does not hit.
  const Vector3 fromCenter = aUnitRay.origin - c;
  if (glm::dot(fromCenter, fromCenter) <= r * r) return false;
  // GLM takes the squared radius and expects a direction of unit length.
  if (!glm::intersectRaySphere(aUnitRay.origin, aUnitRay.direction, c, r * r, aDistance)) return false;
  aNormal = glm::normalize(aUnitRay.origin + aUnitRay.direction * aDistance - c);
  return true;
}

}  // namespace engine
