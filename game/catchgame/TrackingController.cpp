/*
 * Steers the view by dragging and switches between drag and gyroscope steering. Each frame Update
 * checks that steering is allowed, starts or ends a drag, and turns the view by the pointer's
 * distance from where the drag began. ToggleGyro flips the static flag that BeginDrag reads, so no
 * new drag starts while the gyroscope steers. Points are kept as (y, x) so that vertical travel
 * lands in the component that turns about the X axis.
 */
#include "game/catchgame/TrackingController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/GyroHandler.h"
#include "game/catchgame/ShowObject.h"

ENGINE_DEFINE_TYPE(TrackingController, "TrackingController", engine::Behaviour)

namespace {

// The pointer as (y, x), the order the drag keeps its points in.
engine::Vector2 PointerYX() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  return engine::Vector2(pointer.y, pointer.x);
}

std::string Text(const engine::Vector3& aValue) {
  return "(" + std::to_string(aValue.x) + ", " + std::to_string(aValue.y) + ", " + std::to_string(aValue.z) + ")";
}

}  // namespace

void TrackingController::Describe(engine::TypeBuilder<TrackingController>& t) {
  t.Field("MagnetizeToActors", &TrackingController::MagnetizeToActors);
  t.Field("rotationSensitivity", &TrackingController::rotationSensitivity);
  t.Field("buttonLeft", &TrackingController::buttonLeft);
  t.Field("buttonRight", &TrackingController::buttonRight);
  t.Field("gyroOn", &TrackingController::gyroOn);
  t.Field("gyroOff", &TrackingController::gyroOff);
  t.Field("isRotating", &TrackingController::isRotating);
  t.Field("isMagnetizing", &TrackingController::isMagnetizing);
  t.Field("touchReference", &TrackingController::touchReference);
  t.Field("touchOffset", &TrackingController::touchOffset);
  t.Field("canMoveUp", &TrackingController::canMoveUp);
  t.Field("canMoveDown", &TrackingController::canMoveDown);
  t.Field("touchPosition", &TrackingController::touchPosition);
  t.Field("rotation", &TrackingController::rotation);
  t.Field("objectToMagnetize", &TrackingController::objectToMagnetize);
  t.Field("positionToMagnetize", &TrackingController::positionToMagnetize);
  t.Operation("ToggleGyro", &TrackingController::ToggleGyro);
}

bool TrackingController::SteeringAllowed() {
  const CatchZorbitController* game = CatchZorbitController::instance.Get();
  return game != nullptr && game->IntroComplete() && CurrentEnemyState() != EnemyStates::grabbed;
}

void TrackingController::Update() {
  if (!SteeringAllowed()) return;

  if (MagnetizeToActors && isMagnetizing) {
    if (objectToMagnetize) {
      positionToMagnetize = objectToMagnetize->transform()->position();
      engine::Log::Info(Text(positionToMagnetize));
    } else {
      engine::Log::Info("objectToMagnetize is null");
    }
  }

  touchPosition = PointerYX();
  // A finger lifted while steering was paused (the tap that grabbed Zorbit) ends its drag now: left running, the
  // next press elsewhere would turn the view as if dragged all that way.
  if (isRotating && !engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonUp(0)) EndDrag();
  // BeginDrag may refuse, hence the second test. On the frame a drag starts the offset is zero, so
  // the view is levelled of roll but not turned.
  if (!isRotating) {
    if (engine::Input::GetMouseButtonDown(0)) BeginDrag();
    if (!isRotating) return;
  }

  const float dt = engine::Time::deltaTime();
  touchOffset = touchPosition - touchReference;
  // With sensitivity 0.5, a frame of 0.02 s and a pointer 100 pixels up and 40 right of the
  // reference, the turn is (1, -0.4) degrees: down and to the left.
  rotation = engine::Vector3(touchOffset.x * rotationSensitivity * dt, -touchOffset.y * rotationSensitivity * dt, 0.0f);
  engine::Transform& view = *transform();
  // Turning a pitched view about its own Y axis brings in roll, so it is taken out before the
  // pitch is read.
  PitchLimits::RemoveRoll(view);

  const float pitch = PitchLimits::PitchOf(view);
  // Without a gyroscope component the limit is 0: from pitch 0 to 100 only lifting turns pass,
  // above that up to 365 only lowering ones, which holds the view near level.
  const float limit = GyroHandler::instance ? GyroHandler::instance->maxXAxisRotationRate : 0.0f;
  // With a limit of 35, pitch 40 gives canMoveUp true and canMoveDown false. Both flags only
  // record the state here; Allows makes the decision below.
  canMoveUp = PitchLimits::CanMoveUp(pitch, limit);
  canMoveDown = PitchLimits::CanMoveDown(pitch, limit);
  // The test uses the pitch before the turn, so one frame can overshoot: from 34 a turn of 3
  // reaches 37, after which only lifting turns pass. A refused pitch leaves the sideways turn in
  // force.
  if (!PitchLimits::Allows(pitch, limit, rotation.x)) rotation.x = 0.0f;
  view.Rotate(rotation, engine::Space::Self);

  // Checked last, so the frame of the release still applies its turn.
  if (engine::Input::GetMouseButtonUp(0)) EndDrag();
}

// Taking the reference point here makes every later offset count from the press, not from the
// previous frame.
void TrackingController::BeginDrag() {
  if (IsGyroEnabled) return;
  isRotating = true;
  engine::Log::Info("Rotating");
  touchReference = PointerYX();
  touchOffset = engine::Vector2(0.0f);
}

void TrackingController::EndDrag() {
  touchOffset = engine::Vector2(0.0f);
  isRotating = false;
}

void TrackingController::ToggleGyro() {
  CatchZorbitController* game = CatchZorbitController::instance.Get();
  if (IsGyroEnabled) {
    IsGyroEnabled = false;
    ShowObject(buttonLeft, true);
    ShowObject(buttonRight, true);
    ShowObject(gyroOn, true);
    ShowObject(gyroOff, false);
    if (game) game->SetDifficultyModifier(game->trackingDifficultyModifier);
    // The yaw is read before the rotation is overwritten, so the player keeps facing the same way.
    const float yaw = transform()->eulerAngles().y;
    transform()->SetEulerAngles(engine::Vector3(0.0f, yaw, 0.0f));
  } else if (!engine::Input::gyro().enabled) {
    // A refused switch leaves the flag, the buttons and the speed factor as they were, so drag
    // steering goes on working.
    engine::Log::Info("GYRO IS NOT SUPPORTED ON THIS DEVICE.");
  } else {
    IsGyroEnabled = true;
    ShowObject(buttonLeft, false);
    ShowObject(buttonRight, false);
    ShowObject(gyroOn, false);
    ShowObject(gyroOff, true);
    if (game) game->SetDifficultyModifier(game->maxDifficultyModifier);
  }
}
