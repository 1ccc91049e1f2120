/*
 * Static front end for 3D ray casts, forwarding to the PhysicsWorld of the current runtime, plus
 * the setup of the 3D types and services. Installation registers the types before it creates the
 * services.
 */
#include "engine/physics3d/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/PointerColliderSystem.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& aRay, RaycastHit& aHit, float aMaxDistance) {
  // Gathers and sorts all hits even for a single answer, so on equal distances it picks the same
  // collider as RaycastAll.
  const std::vector<RaycastHit> hits = RaycastAll(aRay, aMaxDistance);
  if (hits.empty()) return false;
  aHit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& aRay, float aMaxDistance) {
  return Runtime::Current().System<PhysicsWorld>().RaycastAll(aRay, aMaxDistance);
}

void RegisterPhysics3DTypes() {
  (void)Collider::StaticType();
  (void)SphereCollider::StaticType();
  (void)BoxCollider::StaticType();
}

void InstallPhysics3D(Runtime& aRuntime) {
  RegisterPhysics3DTypes();
  aRuntime.System<PhysicsWorld>();
  aRuntime.System<PointerColliderSystem>();
}

}  // namespace engine
