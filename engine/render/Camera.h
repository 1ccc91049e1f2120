#pragma once
// A view of the world: orthographic (orthographicSize = half the view's height in world units) or perspective
// (fieldOfView = vertical angle in degrees). The camera looks along its +z axis. Screen positions are pixels
// from the bottom-left corner (y upwards); the z of a screen point is the distance in front of the camera.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  ENGINE_TYPE(Camera)
  static void Describe(TypeBuilder<Camera>& t);

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // Skybox and SolidColor clear with backgroundColor; Depth and Nothing draw over what is there.
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;  // cameras render in increasing depth
  // Render into this instead of the screen (null: the screen).
  std::shared_ptr<RenderTexture> targetTexture;

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();
  // Every enabled camera on an active object, in increasing depth.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& aWorld) const;
  Vector3 ScreenToWorldPoint(const Vector3& aScreen) const;
  Vector3 WorldToViewportPoint(const Vector3& aWorld) const;
  Vector3 ViewportToWorldPoint(const Vector3& aViewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& aScreen) const;
  Vector3 ViewportToScreenPoint(const Vector3& aViewport) const;
  // The ray from the near plane through a screen point (its z is ignored).
  Ray ScreenPointToRay(const Vector3& aScreen) const;
  Ray ViewportPointToRay(const Vector3& aViewport) const;

  // World to camera space (x right, y up, z forward), ignoring the object's scale.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 cameraToWorldMatrix() const;
  // A point already in camera space to the screen: WorldToScreenPoint without inverting the camera's matrix
  // again, for callers that project many points.
  Vector3 CameraToScreenPoint(const Vector3& aView) const;

 private:
  Vector3 CameraToViewportPoint(const Vector3& aView) const;
  Registry<Camera>::Entry registryEntry_{this};
};

}  // namespace engine
