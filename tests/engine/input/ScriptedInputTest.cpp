/*
 * Runs JSON event scripts through the input system and compares what Input reports with the values
 * expected for each frame. A Scripted object writes the script to a temporary file and installs
 * input that reads it; each Step then applies the events due in that frame, and the test reads
 * touches, keys, axes, sensors or focus. Script frames count from 1, as the first Step is frame 1.
 * The last tests cover faulty scripts: a bad event is logged and skipped, a bad file yields no
 * events.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

namespace engine::test {
namespace {

// A runtime whose input reads one script.
struct Scripted {
  explicit Scripted(const std::string& aJson) : script(aJson) {
    InstallInput(runtime, InputSettings{.scriptFile = script.path()});
  }
  // Must stay above runtime: members are built in this order and destroyed in reverse, so the file
  // exists before InstallInput is given its path and is removed after the runtime has gone.
  ScriptFile script;
  Runtime runtime;
};

struct TouchCase {
  const char* name;
  const char* events;
  std::vector<std::string> phasesPerFrame;  // from frame 1
};

class ScriptedTouches : public ::testing::TestWithParam<TouchCase> {};

TEST_P(ScriptedTouches, ListPhasesFrameByFrame) {
  Scripted scripted(std::string("{\"events\": [") + GetParam().events + "]}");
  for (size_t frame = 0; frame < GetParam().phasesPerFrame.size(); ++frame) {
    scripted.runtime.Step(kDt);
    // Entry 0 belongs to script frame 1, hence the + 1 in the message. An empty expected string
    // means that no touch is listed.
    EXPECT_EQ(Phases(), GetParam().phasesPerFrame[frame]) << "frame " << frame + 1;
  }
}

// A finger shows one change of phase per frame. In DownAndUpInOneFrame both events are due in
// frame 2, so the lift shows in frame 3. In IdReusedInTheFrameItIsLifted the lift shows in frame 3
// and the new touch with the same id waits until frame 4. Frame 0 lies before the first step, so
// its touch begins in frame 1. An ended touch is listed for one frame and then drops out.
INSTANTIATE_TEST_SUITE_P(
    Input, ScriptedTouches,
    ::testing::Values(
        TouchCase{"TwoFingers",
                  R"({"frame": 1, "touchDown": {"id": 3, "x": 100, "y": 200}},
                     {"frame": 2, "touchMove": {"id": 3, "x": 110, "y": 190}},
                     {"frame": 2, "touchDown": {"id": 7, "x": 5, "y": 5}},
                     {"frame": 4, "touchUp": {"id": 3}}, {"frame": 5, "touchUp": {"id": 7}})",
                  {"3:Began", "3:Moved 7:Began", "3:Stationary 7:Stationary", "3:Ended 7:Stationary", "7:Ended", ""}},
        TouchCase{"DownAndUpInOneFrame",
                  R"({"frame": 2, "touchDown": {"id": 0, "x": 1, "y": 1}}, {"frame": 2, "touchUp": {"id": 0}})",
                  {"", "0:Began", "0:Ended", ""}},
        TouchCase{"IdReusedInTheFrameItIsLifted",
                  R"({"frame": 1, "touchDown": {"id": 0, "x": 1, "y": 1}}, {"frame": 3, "touchUp": {"id": 0}},
                     {"frame": 3, "touchDown": {"id": 0, "x": 9, "y": 9}})",
                  {"0:Began", "0:Stationary", "0:Ended", "0:Began", "0:Stationary"}},
        TouchCase{"EarlierFramesActAtTheFirstStep",
                  R"({"frame": 0, "touchDown": {"id": 2, "x": 1, "y": 1}})",
                  {"2:Began", "2:Stationary"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ScriptedInput, FirstTouchIsThePrimaryPointerWithPositionsAndDeltas) {
  Scripted scripted(R"({"events": [
      {"frame": 1, "touchDown": {"id": 3, "x": 100, "y": 200}},
      {"frame": 2, "touchMove": {"id": 3, "x": 110, "y": 190}},
      {"frame": 3, "touchUp": {"id": 3}}]})");
  struct Expected {
    bool down, held, up;
    Vector2 position, delta;
  };
  // The delta is the move since the frame before: 110 - 100 = 10 and 190 - 200 = -10. It returns
  // to zero in the frame of the lift, where nothing moved.
  const std::vector<Expected> frames = {
      {true, true, false, {100, 200}, {0, 0}},
      {false, true, false, {110, 190}, {10, -10}},
      {false, false, true, {110, 190}, {0, 0}},  // the ended touch keeps its last position
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    scripted.runtime.Step(kDt);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, frames[i].position);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, frames[i].delta);
    EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
    EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
    EXPECT_EQ(Input::mousePosition(), Vector3(frames[i].position, 0.0f));
  }
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

struct KeyCase {
  const char* name;
  const char* events;
  KeyCode key;
  std::vector<std::string> edgesPerFrame;  // D = down this frame, H = held, U = up this frame
};

class ScriptedKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScriptedKeys, HaveOneFrameEdges) {
  Scripted scripted(std::string("{\"events\": [") + GetParam().events + "]}");
  for (size_t frame = 0; frame < GetParam().edgesPerFrame.size(); ++frame) {
    scripted.runtime.Step(kDt);
    const KeyCode key = GetParam().key;
    // Builds the edges in the fixed order D, H, U. A press reads "DH" because the key already
    // counts as held in the frame it goes down, and a release reads "U" alone because it is no
    // longer held.
    const std::string edges = std::string(Input::GetKeyDown(key) ? "D" : "") + (Input::GetKey(key) ? "H" : "") +
                              (Input::GetKeyUp(key) ? "U" : "");
    EXPECT_EQ(edges, GetParam().edgesPerFrame[frame]) << "frame " << frame + 1;
  }
}

// A press and a release due in the same frame are spread over two, so both edges can be seen:
// "DH", then "U". This holds for two events and for one event with both kinds. A release without a
// press gives no up edge, and mouse button 0 reads as the key Mouse0.
INSTANTIATE_TEST_SUITE_P(
    Input, ScriptedKeys,
    ::testing::Values(
        KeyCase{"HeldOverFrames",
                R"({"frame": 2, "keyDown": "Q"}, {"frame": 4, "keyUp": "Q"})",
                KeyCode::Q,
                {"", "DH", "H", "U", ""}},
        KeyCase{"PressedAndReleasedInOneFrame",
                R"({"frame": 1, "keyDown": "JoystickButton14"}, {"frame": 1, "keyUp": "JoystickButton14"})",
                KeyCode::JoystickButton14,
                {"DH", "U", ""}},
        KeyCase{"SeveralKindsInOneEvent",
                R"({"frame": 1, "keyDown": "RightAlt", "keyUp": "RightAlt"})",
                KeyCode::RightAlt,
                {"DH", "U", ""}},
        KeyCase{"ReleaseWithoutPress", R"({"frame": 1, "keyUp": "Escape"})", KeyCode::Escape, {"", ""}},
        KeyCase{"MouseButtonAsKey",
                R"({"frame": 1, "mouseDown": {"button": 0, "x": 4, "y": 5}}, {"frame": 2, "mouseUp": {"button": 0}})",
                KeyCode::Mouse0,
                {"DH", "U"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ScriptedInput, MouseWithoutTouchesIsThePrimaryPointer) {
  Scripted scripted(R"({"events": [{"frame": 1, "mouseMove": {"x": 7, "y": 8}},
      {"frame": 2, "mouseDown": {"button": 1, "x": 20, "y": 30}}]})");
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::mousePosition(), Vector3(7, 8, 0));
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 30, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);  // the mouse is no finger
}

TEST(ScriptedInput, TapPressesOnTheObjectForOneFrame) {
  Scripted scripted(R"({"events": [{"frame": 2, "tap": "Door"}, {"frame": 2, "tap": "Nobody"},
      {"frame": 5, "tap": "Door"}]})");
  GameObject* door = GameObject::Create("Door");
  // With no resolver set, the object's x and y serve as the screen position, so the tap lands at
  // (300, 400) and z is dropped.
  door->transform()->SetPosition(Vector3(300, 400, 5));
  LogCapture log;

  scripted.runtime.Step(kDt);
  EXPECT_EQ(Phases(), "");
  scripted.runtime.Step(kDt);
  ASSERT_EQ(Phases(), "0:Began");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 400));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  const auto warnings = log.Find(LogLevel::Warning, "Nobody");
  ASSERT_EQ(warnings.size(), 1u);
  // Event indexes count from 0, so the tap on "Nobody" is event 1. It costs a warning when its
  // frame comes, and the tap on the door in the same frame still works.
  EXPECT_NE(warnings[0].message.find(scripted.script.path() + ", event 1"), std::string::npos);
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Phases(), "0:Ended");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Phases(), "");

  // The camera's resolver decides where an object is on the screen.
  scripted.runtime.System<InputSystem>().SetScreenPositionResolver(
      [](GameObject* aObject) { return std::optional<Vector2>(Vector2(aObject->name.size(), 2.0f)); });
  // Frame 5, the second tap on the door. Its name has four letters, so the resolver above answers
  // (4, 2) instead of the object's own position.
  scripted.runtime.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(4, 2));
}

TEST(ScriptedInput, AxesHoldTheirValueAndAddArrowKeys) {
  Scripted scripted(R"({"events": [{"frame": 1, "axis": {"name": "Vertical", "value": 0.5}},
      {"frame": 2, "keyDown": "RightArrow"}, {"frame": 3, "axis": {"name": "Horizontal", "value": -0.25}},
      {"frame": 4, "keyUp": "RightArrow"}, {"frame": 4, "keyDown": "DownArrow"}]})");
  // A held arrow key adds 1 or -1 to the value the script set last. Horizontal in frame 3 is -0.25
  // + 1 = 0.75 and falls to -0.25 when RightArrow is released; Vertical in frame 4 is 0.5 - 1 =
  // -0.5.
  const std::vector<Vector2> frames = {{0, 0.5f}, {1, 0.5f}, {0.75f, 0.5f}, {-0.25f, -0.5f}, {-0.25f, -0.5f}};
  for (size_t i = 0; i < frames.size(); ++i) {
    scripted.runtime.Step(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), frames[i].x) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), frames[i].y) << "frame " << i + 1;
  }
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Mouse Wheel"), 1u);
}

TEST(ScriptedInput, AccelerationAndGyroHoldUntilChanged) {
  Scripted scripted(R"({"events": [{"frame": 2, "acceleration": [0, 2, 0]},
      {"frame": 3, "gyro": {"rotationRate": [0, 1, 0], "userAcceleration": [0.5, 0, 0]}},
      {"frame": 4, "gyro": {"rotationRate": [0, -1, 0]}}, {"frame": 5, "acceleration": [0, 0, -1]}]})");
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));  // a device at rest, face up
  EXPECT_TRUE(Input::isGyroAvailable());
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 2, 0));
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 2, 0));
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0));  // the gyroscope is off until game code turns it on
  // Enabled before the step to frame 4, whose reading replaces the rotation rate. That event
  // carries no userAcceleration, so the value from frame 3 must have been stored while the
  // gyroscope was off.
  Input::gyro().enabled = true;
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0, -1, 0));
  EXPECT_EQ(Input::gyro().userAcceleration, Vector3(0.5f, 0, 0));  // kept from the earlier reading
  scripted.runtime.Step(kDt);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
}

// A script that reports a gyroscope turns it with the arrow keys as a desktop does, on top of its own rates; it is
// known before the first frame. Without the report the arrows are only keys.
TEST(ScriptedInput, ArrowKeysTiltAReportedGyroscope) {
  {
    Scripted scripted(R"({"gyroAvailable": true, "events": [{"frame": 2, "keyDown": "LeftArrow"},
        {"frame": 3, "gyro": {"rotationRate": [0, 0, 0.5]}}, {"frame": 4, "keyUp": "LeftArrow"},
        {"frame": 4, "keyDown": "UpArrow"}, {"frame": 5, "keyUp": "UpArrow"}]})");
    EXPECT_TRUE(Input::isGyroAvailable());
    Input::gyro().enabled = true;
    // LeftArrow turns about +y from frame 2. Frame 3 adds the script's 0.5 about z, which then
    // holds. In frame 4 LeftArrow is exchanged for UpArrow, so the turn passes from y to x, and in
    // frame 5 the script's own rate is all that remains.
    const Vector3 expected[] = {
        {0, 0, 0}, {0, kDeskTurnRate, 0}, {0, kDeskTurnRate, 0.5f}, {kDeskTurnRate, 0, 0.5f}, {0, 0, 0.5f}};
    for (const Vector3& rate : expected) {
      scripted.runtime.Step(kDt);
      EXPECT_EQ(Input::gyro().rotationRate, rate) << "frame " << scripted.runtime.clock().frameCount;
    }
  }
  // The block above has ended the first runtime, so Input reads this one.
  Scripted keysOnly(R"({"events": [{"frame": 1, "keyDown": "LeftArrow"}]})");
  Input::gyro().enabled = true;
  keysOnly.runtime.Step(kDt);
  EXPECT_FALSE(Input::isGyroAvailable());
  EXPECT_EQ(Input::gyro().rotationRate, Vector3(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

class FocusRecorder : public Behaviour {
 public:
  void OnApplicationFocus(bool aFocus) override { seen.push_back(aFocus); }
  std::vector<bool> seen;
};

TEST(ScriptedInput, FocusReachesComponentsAndQuitEndsTheRun) {
  Scripted scripted(R"({"events": [{"frame": 2, "focus": false}, {"frame": 3, "focus": true},
      {"frame": 3, "quit": false}, {"frame": 4, "quit": true}]})");
  auto* recorder = GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
  // Row 1 is empty because no focus message is sent at the start. Row 4 equals row 3: the quit in
  // frame 4 sends none either, and "quit": false in frame 3 must leave the run going.
  const std::vector<std::vector<bool>> seen = {{}, {false}, {false, true}, {false, true}};
  for (size_t i = 0; i < seen.size(); ++i) {
    scripted.runtime.Step(kDt);
    EXPECT_EQ(recorder->seen, seen[i]) << "frame " << i + 1;
    EXPECT_EQ(scripted.runtime.quitRequested(), i == 3) << "frame " << i + 1;
  }
}

struct BadEventCase {
  const char* name;
  const char* event;
  LogLevel level;
  const char* message;
};

class BadScriptEvents : public ::testing::TestWithParam<BadEventCase> {};

TEST_P(BadScriptEvents, AreLoggedWithFileAndIndexAndSkipped) {
  // Captures before Scripted is built, as the bad event is reported while the script is loaded,
  // before the first Step.
  LogCapture log;
  // The good key press is event 0 and the bad one event 1. That fixes the index the message must
  // name, and Q going down below shows that the rest of the script survived.
  Scripted scripted(std::string(R"({"events": [{"frame": 1, "keyDown": "Q"}, )") + GetParam().event + "]}");
  const auto entries = log.Find(GetParam().level, GetParam().message);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].message.find(scripted.script.path() + ", event 1"), std::string::npos) << entries[0].message;
  scripted.runtime.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  EXPECT_EQ(Input::touchCount(), 0);
}

// The last value of each case is text the log entry must contain: the quoted name of the field at
// fault, or "frame" when the event has no usable frame. An unknown kind is a warning, the others
// are errors.
INSTANTIATE_TEST_SUITE_P(
    Input, BadScriptEvents,
    ::testing::Values(
        BadEventCase{"NoFrame", R"({"touchUp": {"id": 1}})", LogLevel::Error, "\"frame\""},
        BadEventCase{"NegativeFrame", R"({"frame": -2, "touchUp": {"id": 1}})", LogLevel::Error, "\"frame\""},
        BadEventCase{"NotAnObject", R"("touch")", LogLevel::Error, "\"frame\""},
        BadEventCase{"TouchWithoutPosition", R"({"frame": 1, "touchDown": {"id": 1}})", LogLevel::Error,
                     "\"touchDown\""},
        BadEventCase{"UnknownKey", R"({"frame": 1, "keyDown": "Banana"})", LogLevel::Error, "\"keyDown\""},
        BadEventCase{"ShortVector", R"({"frame": 1, "acceleration": [1, 2]})", LogLevel::Error, "\"acceleration\""},
        BadEventCase{"NoSuchButton", R"({"frame": 1, "mouseDown": {"button": 7}})", LogLevel::Error, "\"mouseDown\""},
        BadEventCase{"FocusNotBool", R"({"frame": 1, "focus": "no"})", LogLevel::Error, "\"focus\""},
        BadEventCase{"UnknownKind", R"({"frame": 1, "wiggle": 3})", LogLevel::Warning, "unknown kind \"wiggle\""}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ScriptedInput, UnreadableOrMalformedFilesScriptNothing) {
  LogCapture log;
  // The backends are built directly, with no runtime, since the file is read and its faults are
  // logged in the constructor.
  ScriptedInputBackend missing("/nonexistent/gearlings/input.json");
  EXPECT_TRUE(log.Has("/nonexistent/gearlings/input.json: cannot be read"));
  ScriptFile broken(R"({"events": [{"frame": 1,)");
  ScriptedInputBackend malformed(broken.path());
  EXPECT_EQ(log.Count(LogLevel::Error, broken.path()), 1u);
  ScriptFile noList(R"({"frames": []})");
  ScriptedInputBackend wrongShape(noList.path());
  EXPECT_TRUE(log.Has(noList.path() + ": needs an \"events\" list"));
  EXPECT_EQ(missing.pendingCount() + malformed.pendingCount() + wrongShape.pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::test
