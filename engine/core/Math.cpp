/*
 * Blends colours and converts between Euler angles, quaternions and look directions. Both Euler
 * conversions rest on the same product, Ry * Rx * Rz, so a change of order in one must be matched
 * in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& aFrom, const Color& aTo, float aT) {
  const float t = std::clamp(aT, 0.0f, 1.0f);
  return {aFrom.r + (aTo.r - aFrom.r) * t, aFrom.g + (aTo.g - aFrom.g) * t, aFrom.b + (aTo.b - aFrom.b) * t,
          aFrom.a + (aTo.a - aFrom.a) * t};
}

Quaternion EulerToQuaternion(const Vector3& aDegrees) {
  const Vector3 r = glm::radians(aDegrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

float NormalizeAngle(float aDegrees) {
  // fmod keeps the sign: -450 gives -90, which then becomes 270.
  float a = std::fmod(aDegrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // fmod of a tiny negative number plus 360 can round to exactly 360.
  if (a >= 360.0f) a = 0.0f;
  return a;
}

Vector3 QuaternionToEuler(const Quaternion& aRotation) {
  // R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(aRotation));
  // Rounding can push the value just past 1, where asin returns NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    // Both arguments carry the factor cos(x), which is positive here and cancels out.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // x = 90, y = 50, z = 20 comes back as y = 30, z = 0, the same rotation.
    z = 0.0f;
  }
  return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp) {
  if (glm::length(aForward) < 1e-6f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = glm::normalize(aForward);
  Vector3 r = glm::cross(aUp, f);
  // A zero aUp, or one parallel to the forward, gives no right axis; a world axis well away from
  // the forward stands in.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
