#include <gtest/gtest.h>

#include <cmath>

#include "InputTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

namespace engine::test {
namespace {

// SDL events pushed into the queue the backend pumps; no window, so window points map 1:1 with y flipped.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &InstallInput(runtime, InputSettings{.useSdl = true, .screenSize = {640, 480}});
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void Key(SDL_Keycode aKey, bool aDown) {
    SDL_Event event{};
    event.type = aDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = aKey;
    SDL_PushEvent(&event);
  }
  void MouseButton(bool aDown, int aX, int aY) {
    SDL_Event event{};
    event.type = aDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = aX;
    event.button.y = aY;
    SDL_PushEvent(&event);
  }
  void MouseMove(int aX, int aY) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = aX;
    event.motion.y = aY;
    SDL_PushEvent(&event);
  }
  void ControllerButton(Uint8 aButton, bool aDown) {
    SDL_Event event{};
    event.type = aDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = aButton;
    SDL_PushEvent(&event);
  }
  const DeskPointer& desk() const { return input->deskPointer(); }

  Runtime runtime;
  InputSystem* input = nullptr;
};

TEST_F(SdlInput, MouseIsASimulatedFingerAndCtrlAddsAMirroredOne) {
  runtime.Step(kDt);
  EXPECT_TRUE(desk().active);
  EXPECT_EQ(desk().cursor, DeskCursor::Normal);

  MouseButton(true, 100, 80);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Began");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 400));
  EXPECT_EQ(desk().cursor, DeskCursor::OneFinger);

  Key(SDLK_LCTRL, true);
  MouseMove(120, 80);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Moved 1:Began");
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(520, 80));  // mirrored about the screen centre
  EXPECT_EQ(desk().cursor, DeskCursor::TwoFingers);
  EXPECT_EQ(desk().secondFinger, std::optional<Vector2>(Vector2(520, 80)));

  MouseButton(false, 120, 80);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Ended 1:Ended");
  EXPECT_EQ(desk().cursor, DeskCursor::Normal);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInput, KeysControllerAndWindowEvents) {
  Key(SDLK_q, true);
  Key(SDLK_q, false);
  ControllerButton(SDL_CONTROLLER_BUTTON_A, true);
  ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  runtime.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton14));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  runtime.Step(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  runtime.Step(kDt);
  EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(SdlInput, FocusLossCancelsHeldFingersAndReachesComponents) {
  struct Recorder : Behaviour {
    void OnApplicationFocus(bool aFocus) override { seen.push_back(aFocus); }
    std::vector<bool> seen;
  };
  auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
  MouseButton(true, 10, 10);
  runtime.Step(kDt);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Canceled");
  EXPECT_EQ(recorder->seen, std::vector<bool>{false});
}

TEST_F(SdlInput, ArrowKeysTiltTheSimulatedDevice) {
  Input::gyro().enabled = true;
  Key(SDLK_LEFT, true);
  for (int i = 0; i < 60; ++i) runtime.Step(kDt);
  EXPECT_TRUE(Input::isGyroAvailable());
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0, SdlInputBackend::kDeskTurnRate, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  // After one second at one radian per second, gravity leans along x by sin(1).
  const Vector3 acceleration = Input::acceleration();
  EXPECT_NEAR(glm::length(acceleration), 1.0f, 1e-4f);
  EXPECT_NEAR(acceleration.x, std::sin(1.0f), 0.02f);
  Key(SDLK_LEFT, false);
  runtime.Step(kDt);
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0));
}

}  // namespace
}  // namespace engine::test
