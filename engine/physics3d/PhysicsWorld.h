#pragma once
// The 3D physics service: the list of active, enabled colliders for ray casts, and trigger volumes. At the
// physics stage of the frame it finds which pairs overlap (at least one side a trigger, never two colliders
// of one object) and delivers OnTriggerExit for pairs that separated, OnTriggerEnter for new pairs and
// OnTriggerStay for pairs that overlapped in the previous frame too, to both sides.
//
// Spheres are exact against spheres and boxes; two boxes overlap when their world bounds do.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Physics.h"

namespace engine {

class Collider;

class PhysicsWorld final : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime& aRuntime);
  ~PhysicsWorld() override;

  void OnPhysics() override;

  // Called by colliders as they become active and enabled, and when they stop being so.
  void Register(Collider* aCollider);
  void Unregister(Collider* aCollider);

  std::vector<RaycastHit> RaycastAll(const Ray& aRay, float aMaxDistance) const;
  // Whether two colliders' shapes overlap (touching counts).
  static bool Overlap(const Collider& aFirst, const Collider& aSecond);

 private:
  struct Pair {
    uint64_t idA = 0, idB = 0;  // instance ids, idA < idB
    Ref<Collider> a, b;
  };
  enum class Phase { Enter, Stay, Exit };
  static void Deliver(const Pair& aPair, Phase aPhase);

  std::vector<Collider*> colliders_;
  std::vector<Pair> overlapping_;  // sorted by ids
};

}  // namespace engine
