// Steering the catch game's view at 1/60 s: the pitch limits and the gyroscope's dead zone (tables), the set-up
// with and without a gyroscope, the drag, the toggle and its levelling, the turn buttons, the stop during a grab,
// and the off-screen arrow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catchgame/ArrowIndicator.h"
#include "game/catchgame/ButtonRotation.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/GyroHandler.h"
#include "game/catchgame/PlayerInput.h"
#include "game/catchgame/TrackingController.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;

// The smallest difference between two angles in degrees.
float AngleBetween(float aFirst, float aSecond) {
  const float d = std::fmod(std::abs(aFirst - aSecond), 360.0f);
  return std::min(d, 360.0f - d);
}

// A catch scene's steering: the game (its per-frame work switched off), Zorbit, and the view object with the
// three steering components, the two turn buttons and the toggle's faces.
struct View {
  engine::Runtime runtime;
  engine::InputDevice& device = runtime.System<engine::InputSystem>().device();
  engine::LogCapture log;
  CatchZorbitController* game = nullptr;
  EnemyScript* zorbit = nullptr;
  PlayerInput* input = nullptr;
  TrackingController* tracking = nullptr;
  GyroHandler* gyro = nullptr;
  ButtonRotation* buttons = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
  engine::Ref<engine::GameObject> toggle;  // a handle: the set-up without a gyroscope destroys it
  engine::GameObject* gyroOn = nullptr;
  engine::GameObject* gyroOff = nullptr;

  explicit View(bool aGyroscope) {
    RegisterCatchGameTypes();
    TrackingController::IsGyroEnabled = false;
    device.SetGyroAvailable(aGyroscope);
    runtime.Step(kDt);  // the device reports its gyroscope before the scene is made

    engine::GameObject* controller = engine::GameObject::Create("Controller");
    game = controller->AddComponent<CatchZorbitController>();
    game->maxDifficultyModifier = 1.0f;
    game->trackingDifficultyModifier = 0.6f;
    game->SetEnabled(false);  // no decay or hints: only its shared values are read here
    input = controller->AddComponent<PlayerInput>();
    input->SetEnabled(false);
    zorbit = engine::GameObject::Create("Zorbit")->AddComponent<EnemyScript>();
    zorbit->SetEnabled(false);

    left = engine::GameObject::Create("ButtonLeft");
    right = engine::GameObject::Create("ButtonRight");
    toggle = engine::GameObject::Create("Toggle");
    gyroOn = engine::GameObject::Create("GyroOn", toggle.Get());
    gyroOff = engine::GameObject::Create("GyroOff", toggle.Get());
    gyroOn->SetActive(false);

    engine::GameObject* viewObject = engine::GameObject::Create("Player");
    tracking = viewObject->AddComponent<TrackingController>();
    tracking->rotationSensitivity = 0.1f;
    tracking->buttonLeft = left;
    tracking->buttonRight = right;
    tracking->gyroOn = gyroOn;
    tracking->gyroOff = gyroOff;
    gyro = viewObject->AddComponent<GyroHandler>();
    gyro->gyroDeadZone = 0.5f;
    gyro->gyroSensitivity = 30.0f;
    gyro->allowXAxisRotation = true;
    gyro->maxXAxisRotationRate = 35.0f;
    gyro->toggleButton = toggle;
    buttons = viewObject->AddComponent<ButtonRotation>();
    buttons->buttonPressedRotation = 60.0f;
    runtime.Step(kDt);  // Start
  }

  void Play() {
    game->SetIntroComplete(true);
    zorbit->SetCurrentState(EnemyStates::hiding);
  }
  engine::Transform& transform() const { return *tracking->transform(); }
  engine::Vector3 angles() const { return transform().eulerAngles(); }
  void Face(float aPitch, float aYaw) { transform().SetEulerAngles(engine::Vector3(aPitch, aYaw, 0.0f)); }
  void Gyro(engine::Vector3 aRate) { device.SetGyro(aRate, engine::Vector3(0.0f)); }
  void Frames(int aCount) {
    for (int i = 0; i < aCount; ++i) runtime.Step(kDt);
  }
};

