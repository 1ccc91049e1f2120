/*
 * Steers the view by the gyroscope's rotation rate. Awake switches the sensor on where there is
 * one, Start publishes the outcome in TrackingController::IsGyroEnabled and shows or hides the
 * turn buttons to match, and Update adds each frame's turn to the transform. Because rates are
 * summed up and no attitude is copied, the transform itself holds the current direction. Sideways
 * turns pass a dead zone, up and down turns pass PitchLimits. The remaining operations tune the
 * values at run time and echo them in text fields.
 */
#include "game/catchgame/GyroHandler.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/catchgame/ShowObject.h"
#include "game/catchgame/TrackingController.h"

ENGINE_DEFINE_TYPE(GyroHandler, "GyroHandler", engine::Behaviour)

namespace {

// Numbers in the read-outs: up to seven significant digits, no trailing zeros ("35", "0.5", "-1.25").
std::string Number(float aValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(aValue));
  return text;
}

std::string Flag(bool aValue) { return aValue ? "True" : "False"; }

void Show(const engine::Ref<engine::Text>& aText, std::string aValue) {
  // An unset text field is skipped, so the read-outs are optional.
  if (aText) aText->text = std::move(aValue);
}

}  // namespace

bool PitchLimits::Allows(float aPitch, float aLimit, float aTurn) {
  // With a limit of 35, pitches below 35 or above 330 (365 - 35) are free to turn both ways.
  if (aPitch < aLimit || aPitch > 365.0f - aLimit) return true;
  const bool lowerZone = aLimit <= aPitch && aPitch <= 100.0f;
  const bool upperZone = 100.0f <= aPitch && aPitch <= 365.0f - aLimit;
  // Past the limit only the way back is open. With limit 35, pitch 40 accepts a turn of -1 but not
  // +1, and pitch 320 accepts +1 but not -1. A zero turn is refused in both zones, which changes
  // nothing.
  if (lowerZone && !(aTurn < 0.0f)) return false;
  if (upperZone && !(aTurn > 0.0f)) return false;
  return true;
}

float PitchLimits::PitchOf(const engine::Transform& aTransform) {
  return engine::NormalizeAngle(aTransform.eulerAngles().x);
}

void PitchLimits::RemoveRoll(engine::Transform& aTransform) {
  const engine::Vector3 angles = aTransform.eulerAngles();
  aTransform.SetEulerAngles(engine::Vector3(angles.x, angles.y, 0.0f));
}

void GyroHandler::Describe(engine::TypeBuilder<GyroHandler>& t) {
  t.Field("gyroDeadZone", &GyroHandler::gyroDeadZone);
  t.Field("gyroSensitivity", &GyroHandler::gyroSensitivity);
  t.Field("allowXAxisRotation", &GyroHandler::allowXAxisRotation);
  t.Field("maxXAxisRotationRate", &GyroHandler::maxXAxisRotationRate);
  t.Field("gyroDeadZoneText", &GyroHandler::gyroDeadZoneText);
  t.Field("gyroSensitivityText", &GyroHandler::gyroSensitivityText);
  t.Field("XRotationText", &GyroHandler::XRotationText);
  t.Field("MaxRotationText", &GyroHandler::MaxRotationText);
  t.Field("BoolCanMoveUp", &GyroHandler::BoolCanMoveUp);
  t.Field("BoolCanMoveDown", &GyroHandler::BoolCanMoveDown);
  t.Field("negativeGetRotationRate", &GyroHandler::negativeGetRotationRate);
  t.Field("positiveGetRotationRate", &GyroHandler::positiveGetRotationRate);
  t.Field("toggleButton", &GyroHandler::toggleButton);
  t.Field("canMoveUp", &GyroHandler::canMoveUp);
  t.Field("canMoveDown", &GyroHandler::canMoveDown);
  t.Operation("IncreaseDeadZone", &GyroHandler::IncreaseDeadZone);
  t.Operation("DecreaseDeadZone", &GyroHandler::DecreaseDeadZone);
  t.Operation("IncreaseSensitivity", &GyroHandler::IncreaseSensitivity);
  t.Operation("DecreaseSensitivity", &GyroHandler::DecreaseSensitivity);
  t.Operation("IncreaseRotation", &GyroHandler::IncreaseRotation);
  t.Operation("DecreaseRotation", &GyroHandler::DecreaseRotation);
  t.Operation("RecenterGyro", &GyroHandler::RecenterGyro);
}

void GyroHandler::Awake() {
  instance = this;
  if (engine::Input::isGyroAvailable()) {
    engine::Log::Info("This device supports gyro");
    // Start reads this setting back to choose the steering mode, so it has to be made in Awake.
    engine::Input::gyro().enabled = true;
  } else {
    engine::Input::gyro().enabled = false;
  }
}

