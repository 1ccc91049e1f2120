#pragma once
// Base of the 3D colliders: shapes in the object's local frame (offset by `center`) that follow its transform.
// While active and enabled they answer ray casts (Physics) and, when one side is a trigger, report the other
// colliders that enter, stay in and leave them.

#include <cstddef>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
struct RaycastHit;

class Collider : public Behaviour {
 public:
  ENGINE_TYPE(Collider)
  static void Describe(TypeBuilder<Collider>& t);
  ~Collider() override;

  Vector3 center{0.0f};
  bool isTrigger = false;

  // The world box around the shape at the current transform.
  virtual Bounds bounds() const = 0;
  // The point of the shape nearest aPoint (aPoint itself when inside).
  virtual Vector3 ClosestPoint(const Vector3& aPoint) const = 0;
  // The first point where the ray enters this collider within aMaxDistance; a ray that starts inside does not
  // hit. False while switched off or inactive.
  bool Raycast(const Ray& aRay, RaycastHit& aHit, float aMaxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Entry distance and outward normal for a ray with a unit direction, in world space.
  virtual bool IntersectRay(const Ray& aUnitRay, float& aDistance, Vector3& aNormal) const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // while registered
  size_t slot_ = 0;
};

}  // namespace engine
