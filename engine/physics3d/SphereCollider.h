#pragma once
// A sphere of `radius` around `center`; the radius grows with the largest of the object's scales.

#include "engine/physics3d/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ENGINE_TYPE(SphereCollider)
  static void Describe(TypeBuilder<SphereCollider>& t);

  float radius = 0.5f;

  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& aPoint) const override;

 protected:
  bool IntersectRay(const Ray& aUnitRay, float& aDistance, Vector3& aNormal) const override;
};

}  // namespace engine
