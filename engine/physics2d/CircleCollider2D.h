#pragma once
// A circle of `radius` centred on `offset` in the object's local frame; the radius grows with the larger of
// the object's x and y scales.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  ENGINE_TYPE(CircleCollider2D)
  static void Describe(TypeBuilder<CircleCollider2D>& t);

  float radius = 0.5f;

 protected:
  void ScaledShape(const Vector3& aScale, Shape2D& aShape) const override;
};

}  // namespace engine
