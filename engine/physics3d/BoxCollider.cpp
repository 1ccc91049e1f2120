/*
 * Answers the geometric questions about a box that turns and scales with its object. Bounds,
 * nearest point and ray entry all work from the box in local space, where it is aligned with the
 * axes, and carry the result to world space through the current transform, so nothing is cached.
 */
#include "engine/physics3d/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(BoxCollider, "BoxCollider", Collider)

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

Bounds BoxCollider::bounds() const {
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  const Vector3 half = glm::abs(size) * 0.5f;
  // Starts as a single point at the box's centre, so growing it never takes in a place outside the
  // box.
  Bounds box{Vector3(toWorld * Vector4(center, 1.0f)), Vector3(0.0f)};
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of the index pick the side on x, y and z: corner 5 is binary 101 and
    // gives (+1, -1, +1).
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    box.Encapsulate(Vector3(toWorld * Vector4(center + half * sign, 1.0f)));
  }
  return box;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& aPoint) const {
  const Transform* t = transform();
  // Taking the absolute size keeps the lower clamp limit at or below the upper one.
  const Vector3 half = glm::abs(size) * 0.5f;
  const Vector3 local = t->InverseTransformPoint(aPoint);
  return t->TransformPoint(glm::clamp(local, center - half, center + half));
}

bool BoxCollider::IntersectRay(const Ray& aUnitRay, float& aDistance, Vector3& aNormal) const {
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  if (glm::determinant(toWorld) == 0.0f) return false;  // a zero scale has no inside
  const Matrix4 toLocal = glm::inverse(toWorld);
  // Local and world points share the ray parameter, so the local entry parameter is the world distance.
  const Vector3 origin(toLocal * Vector4(aUnitRay.origin, 1.0f));
  // A w of 0 keeps translation out, and the result must not be normalised: at scale 2 a unit
  // direction becomes 0.5 long, so a face 2 local units away is reached at 4, the world distance.
  const Vector3 direction(toLocal * Vector4(aUnitRay.direction, 0.0f));
  const Vector3 half = glm::abs(size) * 0.5f;
  const Vector3 lo = center - half, hi = center + half;
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces either lies between them, which sets no limit, or
    // misses the box; dividing by zero is avoided.
    if (direction[axis] == 0.0f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float near = (lo[axis] - origin[axis]) / direction[axis];
    float far = (hi[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f;  // entering through the low face
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    // The ray is inside only once it has passed the last of the near faces, so the largest entry
    // wins and names the face for the normal. For a box from -1 to 1 and a ray from x = -5 along
    // +x, near is 4, far is 6 and the sign is -1.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    leave = std::min(leave, far);
  }
  if (enterAxis < 0 || enter > leave || enter < 0.0f) return false;  // missed, or starts inside
  Vector3 localNormal(0.0f);
  localNormal[enterAxis] = enterSign;
  // Normals go to world space by the inverse transpose of the local-to-world matrix.
  aNormal = glm::normalize(Vector3(glm::transpose(toLocal) * Vector4(localNormal, 0.0f)));
  aDistance = enter;
  return true;
}

}  // namespace engine
