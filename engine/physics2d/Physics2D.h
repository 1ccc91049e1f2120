#pragma once
// 2D physics queries against the active, enabled colliders at their current transforms. Where several
// colliders qualify, the topmost one answers: the smallest z (nearest the viewer), then the oldest.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider2D;
class Runtime;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0.0f};
  Vector2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;  // of the cast's length
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider along the ray within aDistance. A collider that contains the origin is hit at distance
  // 0; with a zero direction that is the only possible hit (the collider lying under a point).
  static RaycastHit2D Raycast(const Vector2& aOrigin, const Vector2& aDirection, float aDistance = kInfinity);
  // The topmost collider containing the point (boundary included), or null.
  static Collider2D* OverlapPoint(const Vector2& aPoint);
  // Every collider containing the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(const Vector2& aPoint);
  // The topmost collider overlapping a box centred on aPoint, turned by aAngle degrees, or null.
  static Collider2D* OverlapBox(const Vector2& aPoint, const Vector2& aSize, float aAngle);
  // The nearest collider where a 3D ray crosses the plane of its object's z, within aDistance along the ray.
  static RaycastHit2D GetRayIntersection(const Ray& aRay, float aDistance = kInfinity);
};

// Registers BoxCollider2D and CircleCollider2D (and their base) for content; idempotent.
void RegisterPhysics2DTypes();
// Registers the types and creates the 2D physics service of the runtime.
void InstallPhysics2D(Runtime& aRuntime);

}  // namespace engine
