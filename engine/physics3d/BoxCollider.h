#pragma once
// A box of `size` around `center` in the object's local frame: it turns and scales with the object.

#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ENGINE_TYPE(BoxCollider)
  static void Describe(TypeBuilder<BoxCollider>& t);

  Vector3 size{1.0f, 1.0f, 1.0f};

  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& aPoint) const override;

 protected:
  bool IntersectRay(const Ray& aUnitRay, float& aDistance, Vector3& aNormal) const override;
};

}  // namespace engine
