/*
 * Finds the cameras in use and converts points between world, camera, viewport and screen space.
 * Viewport space runs from 0 to 1 across the picture and links the others: the two projection
 * methods work in it, and the screen methods only scale by the pixel size. The third coordinate
 * passes through every step as the depth along the view axis, which is what makes the way back
 * possible. Sizes and matrices are worked out anew on each call, so changes to the target, the
 * screen or the transform take effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_DEFINE_TYPE(Camera, "Camera", Behaviour)
void Camera::Describe(TypeBuilder<Camera>& t) {
  // The numbers repeat those of the enum in the header; a new enumerator needs an entry here too.
  TypeRegistry::Get().RegisterEnum<CameraClearFlags>(
      "CameraClearFlags", {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
}

namespace {
// A camera of the running scenes (not destroyed, on an active object).
bool Live(const Camera* aCamera) {
  const GameObject* object = aCamera->gameObject();
  return object && !aCamera->IsDestroyed() && !object->IsDestroyed() && object->activeInHierarchy();
}
}  // namespace

Camera* Camera::main() {
  if (Runtime::CurrentOrNull() == nullptr) return nullptr;
  for (Camera* camera : Registry<Camera>::members()) {
    if (Live(camera) && camera->enabled() && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  if (Runtime::CurrentOrNull() == nullptr) return {};
  std::vector<Camera*> cameras;
  for (Camera* camera : Registry<Camera>::members()) {
    if (Live(camera) && camera->enabled()) cameras.push_back(camera);
  }
  // Stable, so cameras of equal depth keep their registry order: A, B, C with depths 1, 0, 0 come
  // out as B, C, A.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// A target texture replaces the screen's size here, and with it the aspect and every pixel
// conversion below.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
Rect Camera::pixelRect() const {
  return {0, 0, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  // Rotates first, then moves. With no scale in it, a depth in camera space is also a distance in
  // world units.
  return glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& aWorld) const {
  return CameraToViewportPoint(Vector3(worldToCameraMatrix() * Vector4(aWorld, 1.0f)));
}

// Divides by the size of the view at the point's depth. Orthographic with size 5 and aspect 2, the
// view is 20 by 10, so the point (5, -5) maps to (0.75, 0). In perspective a point behind the
// camera comes out mirrored, and its negative z is how a caller can tell.
Vector3 Camera::CameraToViewportPoint(const Vector3& aView) const {
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // Points on the camera plane have no projection; keep them finite, far off screen.
    const float z = std::abs(aView.z) < 1e-6f ? 1e-6f : aView.z;
    halfHeight = z * std::tan(glm::radians(fieldOfView) * 0.5f);
  }
  const float halfWidth = halfHeight * aspect();
  return {aView.x / (2.0f * halfWidth) + 0.5f, aView.y / (2.0f * halfHeight) + 0.5f, aView.z};
}

// Undoes CameraToViewportPoint: in the same view (0.75, 0) gives (5, -5) again. In perspective z
// must be the wanted depth; at 0 the view has no size and every point falls on the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& aViewport) const {
  const float halfHeight =
      orthographic ? orthographicSize : aViewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * aspect();
  const Vector3 view{(aViewport.x - 0.5f) * 2.0f * halfWidth, (aViewport.y - 0.5f) * 2.0f * halfHeight, aViewport.z};
  return Vector3(cameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& aScreen) const {
  return {aScreen.x / static_cast<float>(pixelWidth()), aScreen.y / static_cast<float>(pixelHeight()), aScreen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& aViewport) const {
  return {aViewport.x * static_cast<float>(pixelWidth()), aViewport.y * static_cast<float>(pixelHeight()),
          aViewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& aWorld) const {
  return ViewportToScreenPoint(WorldToViewportPoint(aWorld));
}

Vector3 Camera::CameraToScreenPoint(const Vector3& aView) const {
  return ViewportToScreenPoint(CameraToViewportPoint(aView));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& aScreen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(aScreen));
}

// Orthographic rays are parallel and share the camera's forward direction. Perspective rays spread
// out, so the direction comes from two points of the same line of sight one unit of depth apart,
// 0.3 and 1.3 with the default near plane.
Ray Camera::ViewportPointToRay(const Vector3& aViewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint({aViewport.x, aViewport.y, nearClipPlane});
  if (orthographic) return Ray{nearPoint, glm::normalize(transform()->forward())};
  const Vector3 farPoint = ViewportToWorldPoint({aViewport.x, aViewport.y, nearClipPlane + 1.0f});
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& aScreen) const {
  return ViewportPointToRay(ScreenToViewportPoint(aScreen));
}

}  // namespace engine
