/*
 * Ties a collider to the 2D world while it is enabled and answers geometry questions about it.
 * Each question builds a fresh shape from the current transform, with the derived class filling in
 * the scaled sizes, and lets Box2D do the calculation.
 */
#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DShape.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

ENGINE_DEFINE_TYPE(Collider2D, "Collider2D", Behaviour)

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Field("offset", &Collider2D::offset);
  t.Field("isTrigger", &Collider2D::isTrigger);
}

Collider2D::~Collider2D() {
  // Normally OnDisable has already left the world; this covers a teardown that skips it.
  if (world_ != nullptr) world_->Unregister(this);
}

Shape2D Collider2D::WorldShape() const {
  Shape2D shape;
  const Transform* t = transform();
  const Vector3 position = t->position();
  // The angle is the direction of the turned x axis in the xy plane: a quarter turn about z gives
  // (0, 1) and so pi / 2.
  const Vector3 right = t->rotation() * Vector3(1.0f, 0.0f, 0.0f);
  shape.position = Vector2(position.x, position.y);
  shape.angle = std::atan2(right.y, right.x);
  shape.z = position.z;
  ScaledShape(t->lossyScale(), shape);
  return shape;
}

Bounds Collider2D::bounds() const {
  const Shape2D shape = WorldShape();
  const b2Transform xf = BodyTransform(shape);
  b2AABB box;
  // The last argument is the child index; boxes and circles have just one.
  Box2DShape(shape).Get().ComputeAABB(&box, xf, 0);
  return Bounds::FromMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, shape.z),
                            Vector3(box.upperBound.x, box.upperBound.y, shape.z));
}

bool Collider2D::OverlapPoint(const Vector2& aPoint) const {
  if (!isActiveAndEnabled()) return false;
  const Shape2D shape = WorldShape();
  return Box2DShape(shape).Get().TestPoint(BodyTransform(shape), b2Vec2(aPoint.x, aPoint.y));
}

void Collider2D::OnEnable() { Runtime::Current().System<Physics2DWorld>().Register(this); }

// A null world_ means not registered, so there is nothing to leave.
void Collider2D::OnDisable() {
  if (world_ != nullptr) world_->Unregister(this);
}

}  // namespace engine
