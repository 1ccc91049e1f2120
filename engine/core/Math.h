#pragma once
// The engine's value types. Left-handed world as on the devices' engine: x right, y up, z forward (away from the
// viewer); rotations are unit quaternions, Euler angles in degrees applied z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}
  bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Component-wise, t clamped to [0, 1].
  static Color Lerp(const Color& aFrom, const Color& aTo, float aT);
  // Channel by channel: one colour tinting another.
  constexpr Color operator*(const Color& aTint) const { return {r * aTint.r, g * aTint.g, b * aTint.b, a * aTint.a}; }
};

// A quaternion from Euler angles in degrees (z first, then x, then y).
Quaternion EulerToQuaternion(const Vector3& aDegrees);
// Euler angles in degrees, each normalised to [0, 360).
Vector3 QuaternionToEuler(const Quaternion& aRotation);
// The rotation that turns +z to aForward with +y as close to aUp as possible.
Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = Vector3(0, 1, 0));
// Angle in degrees normalised to [0, 360).
float NormalizeAngle(float aDegrees);

}  // namespace engine
