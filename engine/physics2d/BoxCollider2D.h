#pragma once
// A rectangle of `size` centred on `offset` in the object's local frame.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  ENGINE_TYPE(BoxCollider2D)
  static void Describe(TypeBuilder<BoxCollider2D>& t);

  Vector2 size{1.0f, 1.0f};

 protected:
  void ScaledShape(const Vector3& aScale, Shape2D& aShape) const override;
};

}  // namespace engine
