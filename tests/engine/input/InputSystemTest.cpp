/*
 * Puts touches, keys and mouse moves straight into the device of a runtime's input system, steps
 * the runtime, and checks what the static Input calls then report. Changes queue on the device and
 * show after the next Step, so the order is change, step, read. The last two tests step nothing:
 * one reads Input with no runtime alive, the other checks key names and type registration.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine::test {
namespace {

TEST(InputSystem, CanceledTouchIsListedOnceAndLiftsThePointer) {
  Runtime runtime;
  InputDevice& device = runtime.System<InputSystem>().device();
  device.TouchDown(4, {10, 10});
  runtime.Step(kDt);
  device.TouchCancel(4);
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "4:Canceled");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "");
}

TEST(InputSystem, AHeldBackChangeDelaysOnlyItsOwnControl) {
  Runtime runtime;
  InputDevice& device = runtime.System<InputSystem>().device();
  // Down and up of finger 0 fall into one step, so the lift is held back a frame: 0:Began now,
  // 0:Ended after the second step. Key Q and finger 1 are queued later still but take effect at
  // once.
  device.TouchDown(0, {1, 1});
  device.TouchUp(0);
  device.TouchMove(0, {2, 2});  // after the lift: waits with it, and finds no finger
  device.Key(KeyCode::Q, true);
  device.TouchDown(1, {5, 5});
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Began 1:Began");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Ended 1:Stationary");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Q));
}

TEST(InputSystem, PointerFollowsTheFirstListedFingerThenTheMouse) {
  Runtime runtime;
  InputDevice& device = runtime.System<InputSystem>().device();
  device.TouchDown(0, {10, 10});
  device.TouchDown(1, {50, 50});
  runtime.Step(kDt);
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
  device.TouchUp(0);
  runtime.Step(kDt);  // the first finger is lifted: the pointer goes up with it
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  runtime.Step(kDt);  // the remaining finger now comes first and presses again, as on a phone
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));
  device.TouchUp(1);
  runtime.Step(kDt);
  runtime.Step(kDt);
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));  // stays where the last finger was
  device.MouseMove({3, 4});
  runtime.Step(kDt);
  EXPECT_EQ(Input::mousePosition(), Vector3(3, 4, 0));
}

TEST(InputSystem, OutsideARunEverythingReadsEmpty) {
  // A runtime left alive by another test would answer the reads below in place of the defaults.
  ASSERT_EQ(Runtime::CurrentOrNull(), nullptr);
  LogCapture log;
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log.Has("index 0 out of range"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
  EXPECT_FALSE(Input::isGyroAvailable());
}

TEST(InputSystem, KeyNamesRoundTripAndRegisterAsAnEnum) {
  // Count bounds the walk, so two values that share a name fail here: the name can lead back to
  // one of them alone.
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  EXPECT_EQ(KeyCodeName(JoystickButton(14)), "JoystickButton14");
  EXPECT_EQ(KeyCodeFromName("q"), std::nullopt);  // names are exact
  RegisterInputTypes();
  EXPECT_NE(TypeRegistry::Get().FindEnum(std::type_index(typeid(KeyCode))), nullptr);
}

}  // namespace
}  // namespace engine::test
