#pragma once
// 3D ray casts against the active, enabled colliders (triggers included) at their current transforms.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider;
class Runtime;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;  // along the ray's unit direction
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within aMaxDistance into aHit; false (aHit untouched) when there is none.
  static bool Raycast(const Ray& aRay, RaycastHit& aHit, float aMaxDistance = kInfinity);
  // Every collider the ray enters within aMaxDistance, nearest first (equal distances: the older collider).
  static std::vector<RaycastHit> RaycastAll(const Ray& aRay, float aMaxDistance = kInfinity);
};

// Registers SphereCollider and BoxCollider (and their base) for content; idempotent.
void RegisterPhysics3DTypes();
// Registers the types and creates the 3D physics service and the pointer-on-colliders service.
void InstallPhysics3D(Runtime& aRuntime);

}  // namespace engine
