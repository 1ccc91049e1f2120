#pragma once
// Base of the 2D colliders. A collider follows its object's transform (objects are moved by code, never by
// forces); while it is active and enabled it takes part in contacts and queries (Physics2D).

#include <cstddef>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

class b2Body;

namespace engine {

class Physics2DWorld;

// A collider's shape at its transform: a box or circle in the frame of a body at `position` turned by `angle`
// (radians about z), with `center` and the sizes already scaled by the object's scale.
struct Shape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 position{0.0f};
  float angle = 0.0f;
  float z = 0.0f;
  Vector2 center{0.0f};
  Vector2 halfExtents{0.0f};  // boxes
  float radius = 0.0f;        // circles
  bool operator==(const Shape2D&) const = default;
};

class Collider2D : public Behaviour {
 public:
  ENGINE_TYPE(Collider2D)
  static void Describe(TypeBuilder<Collider2D>& t);
  ~Collider2D() override;

  Vector2 offset{0.0f};
  bool isTrigger = false;

  // The world box around the shape at the current transform, at the object's z with no depth.
  Bounds bounds() const;
  // The point lies inside or on the shape at the current transform; false while switched off or inactive.
  bool OverlapPoint(const Vector2& aPoint) const;
  // The shape at the current transform.
  Shape2D WorldShape() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Fills kind, center and sizes for the object's world scale.
  virtual void ScaledShape(const Vector3& aScale, Shape2D& aShape) const = 0;

 private:
  friend class Physics2DWorld;
  Physics2DWorld* world_ = nullptr;  // while registered
  b2Body* body_ = nullptr;
  Shape2D synced_;          // the shape the body was last given
  size_t slot_ = 0;         // index in the world's collider list
};

}  // namespace engine