TEST(PitchLimits, ZonesAndFlags) {
  struct Case {
    float pitch;
    float limit;
    bool canMoveUp, canMoveDown;
    bool down, up;  // a turn further down (positive) or up (negative) is applied
  } const cases[] = {
      {0.0f, 35.0f, true, true, true, true},        // level: free
      {34.9f, 35.0f, true, true, true, true},       // just inside the lower free range
      {35.0f, 35.0f, true, false, false, true},     // the limit itself belongs to the lower-limit zone
      {50.0f, 35.0f, true, false, false, true},     // too far down: only a lift is applied
      {100.0f, 35.0f, false, false, false, false},  // both zones: nothing turns
      {300.0f, 35.0f, false, true, true, false},    // 60 degrees up: only a turn back down
      {330.0f, 35.0f, false, true, true, false},    // 365 - m is still the upper-limit zone
      {330.5f, 35.0f, true, true, true, true},      // above 365 - m: free
      {350.0f, 10.0f, false, true, true, false},    // a smaller limit leaves less of either range free
      {356.0f, 10.0f, true, true, true, true},     {20.0f, 10.0f, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", limit " << c.limit);
    EXPECT_EQ(PitchLimits::CanMoveUp(c.pitch, c.limit), c.canMoveUp);
    EXPECT_EQ(PitchLimits::CanMoveDown(c.pitch, c.limit), c.canMoveDown);
    EXPECT_EQ(PitchLimits::Allows(c.pitch, c.limit, 1.0f), c.down);
    EXPECT_EQ(PitchLimits::Allows(c.pitch, c.limit, -1.0f), c.up);
  }
}

