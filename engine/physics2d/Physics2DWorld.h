#pragma once
// The 2D physics service: one Box2D world holding a body per active, enabled collider. At the physics stage of
// the frame it copies transforms to bodies, updates Box2D's contacts, and then delivers the contacts that
// began and ended.
//
// Box2D 2.4 only makes contacts where a dynamic body takes part and reports none for sleeping bodies, so every
// body is dynamic, never sleeps and has gravity off. Every fixture is a sensor: objects are moved by code, so
// no push-back is ever wanted, and whether a contact is a trigger or a collision is decided from isTrigger.
// Contacts are read from the world's contact list after the update (never handled inside Box2D's callbacks,
// where changing the world asserts) and compared with the previous frame's, so a body rebuilt for a new size in
// the middle of a contact reports no spurious exit and enter.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2D.h"

class b2World;

namespace engine {

class Collider2D;
class SameObjectFilter;

class Physics2DWorld final : public RuntimeSystem {
 public:
  // At most this many active colliders take part: overlapping ones pair up quadratically, and far more would
  // exhaust Box2D's contact memory. Those beyond get no body (one error says so) until others go.
  static constexpr size_t kMaxColliders = 1024;

  explicit Physics2DWorld(Runtime& aRuntime);
  ~Physics2DWorld() override;

  void OnPhysics() override;

  // Called by colliders as they become active and enabled, and when they stop being so. Beyond kMaxColliders a
  // collider is left out.
  void Register(Collider2D* aCollider);
  void Unregister(Collider2D* aCollider);
  // Brings every body up to date with its collider's transform and fields; queries call it first.
  void Sync();

  RaycastHit2D Raycast(const Vector2& aOrigin, const Vector2& aDirection, float aDistance);
  std::vector<Collider2D*> OverlapPointAll(const Vector2& aPoint);
  Collider2D* OverlapBox(const Vector2& aPoint, const Vector2& aSize, float aAngleDegrees);
  RaycastHit2D GetRayIntersection(const Ray& aRay, float aDistance);

  // Pairs of colliders touching after the last step.
  size_t touchingCount() const { return touching_.size(); }

 private:
  // Touching this frame, as read from Box2D (both colliders registered, so alive).
  struct Touch {
    uint64_t idA = 0, idB = 0;  // instance ids, idA < idB
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
  };
  // Touching since some earlier frame; the handles tell whether a side was destroyed since.
  struct Pair {
    uint64_t idA = 0, idB = 0;
    Ref<Collider2D> a, b;
    bool trigger = false;
  };
  void CollectTouching(std::vector<Touch>& aOut) const;
  static void Deliver(const Pair& aPair, bool aBegin);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<SameObjectFilter> filter_;
  std::vector<Collider2D*> colliders_;
  bool reportedFull_ = false;  // since the count last fell below the limit
  std::vector<Pair> touching_;  // sorted by ids
};

}  // namespace engine
