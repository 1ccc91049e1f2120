#pragma once
// Pointer presses on colliders: when the primary pointer goes down over a 2D or 3D collider, OnMouseDown
// reaches the active, enabled components of the topmost such collider's object (the nearest along the camera
// ray); when it goes up, OnMouseUp reaches the object that got the press, wherever the pointer is then.
//
// The service knows neither the input backend nor the camera: the player connects a pointer source and a
// camera ray provider. Without both, presses reach nobody. It runs at the physics stage, after input is polled.

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Runtime.h"

namespace engine {

class GameObject;

// The primary pointer in one frame; positions are screen pixels with y up.
struct PointerSample {
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  Vector2 position{0.0f};
};

class PointerColliderSystem final : public RuntimeSystem {
 public:
  using PointerSource = std::function<PointerSample()>;
  using CameraRayProvider = std::function<std::optional<Ray>(Vector2 aScreen)>;

  explicit PointerColliderSystem(Runtime&) {}

  // Asked once per frame for this frame's presses and position.
  void SetPointerSource(PointerSource aSource) { source_ = std::move(aSource); }
  // The main camera's ray through a screen point (none without a camera). An orthographic camera picks 2D
  // colliders under the ray's origin whatever their depth, topmost (smallest z) first; a perspective camera
  // picks them where the ray crosses their plane.
  void SetCameraRayProvider(CameraRayProvider aProvider, bool aOrthographic) {
    rayProvider_ = std::move(aProvider);
    orthographic_ = aOrthographic;
  }

  // The object of the topmost collider under a screen point, or null.
  GameObject* Pick(const Vector2& aScreen) const;

  void OnPhysics() override;

 private:
  PointerSource source_;
  CameraRayProvider rayProvider_;
  bool orthographic_ = true;
  Ref<GameObject> pressed_;
};

}  // namespace engine
