/*
 * Each OnPhysics call takes one sample from the source. A press runs Pick and stores the result in
 * pressed_, the state that links a press to its later release; the release reads it and does not
 * pick again. Pick casts one camera ray into both the 3D and the 2D physics and keeps the nearer
 * hit.
 */
#include "engine/physics3d/PointerColliderSystem.h"

#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ComponentMessages.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

namespace engine {

GameObject* PointerColliderSystem::Pick(const Vector2& aScreen) const {
  if (!rayProvider_) return nullptr;
  const std::optional<Ray> ray = rayProvider_(aScreen);
  if (!ray) return nullptr;

  GameObject* picked = nullptr;
  float pickedDistance = Physics::kInfinity;
  RaycastHit hit3d;
  if (Physics::Raycast(*ray, hit3d)) {
    picked = hit3d.collider->gameObject();
    pickedDistance = hit3d.distance;
  }

  Collider2D* hit2d = nullptr;
  float distance2d = Physics::kInfinity;
  if (orthographic_) {
    // Straight along the depth axis: the collider under the point, as a zero-direction 2D cast finds it.
    hit2d = Physics2D::Raycast(Vector2(ray->origin), Vector2(0.0f)).collider;
    const float length = glm::length(ray->direction);
    if (hit2d != nullptr && length > 0.0f) {
      // Projects the depth gap onto the ray, in the units of the 3D hit distance: origin z -10,
      // collider z 0 and direction (0, 0, 2) give 10 * 2 / 2 = 10. For a zero-length direction the
      // distance stays infinite.
      distance2d = (hit2d->bounds().center.z - ray->origin.z) * ray->direction.z / length;
    }
  } else if (const RaycastHit2D hit = Physics2D::GetRayIntersection(*ray)) {
    hit2d = hit.collider;
    distance2d = hit.distance;
  }
  // On equal distances the 2D collider wins.
  if (hit2d != nullptr && (picked == nullptr || distance2d <= pickedDistance)) picked = hit2d->gameObject();
  return picked;
}

void PointerColliderSystem::OnPhysics() {
  if (!source_) return;
  const PointerSample sample = source_();
  if (sample.down) {
    pressed_ = Pick(sample.position);
    SendToComponents(pressed_.Get(), [](Component& aReceiver) { aReceiver.OnMouseDown(); });
  }
  // Not an else: a tap that starts and ends within one sample sends both messages, down first.
  if (sample.up) {
    GameObject* released = pressed_.Get();
    pressed_.Reset();
    SendToComponents(released, [](Component& aReceiver) { aReceiver.OnMouseUp(); });
  }
}

}  // namespace engine
