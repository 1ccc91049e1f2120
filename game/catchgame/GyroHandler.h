#pragma once
// Gyroscope steering: the device's turn about its vertical axis turns the view object (the one carrying this
// component) about its own vertical axis, and, when allowed, its turn about its x axis changes the pitch within
// the pitch limits. Steering happens only while the catch game allows it (the intro is over and Zorbit is not
// grabbed); roll is removed every frame whatever the state. The tuning operations are bound to the buttons of a
// tuning panel and write their read-outs.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

// The pitch rules of the view, shared by the gyroscope and the drag steering. Pitch p is the X Euler angle in
// [0, 360), growing as the view turns down; m is the pitch limit in degrees. Looking down, the view is free below
// m; looking up, above 365 - m (the upper bound is 365 - m, not 360 - m).
struct PitchLimits {
  // canMoveUp: p < 100 or p > 365 - m. canMoveDown: p > 100 or p < m.
  static bool CanMoveUp(float aPitch, float aLimit) { return aPitch < 100.0f || aPitch > 365.0f - aLimit; }
  static bool CanMoveDown(float aPitch, float aLimit) { return aPitch > 100.0f || aPitch < aLimit; }
  // Whether a turn of aTurn degrees about the view's X axis (positive looks further down) may be applied: always
  // in the free zone; in the lower-limit zone (m <= p <= 100) only one that lifts the view, in the upper-limit
  // zone (100 <= p <= 365 - m) only one that lowers it. At p = 100 both zones hold and nothing turns.
  static bool Allows(float aPitch, float aLimit, float aTurn);
  // The view object's pitch in [0, 360).
  static float PitchOf(const engine::Transform& aTransform);
  // Sets the rotation to (pitch, yaw, 0).
  static void RemoveRoll(engine::Transform& aTransform);
};

class GyroHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(GyroHandler)
  static void Describe(engine::TypeBuilder<GyroHandler>& t);

  // The gyroscope component created last.
  static inline engine::Ref<GyroHandler> instance;

  // Yaw rates (radians per second) of a smaller magnitude are ignored.
  float gyroDeadZone = 0.0f;
  // Degrees turned per radian of device turn.
  float gyroSensitivity = 0.0f;
  bool allowXAxisRotation = false;
  // The pitch limit m in degrees (the drag steering uses it too).
  float maxXAxisRotationRate = 35.0f;
  engine::Ref<engine::Text> gyroDeadZoneText;
  engine::Ref<engine::Text> gyroSensitivityText;
  engine::Ref<engine::Text> XRotationText;
  engine::Ref<engine::Text> MaxRotationText;
  engine::Ref<engine::Text> BoolCanMoveUp;
  engine::Ref<engine::Text> BoolCanMoveDown;
  engine::Ref<engine::Text> negativeGetRotationRate;
  engine::Ref<engine::Text> positiveGetRotationRate;
  // The gyroscope toggle, removed on a device without a working gyroscope.
  engine::Ref<engine::GameObject> toggleButton;
  bool canMoveUp = true;
  bool canMoveDown = true;

  // Switches the device gyroscope on when the device has one.
  void Awake() override;
  // Sets the process-wide steering flag from the gyroscope: on hides the turn buttons; off shows them and
  // removes the toggle.
  void Start() override;
  void Update() override;

  void IncreaseDeadZone();
  void DecreaseDeadZone();
  void IncreaseSensitivity();
  void DecreaseSensitivity();
  // These two tune the drag steering's gain (TrackingController.rotationSensitivity).
  void IncreaseRotation();
  void DecreaseRotation();
  // Faces the view to the scene's home direction, level.
  void RecenterGyro();

 private:
  static float GetGyroRotationRate();
  static float GetGyroXAxisRotationRate();
  void RotateCamera();
  void CheckXAxisRotation();
  void ShowDeadZone();
  void ShowSensitivity(float aValue);
};
