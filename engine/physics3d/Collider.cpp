/*
 * Holds what all 3D colliders share: their described fields, their membership of the PhysicsWorld
 * while enabled, and the checks around a ray cast. Raycast validates and normalises the ray, then
 * leaves the geometry to the derived shape's IntersectRay.
 */
#include "engine/physics3d/Collider.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace engine {

ENGINE_DEFINE_TYPE(Collider, "Collider", Behaviour)

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("center", &Collider::center);
  t.Field("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() {
  // Normally OnDisable has already left the world; this covers a teardown that skips it.
  if (world_ != nullptr) world_->Unregister(this);
}

bool Collider::Raycast(const Ray& aRay, RaycastHit& aHit, float aMaxDistance) const {
  // NaN has to be refused here, since the later comparison with the maximum distance would be
  // false for it and let any hit through.
  if (!isActiveAndEnabled() || std::isnan(aMaxDistance)) return false;
  const float length = glm::length(aRay.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  const Ray unitRay{aRay.origin, aRay.direction / length};
  float distance = 0.0f;
  Vector3 normal(0.0f);
  // The hit is filled in only past this point, so a miss leaves the caller's aHit as it was.
  if (!IntersectRay(unitRay, distance, normal) || distance > aMaxDistance) return false;
  aHit.collider = const_cast<Collider*>(this);
  aHit.distance = distance;
  aHit.point = unitRay.origin + unitRay.direction * distance;
  aHit.normal = normal;
  return true;
}

void Collider::OnEnable() { Runtime::Current().System<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Unregister(this);
}

}  // namespace engine