// The gyroscope's yaw rate against a dead zone of 0.5 rad/s, sensitivity 30: a rate of exactly the dead zone
// turns the view, a smaller one does not; the view turns against the device's rate.
TEST(GyroHandler, DeadZone) {
  struct Case {
    float rate;
    float degreesPerFrame;
  } const cases[] = {{0.5f, -30.0f * 0.5f * kFrame},
                     {-0.5f, 30.0f * 0.5f * kFrame},
                     {2.0f, -30.0f * 2.0f * kFrame},
                     {0.49f, 0.0f},
                     {-0.49f, 0.0f},
                     {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    View view(true);
    view.Play();
    view.Face(0.0f, 90.0f);
    view.Gyro(engine::Vector3(0.0f, c.rate, 0.0f));
    view.Frames(1);
    EXPECT_NEAR(view.angles().y, 90.0f + c.degreesPerFrame, 1e-3f);
  }
}

// The pitch cases through the gyroscope: at 50 degrees down a device turn that would look further down is
// dropped and one that lifts is applied; at 300 (60 up) only a turn back down; the read-outs follow.
TEST(GyroHandler, PitchTurnsWithinTheLimits) {
  struct Case {
    float pitch;
    float rateX;  // the view turns by -rate × sensitivity × dt
    bool turns;
  } const cases[] = {{50.0f, -1.0f, false}, {50.0f, 1.0f, true},  {300.0f, 1.0f, false},
                     {300.0f, -1.0f, true}, {10.0f, -1.0f, true}, {10.0f, 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", rate " << c.rateX);
    View view(true);
    view.Play();
    engine::Text* up = engine::GameObject::Create("Up")->AddComponent<engine::Text>();
    view.gyro->BoolCanMoveUp = up;
    view.Face(c.pitch, 0.0f);
    view.Gyro(engine::Vector3(c.rateX, 0.0f, 0.0f));
    view.Frames(1);
    const float expected = c.turns ? c.pitch - 30.0f * c.rateX * kFrame : c.pitch;
    EXPECT_NEAR(AngleBetween(view.angles().x, expected), 0.0f, 1e-2f);
    EXPECT_NEAR(view.angles().z, 0.0f, 1e-3f);
    EXPECT_EQ(up->text, std::string("Bool CanMoveUp = ") + (c.pitch < 100.0f ? "True" : "False"));
  }
}

TEST(GyroHandler, WithAGyroscopeTheTurnButtonsHideAndPressesStartNoDrag) {
  View view(true);
  EXPECT_TRUE(TrackingController::IsGyroEnabled);
  EXPECT_TRUE(view.log.Has("This device supports gyro"));
  EXPECT_TRUE(view.log.Has("Gyro is enabled."));
  EXPECT_FALSE(view.left->activeSelf());
  EXPECT_FALSE(view.right->activeSelf());
  EXPECT_TRUE(view.toggle);

  view.Play();
  view.device.TouchDown(0, {100, 100});
  view.Frames(1);
  view.device.TouchMove(0, {400, 400});
  view.Frames(10);
  EXPECT_FALSE(view.tracking->IsRotating());
  EXPECT_NEAR(AngleBetween(view.angles().y, 0.0f), 0.0f, 1e-3f);
}

// Without a gyroscope: the toggle is gone, the buttons show, the toggle refuses, and a press-and-drag steers like
// a joystick until the finger is lifted.
TEST(TrackingController, WithoutAGyroscopeADragSteers) {
  View view(false);
  EXPECT_FALSE(TrackingController::IsGyroEnabled);
  EXPECT_TRUE(view.log.Has("Gyro is disabled. Enabled alternate tracking mode."));
  EXPECT_TRUE(view.log.Has("DELETED"));
  EXPECT_FALSE(view.toggle);
  EXPECT_TRUE(view.left->activeSelf());
  EXPECT_TRUE(view.right->activeSelf());
  view.tracking->ToggleGyro();
  EXPECT_TRUE(view.log.Has("GYRO IS NOT SUPPORTED ON THIS DEVICE."));
  EXPECT_FALSE(TrackingController::IsGyroEnabled);

  view.device.TouchDown(0, {500, 500});
  view.Frames(1);
  EXPECT_FALSE(view.tracking->IsRotating()) << "no drag before the intro is over";
  view.device.TouchUp(0);
  view.Frames(1);

  view.Play();
  view.Face(0.0f, 90.0f);
  view.device.TouchDown(0, {500, 500});
  view.Frames(1);
  EXPECT_TRUE(view.tracking->IsRotating());
  EXPECT_TRUE(view.log.Has("Rotating"));
  view.device.TouchMove(0, {560, 500});  // 60 pixels right: turns left at 60 × 0.1 degrees per second
  view.Frames(60);
  EXPECT_NEAR(view.angles().y, 90.0f - 6.0f, 0.15f);
  EXPECT_NEAR(view.angles().x, 0.0f, 1e-3f);
  view.device.TouchUp(0);
  view.Frames(1);
  EXPECT_FALSE(view.tracking->IsRotating());
  const float stopped = view.angles().y;
  view.Frames(10);
  EXPECT_FLOAT_EQ(view.angles().y, stopped);
}

// The tap that grabs Zorbit starts a drag that steering, paused by the grab, never sees end; the lifted finger ends
// it once steering is back, so a later press elsewhere starts afresh instead of turning the view.
TEST(TrackingController, AFingerLiftedDuringAGrabEndsItsDrag) {
  View view(false);
  view.Play();
  view.Face(0.0f, 90.0f);
  view.device.TouchDown(0, {500, 500});
  view.Frames(1);
  ASSERT_TRUE(view.tracking->IsRotating());
  view.zorbit->SetCurrentState(EnemyStates::grabbed);
  view.device.TouchUp(0);
  view.Frames(2);
  EXPECT_TRUE(view.tracking->IsRotating()) << "left alone while steering is paused";
  view.zorbit->SetCurrentState(EnemyStates::hiding);
  view.Frames(1);
  EXPECT_FALSE(view.tracking->IsRotating());
  view.device.TouchDown(0, {900, 500});
  view.Frames(20);
  EXPECT_NEAR(view.angles().y, 90.0f, 1e-3f);
}

// At 50 degrees down, dragging up (which looks further down) is cut while dragging down lifts the view.
TEST(TrackingController, DragKeepsThePitchLimits) {
  for (const float dy : {100.0f, -100.0f}) {
    SCOPED_TRACE(testing::Message() << "drag " << dy);
    View view(false);
    view.Play();
    view.Face(50.0f, 0.0f);
    view.device.TouchDown(0, {500, 500});
    view.Frames(1);
    view.device.TouchMove(0, {500, 500 + dy});
    view.Frames(1);
    const float expected = dy > 0 ? 50.0f : 50.0f - 100.0f * 0.1f * kFrame;
    EXPECT_NEAR(view.angles().x, expected, 1e-3f);
    EXPECT_EQ(view.tracking->canMoveDown, false);
  }
}

TEST(TrackingController, ToggleOffLevelsTheViewAndOnRestoresTheGyroscope) {
  View view(true);
  view.Play();
  view.Face(20.0f, 123.0f);
  view.tracking->ToggleGyro();
  EXPECT_FALSE(TrackingController::IsGyroEnabled);
  EXPECT_NEAR(view.angles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(view.angles().y, 123.0f, 1e-3f);
  EXPECT_NEAR(view.angles().z, 0.0f, 1e-3f);
  EXPECT_TRUE(view.left->activeSelf());
  EXPECT_TRUE(view.right->activeSelf());
  EXPECT_TRUE(view.gyroOn->activeSelf());
  EXPECT_FALSE(view.gyroOff->activeSelf());
  EXPECT_FLOAT_EQ(view.game->DifficultyModifier(), 0.6f);

  view.tracking->ToggleGyro();
  EXPECT_TRUE(TrackingController::IsGyroEnabled);
  EXPECT_FALSE(view.left->activeSelf());
  EXPECT_FALSE(view.right->activeSelf());
  EXPECT_FALSE(view.gyroOn->activeSelf());
  EXPECT_TRUE(view.gyroOff->activeSelf());
  EXPECT_FLOAT_EQ(view.game->DifficultyModifier(), 1.0f);
}

TEST(ButtonRotation, HeldButtonsTurnAndMarkThePress) {
  View view(false);
  view.Play();
  view.Face(0.0f, 90.0f);
  view.buttons->OnPointerDownLeftButton();
  EXPECT_TRUE(view.input->ButtonClicked());
  view.Frames(30);
  EXPECT_NEAR(view.angles().y, 90.0f - 30.0f, 1e-2f);
  view.buttons->OnPointerDownRightButton();
  view.Frames(30);  // both held: no turn
  EXPECT_NEAR(view.angles().y, 60.0f, 1e-2f);
  view.buttons->OnPointerUpLeftButton();
  EXPECT_FALSE(view.input->ButtonClicked());
  view.Frames(60);
  EXPECT_NEAR(view.angles().y, 120.0f, 1e-2f);
  view.buttons->OnPointerUpRightButton();
  EXPECT_FALSE(view.buttons->buttonRightPressed);
}

// While Zorbit is grabbed the gyroscope, the drag and the buttons all leave the view alone; roll still goes.
TEST(TrackingController, NothingSteersDuringAGrab) {
  {
    View view(false);
    view.Play();
    view.Face(10.0f, 45.0f);
    view.zorbit->SetCurrentState(EnemyStates::grabbed);
    view.device.TouchDown(0, {500, 500});
    view.Frames(1);
    view.device.TouchMove(0, {800, 800});
    view.buttons->OnPointerDownRightButton();
    view.Frames(30);
    EXPECT_FALSE(view.tracking->IsRotating());
    EXPECT_NEAR(view.angles().y, 45.0f, 1e-3f);
  }
  View view(true);
  view.Play();
  view.zorbit->SetCurrentState(EnemyStates::grabbed);
  view.transform().SetEulerAngles(engine::Vector3(10.0f, 45.0f, 30.0f));
  view.Gyro(engine::Vector3(2.0f, 2.0f, 0.0f));
  view.Frames(5);
  EXPECT_NEAR(view.angles().x, 10.0f, 1e-2f);
  EXPECT_NEAR(view.angles().y, 45.0f, 1e-2f);
  EXPECT_NEAR(view.angles().z, 0.0f, 1e-3f);
}

// The arrow on the nearer side while Zorbit is off screen (the left one on a tie), none while he is seen.
TEST(ArrowIndicator, PointsTowardZorbitOnlyWhileHeIsOffScreen) {
  engine::Runtime runtime;
  RegisterCatchGameTypes();
  engine::InstallRender(runtime, {320, 240, true, "test", false});
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = false;
  auto texture = std::make_shared<engine::Texture2D>(8, 8);
  engine::GameObject* zorbit = engine::GameObject::Create("Zorbit");
  zorbit->AddComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::Create(texture, engine::Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
  auto* arrows = engine::GameObject::Create("Arrows")->AddComponent<ArrowIndicator>();
  arrows->enemyObject = zorbit;
  arrows->leftArrow = engine::GameObject::Create("Left");
  arrows->rightArrow = engine::GameObject::Create("Right");
  arrows->leftPlayerNode = engine::GameObject::Create("LeftNode");
  arrows->rightPlayerNode = engine::GameObject::Create("RightNode");
  arrows->leftPlayerNode->transform()->SetPosition({-1, 0, 0});
  arrows->rightPlayerNode->transform()->SetPosition({1, 0, 0});

  struct Case {
    engine::Vector3 at;
    bool left, right;
  } const cases[] = {{{0, 0, 5}, false, false},   // in front of the camera: seen
                     {{-5, 0, -2}, true, false},  // behind, to the left
                     {{5, 0, -2}, false, true},   // behind, to the right
                     {{0, 0, -5}, true, false}};  // straight behind: as near to both, the left arrow
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Zorbit at " << c.at.x << ", " << c.at.z);
    zorbit->transform()->SetPosition(c.at);
    runtime.Step(kDt);  // drawn (or not) this frame
    runtime.Step(kDt);  // the arrows read last frame's visibility
    EXPECT_EQ(arrows->leftArrow->activeSelf(), c.left);
    EXPECT_EQ(arrows->rightArrow->activeSelf(), c.right);
  }
}

}  // namespace
