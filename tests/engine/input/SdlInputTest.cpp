/*
 * Pushes SDL events into SDL's queue and checks how the SDL backend turns them into touches, keys,
 * axes, tilt, focus, pause and quit. The route is SDL_PushEvent, then Step, in which the backend
 * drains the queue, then reads through Input, the desk pointer or the runtime. The queue belongs
 * to the whole process, so each test starts by emptying it after input is installed. The fixture
 * has a desk gyroscope; a separate test at the end runs without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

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
    input = &InstallInput(runtime, InputSettings{.useSdl = true, .deskGyro = true, .screenSize = {640, 480}});
    // Comes after InstallInput so that events raised while SDL starts up are dropped as well as
    // those left by an earlier test; both would be read in the first step.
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
  // Window y runs down from the top, Input y up from the bottom: 480 - 80 = 400.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 400));
  EXPECT_EQ(desk().cursor, DeskCursor::OneFinger);

  // Ctrl goes down while finger 0 is already held, so finger 1 begins in a later frame. Its place
  // is the screen size minus finger 0: 640 - 120 = 520 and 480 - 400 = 80.
  Key(SDLK_LCTRL, true);
  MouseMove(120, 80);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Moved 1:Began");
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(520, 80));  // mirrored about the screen centre
  EXPECT_EQ(desk().cursor, DeskCursor::TwoFingers);
  EXPECT_EQ(desk().secondFinger, std::optional<Vector2>(Vector2(520, 80)));

  // Ctrl is still held here, yet releasing the mouse button ends both fingers and the cursor goes
  // back to Normal: the second finger does not outlive the first.
  MouseButton(false, 120, 80);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Ended 1:Ended");
  EXPECT_EQ(desk().cursor, DeskCursor::Normal);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInput, KeysControllerAndWindowEvents) {
  // Both key events are read in one step, but the press is seen in this frame and the release in
  // the next. The d-pad acts as an arrow key, which drives the Vertical axis to 1.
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
  // No button release follows: losing focus has to end the finger by itself, as Canceled rather
  // than Ended.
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

// Returns the event instead of pushing it, so the table below can store it and push it later. aMod
// carries a modifier such as Alt, which SDL reports with the key event itself.
SDL_Event KeyEvent(SDL_Keycode aKey, bool aDown, Uint16 aMod = KMOD_NONE) {
  SDL_Event event{};
  event.type = aDown ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = aKey;
  event.key.keysym.mod = aMod;
  return event;
}

// The fixed window point (100, 80) is (100, 400) for Input, and its mirror image is (640 - 100,
// 480 - 400) = (540, 80), the numbers the finger rows check.
SDL_Event MouseEvent(bool aDown) {
  SDL_Event event{};
  event.type = aDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 100;
  event.button.y = 80;
  return event;
}

SDL_Event ControllerEvent(Uint8 aButton, bool aDown) {
  SDL_Event event{};
  event.type = aDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = aButton;
  return event;
}

// Every row of the README's table of desktop stand-ins, as SDL events in and what the app reads out. Each row is
// held for two frames (a shake takes two readings), checked, then let go.
TEST_F(SdlInput, EveryRowOfTheDesktopKeyTable) {
  // Needed by the tilting row: a gyroscope that is off reports no rotation.
  Input::gyro().enabled = true;
  // The holds check must be true while the row's input is held and false once it is let go. In the
  // two-finger row Ctrl goes down before the mouse button and up after it. The shake row asks for
  // a length above 1.5, where a device at rest reads 1.
  const struct {
    const char* row;
    std::vector<SDL_Event> press, release;
    std::function<bool()> holds;
  } rows[] = {
      {"a finger: the left mouse button",
       {MouseEvent(true)},
       {MouseEvent(false)},
       [] { return Input::touchCount() == 1 && Input::GetTouch(0).position == Vector2(100, 400); }},
      {"two fingers: Left Ctrl while dragging",
       {KeyEvent(SDLK_LCTRL, true), MouseEvent(true)},
       {MouseEvent(false), KeyEvent(SDLK_LCTRL, false)},
       [] { return Input::touchCount() == 2 && Input::GetTouch(1).position == Vector2(540, 80); }},
      {"tilting: the arrow keys",
       {KeyEvent(SDLK_UP, true)},
       {KeyEvent(SDLK_UP, false)},
       [] { return Input::gyro().rotationRate.x > 0.0f; }},
      {"shaking: Q",
       {KeyEvent(SDLK_q, true)},
       {KeyEvent(SDLK_q, false)},
       [] { return glm::length(Input::acceleration()) > 1.5f && Input::GetKey(KeyCode::Q); }},
      {"the remote's directions: the arrow keys",
       {KeyEvent(SDLK_LEFT, true)},
       {KeyEvent(SDLK_LEFT, false)},
       [] { return Input::GetKey(KeyCode::LeftArrow) && Input::GetAxis("Horizontal") == -1.0f; }},
      {"the remote's select press: Return",
       {KeyEvent(SDLK_RETURN, true)},
       {KeyEvent(SDLK_RETURN, false)},
       [] { return Input::GetKey(KeyCode::JoystickButton14); }},
      {"the remote's select press: keypad Enter",
       {KeyEvent(SDLK_KP_ENTER, true)},
       {KeyEvent(SDLK_KP_ENTER, false)},
       [] { return Input::GetKey(KeyCode::JoystickButton14); }},
      {"the remote's directions: a controller's d-pad",
       {ControllerEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
       {ControllerEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false)},
       [] { return Input::GetKey(KeyCode::DownArrow) && Input::GetAxis("Vertical") == -1.0f; }},
      {"the remote's select press: a controller's A",
       {ControllerEvent(SDL_CONTROLLER_BUTTON_A, true)},
       {ControllerEvent(SDL_CONTROLLER_BUTTON_A, false)},
       [] { return Input::GetKey(KeyCode::JoystickButton14); }},
      {"the back key: Escape",
       {KeyEvent(SDLK_ESCAPE, true)},
       {KeyEvent(SDLK_ESCAPE, false)},
       [] { return Input::GetKey(KeyCode::Escape); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    for (SDL_Event event : row.press) SDL_PushEvent(&event);
    runtime.Step(kDt);
    runtime.Step(kDt);
    EXPECT_TRUE(row.holds());
    for (SDL_Event event : row.release) SDL_PushEvent(&event);
    // Two frames again: an ended finger is still counted in the frame of its lift and leaves the
    // list in the next.
    runtime.Step(kDt);
    runtime.Step(kDt);
    EXPECT_FALSE(row.holds()) << "let go";
  }
}

TEST_F(SdlInput, AltReturnIsTheFullScreenSwitchNotASelectPress) {
  // Alt arrives in the key's modifier field; no Alt key event is sent. Neither Return nor the
  // JoystickButton14 it stands for may react.
  SDL_Event down = KeyEvent(SDLK_RETURN, true, KMOD_LALT);
  SDL_Event up = KeyEvent(SDLK_RETURN, false, KMOD_LALT);
  SDL_PushEvent(&down);
  runtime.Step(kDt);
  EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton14));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  // The release must give no up edge either, since no press was reported.
  SDL_PushEvent(&up);
  runtime.Step(kDt);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::JoystickButton14));
}

// A minimised or hidden window pauses the app: frames stop counting, no component runs and no game time passes,
// until the window is restored or shown again.
TEST_F(SdlInput, AMinimisedOrHiddenWindowPausesTheAppUntilItIsBack) {
  struct Counter : Behaviour {
    void Update() override { ++updates; }
    int updates = 0;
  };
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  const struct {
    const char* name;
    Uint8 away, back;
  } cases[] = {{"minimised, restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
               {"hidden, shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One normal frame first, so the numbers below are this case's own baseline; both cases share
    // one runtime and counter.
    runtime.Step(kDt);
    const int updates = counter->updates;
    const uint64_t frame = runtime.clock().frameCount;
    const double seconds = runtime.clock().gameSeconds;
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = c.away;
    SDL_PushEvent(&away);
    runtime.Step(kDt);  // the event arrives in this frame's input step; the rest of the frame still runs
    EXPECT_TRUE(runtime.applicationPaused());
    for (int i = 0; i < 30; ++i) runtime.Step(kDt);
    // The one extra update comes from the frame that received the event; the 30 steps after it add
    // nothing.
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_EQ(runtime.clock().frameCount, frame + 1);
    EXPECT_DOUBLE_EQ(runtime.clock().gameSeconds, seconds + kDt);
    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = c.back;
    SDL_PushEvent(&back);
    runtime.Step(kDt);  // polled while paused: the frame itself does not run yet
    EXPECT_FALSE(runtime.applicationPaused());
    runtime.Step(kDt);
    EXPECT_EQ(counter->updates, updates + 2);
    EXPECT_EQ(runtime.clock().frameCount, frame + 2);
  }
}

TEST_F(SdlInput, ArrowKeysTiltTheSimulatedDevice) {
  EXPECT_TRUE(Input::isGyroAvailable()) << "known before the first frame";
  Input::gyro().enabled = true;
  Key(SDLK_LEFT, true);
  for (int i = 0; i < 60; ++i) runtime.Step(kDt);
  EXPECT_TRUE(Input::isGyroAvailable());
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0, SdlInputBackend::kDeskTurnRate, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  // After one second at one radian per second, gravity leans along x by sin(1).
  const Vector3 acceleration = Input::acceleration();
  EXPECT_NEAR(glm::length(acceleration), 1.0f, 1e-4f);
  // sin(1) is about 0.84. One frame more or less of turning moves x by about cos(1) / 60 = 0.009,
  // which the tolerance of 0.02 allows.
  EXPECT_NEAR(acceleration.x, std::sin(1.0f), 0.02f);
  Key(SDLK_LEFT, false);
  runtime.Step(kDt);
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0));
}

// Without the desk gyroscope the desktop has none: the arrow keys still tilt the accelerometer.
TEST(SdlInputWithoutDeskGyro, ReportsNoGyroscope) {
  Runtime runtime;
  InstallInput(runtime, InputSettings{.useSdl = true, .screenSize = {640, 480}});
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Input::gyro().enabled = true;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_LEFT;
  SDL_PushEvent(&event);
  // Half a second of turning leans gravity well past the 0.1 asked for below, while the rotation
  // rate stays zero although the gyroscope is enabled.
  for (int i = 0; i < 30; ++i) runtime.Step(kDt);
  EXPECT_FALSE(Input::isGyroAvailable());
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0));
  EXPECT_GT(Input::acceleration().x, 0.1f);
}

}  // namespace
}  // namespace engine::test