void GyroHandler::Start() {
  TrackingController* view = TrackingController::instance.Get();
  if (engine::Input::gyro().enabled) {
    // The flag is static and read outside this class, for the speed factor and the intro narration
    // among others. Both branches write it, so no value from an earlier scene lingers.
    TrackingController::IsGyroEnabled = true;
    if (view) {
      ShowObject(view->buttonLeft, false);
      ShowObject(view->buttonRight, false);
    }
    engine::Log::Info("Gyro is enabled.");
  } else {
    TrackingController::IsGyroEnabled = false;
    if (view) {
      ShowObject(view->buttonLeft, true);
      ShowObject(view->buttonRight, true);
    }
    engine::Log::Info("Gyro is disabled. Enabled alternate tracking mode.");
    if (toggleButton) {
      // Unlike the turn buttons, which are only shown or hidden, this one is removed for good.
      engine::Destroy(toggleButton.Get());
      engine::Log::Info("DELETED");
    }
  }
}

void GyroHandler::Update() {
  const bool steering = TrackingController::IsGyroEnabled && TrackingController::SteeringAllowed();
  // The raw rate is compared, before sensitivity: with a dead zone of 0.1, a rate of 0.05 is
  // ignored and -0.2 turns the view. The up and down turn has no dead zone.
  if (steering && std::abs(GetGyroRotationRate()) >= gyroDeadZone) RotateCamera();
  if (steering && allowXAxisRotation) CheckXAxisRotation();
  // Yaw and pitch about the object's own axes add up to a tilt over time, so roll is zeroed every
  // frame, even while steering is off, to keep the horizon level.
  PitchLimits::RemoveRoll(*transform());
}

float GyroHandler::GetGyroRotationRate() { return engine::Input::gyro().rotationRate.y; }

float GyroHandler::GetGyroXAxisRotationRate() { return engine::Input::gyro().rotationRate.x; }

void GyroHandler::RotateCamera() {
  // A positive rate turns the view in the negative direction: sensitivity 2, rate 0.5 and a 0.02 s
  // frame give -0.02 degrees.
  transform()->Rotate(engine::Vector3(0.0f, gyroSensitivity * -GetGyroRotationRate() * engine::Time::deltaTime(), 0.0f),
                      engine::Space::Self);
}

void GyroHandler::CheckXAxisRotation() {
  engine::Transform& view = *transform();
  const float pitch = PitchLimits::PitchOf(view);
  const float limit = maxXAxisRotationRate;
  // In this method the two flags only feed the read-outs; Allows decides whether the turn happens.
  canMoveUp = PitchLimits::CanMoveUp(pitch, limit);
  canMoveDown = PitchLimits::CanMoveDown(pitch, limit);
  const float rate = GetGyroXAxisRotationRate();
  const float turn = gyroSensitivity * -rate * engine::Time::deltaTime();
  // The pitch tested is the one before this turn, so a single step may carry the view slightly
  // past the limit; after that only turns back are accepted.
  if (PitchLimits::Allows(pitch, limit, turn)) view.Rotate(engine::Vector3(turn, 0.0f, 0.0f), engine::Space::Self);

  Show(XRotationText, "X Rotation = " + Number(pitch));
  Show(MaxRotationText, "Max Rotation = " + Number(limit));
  Show(BoolCanMoveUp, "Bool CanMoveUp = " + Flag(canMoveUp));
  Show(BoolCanMoveDown, "Bool CanMoveDown = " + Flag(canMoveDown));
  Show(negativeGetRotationRate, "-GetRotationRate() = " + Number(-rate));
  Show(positiveGetRotationRate, "GetRotatioinRate() = " + Number(rate));
}

void GyroHandler::ShowDeadZone() { Show(gyroDeadZoneText, "Deadzone = " + Number(gyroDeadZone)); }

void GyroHandler::ShowSensitivity(float aValue) { Show(gyroSensitivityText, "Sensitivity = " + Number(aValue)); }

void GyroHandler::IncreaseDeadZone() {
  gyroDeadZone += 0.1f;
  ShowDeadZone();
}

void GyroHandler::DecreaseDeadZone() {
  // At zero or below, every rate passes, since Update compares this with an absolute value.
  gyroDeadZone -= 0.1f;
  ShowDeadZone();
}

void GyroHandler::IncreaseSensitivity() {
  // Scales both the sideways and the up and down turn.
  gyroSensitivity += 0.5f;
  ShowSensitivity(gyroSensitivity);
}

void GyroHandler::DecreaseSensitivity() {
  gyroSensitivity -= 0.5f;
  ShowSensitivity(gyroSensitivity);
}

void GyroHandler::IncreaseRotation() {
  if (TrackingController* view = TrackingController::instance.Get()) {
    // Changes the tracking controller's own sensitivity, not gyroSensitivity, but shows it in the
    // same text field, which therefore holds whichever of the two was changed last.
    view->rotationSensitivity += 0.05f;
    ShowSensitivity(view->rotationSensitivity);
  }
}

void GyroHandler::DecreaseRotation() {
  if (TrackingController* view = TrackingController::instance.Get()) {
    view->rotationSensitivity -= 0.05f;
    ShowSensitivity(view->rotationSensitivity);
  }
}

// Sets a fixed heading with level pitch and no roll. Steering carries on from there, as Update
// only adds turns to the current direction.
void GyroHandler::RecenterGyro() { transform()->SetEulerAngles(engine::Vector3(0.0f, 152.0f, 0.0f)); }
