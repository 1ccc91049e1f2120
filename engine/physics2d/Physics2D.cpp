/*
 * Static front end for 2D queries, which keeps no state of its own: every query goes to the
 * Physics2DWorld of the current runtime and returns that world's answer. InstallPhysics2D
 * registers the collider types first and then brings the world into being.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Runtime.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

namespace {
Physics2DWorld& World() { return Runtime::Current().System<Physics2DWorld>(); }
}  // namespace

// A miss leaves collider null, so a missed hit yields a null transform instead of a bad
// dereference.
Transform* RaycastHit2D::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(const Vector2& aOrigin, const Vector2& aDirection, float aDistance) {
  return World().Raycast(aOrigin, aDirection, aDistance);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& aPoint) {
  const std::vector<Collider2D*> all = World().OverlapPointAll(aPoint);
  // The world sorts its list topmost first, so the front element is the answer and agrees with
  // OverlapPointAll.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& aPoint) { return World().OverlapPointAll(aPoint); }

Collider2D* Physics2D::OverlapBox(const Vector2& aPoint, const Vector2& aSize, float aAngle) {
  return World().OverlapBox(aPoint, aSize, aAngle);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& aRay, float aDistance) {
  return World().GetRayIntersection(aRay, aDistance);
}

void RegisterPhysics2DTypes() {
  (void)Collider2D::StaticType();
  (void)BoxCollider2D::StaticType();
  (void)CircleCollider2D::StaticType();
}

void InstallPhysics2D(Runtime& aRuntime) {
  RegisterPhysics2DTypes();
  aRuntime.System<Physics2DWorld>();
}

}  // namespace engine
