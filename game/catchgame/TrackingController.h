#pragma once
// The view object of the catch game and its touch-drag steering. The object carrying this component is the view:
// Zorbit's picture faces it and a grab turns it toward him. While the gyroscope flag is off a press starts a drag
// that works like a virtual joystick: the farther the pointer is from where it went down, the faster the view
// turns (dragging up turns it down, dragging right turns it left), within the pitch limits of the gyroscope
// component. The toggle switches between gyroscope steering and button/drag steering, and with it the speed
// factor of Zorbit.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

class TrackingController : public engine::Behaviour {
 public:
  ENGINE_TYPE(TrackingController)
  static void Describe(engine::TypeBuilder<TrackingController>& t);

  // The view created last.
  static inline engine::Ref<TrackingController> instance;
  // Gyroscope steering is on. False at process start and shared by every scene: the gyroscope component sets it
  // when it starts and the toggle flips it; the next scene reads it until its own gyroscope component sets it.
  static inline bool IsGyroEnabled = false;

  bool MagnetizeToActors = false;
  // Degrees per second per screen pixel of drag.
  float rotationSensitivity = 0.0f;
  engine::Ref<engine::GameObject> buttonLeft;
  engine::Ref<engine::GameObject> buttonRight;
  // The toggle's two faces: gyroOn offers to switch the gyroscope on (shown while it is off), gyroOff the reverse.
  engine::Ref<engine::GameObject> gyroOn;
  engine::Ref<engine::GameObject> gyroOff;
  bool isRotating = false;
  bool isMagnetizing = false;
  // Pointer positions as (y, x).
  engine::Vector2 touchReference{0.0f};
  engine::Vector2 touchOffset{0.0f};
  bool canMoveUp = true;
  bool canMoveDown = true;
  engine::Vector2 touchPosition{0.0f};
  // The turn of the last drag frame, degrees about the object's own axes.
  engine::Vector3 rotation{0.0f};
  engine::Ref<engine::GameObject> objectToMagnetize;
  engine::Vector3 positionToMagnetize{0.0f};

  bool IsRotating() const { return isRotating; }
  bool IsMagnetizing() const { return isMagnetizing; }
  void SetIsMagnetizing(bool aValue) { isMagnetizing = aValue; }
  engine::GameObject* ObjectToMagnetize() const { return objectToMagnetize.Get(); }
  void SetObjectToMagnetize(engine::GameObject* aObject) { objectToMagnetize = aObject; }

  // Whether the catch game lets the view be steered now: the intro is over and Zorbit is not grabbed.
  static bool SteeringAllowed();

  void Awake() override { instance = this; }
  void Update() override;

  // Bound to the toggle button. Off: the turn buttons and the "switch on" face show, the view is levelled
  // (pitch and roll 0, yaw kept) and Zorbit takes the button/drag speed. On (only with the gyroscope switched
  // on): the reverse, with the gyroscope speed.
  void ToggleGyro();

 private:
  void BeginDrag();
  void EndDrag();
};
