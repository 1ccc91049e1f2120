// Clip and controller files: reading them, the clip lengths of a controller, and flaws reported with their place.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "tests/engine/anim/AnimTestTypes.h"

namespace engine::test {

// Gives the test components their type descriptions, then checks how clip and controller JSON is
// read. The Describe functions tie names to members, and RegisterTestTypes, declared in the shared
// header, readies those types and a sprite loader. Fixture tests load files through Assets, while
// the flaw cases hand JSON text straight to FromJson, so they need no file. In both, a LogCapture
// is created before the read whose messages it checks.
ENGINE_DEFINE_TYPE(TestTint, "TestTint", Behaviour)
ENGINE_DEFINE_TYPE(EventProbe, "EventProbe", Behaviour)
ENGINE_DEFINE_TYPE(PingProbe, "PingProbe", Behaviour)

void TestTint::Describe(TypeBuilder<TestTint>& t) {
  // Curves look fields up by these strings, so a changed name here breaks clips that use it.
  t.Field("color", &TestTint::color);
  t.Field("sprite", &TestTint::sprite);
}

// One operation for each kind of argument an event can pass: string, int, float, object, none, and
// the whole event.
void EventProbe::Describe(TypeBuilder<EventProbe>& t) {
  t.Operation("Record", &EventProbe::Record);
  t.Operation("Count", &EventProbe::Count);
  t.Operation("Scale", &EventProbe::Scale);
  t.Operation("Take", &EventProbe::Take);
  t.Operation("Ping", &EventProbe::Ping);
  t.Operation("Whole", &EventProbe::Whole);
}

// Shares the name "Ping" with EventProbe, so a single event can reach two components on one
// object.
void PingProbe::Describe(TypeBuilder<PingProbe>& t) { t.Operation("Ping", &PingProbe::Ping); }

void RegisterTestTypes() {
  (void)TestTint::StaticType();
  (void)EventProbe::StaticType();
  (void)PingProbe::StaticType();
  // The path is ignored and an empty sprite returned: tests tell sprites apart by pointer, not by
  // content.
  Assets::RegisterLoader<TestSprite>({".txt"},
                                     [](const std::filesystem::path&) { return std::make_shared<TestSprite>(); });
}

namespace {

class AnimAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallContent(runtime, GEARLINGS_FIXTURES "/anim");
    InstallAnim(runtime);
    RegisterTestTypes();
  }
  Runtime runtime;
};

TEST_F(AnimAssets, ControllerReadsStatesTransitionsAndClips) {
  auto controller = Assets::Load<AnimatorController>("Animations/Door");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->states.size(), 2u);
  EXPECT_EQ(controller->states[controller->defaultState].name, "Closed");
  EXPECT_TRUE(controller->states[0].loop);
  // Stops the test here on a null clip, before the next line dereferences it.
  ASSERT_NE(controller->states[1].clip, nullptr);
  EXPECT_EQ(controller->states[1].clip->name, "DoorOpen");
  ASSERT_EQ(controller->transitions.size(), 1u);
  // Transition ends are indices into states, not names.
  EXPECT_EQ(controller->transitions[0].from, 0);
  EXPECT_EQ(controller->transitions[0].to, 1);
  // The clip a controller names is the one the asset cache hands out.
  EXPECT_EQ(controller->states[1].clip, Assets::Load<AnimationClip>("Animations/DoorOpen"));
}

TEST_F(AnimAssets, ClipLengthsListEveryClipOfTheController) {
  LogCapture log;
  auto controller = Assets::Load<AnimatorController>("Animations/Lengths");
  ASSERT_NE(controller, nullptr);
  // states[3] exists, so there are at least four states, yet two pairs are expected: a missing
  // clip adds no entry.
  const std::vector<std::pair<std::string, float>> expected{{"DoorOpen", 1.0f}, {"Tinted", 2.0f}};
  EXPECT_EQ(controller->ClipLengths(), expected);
  EXPECT_TRUE(log.Has("Lengths.controller.json: states[3].clip: missing clip 'Animations/Missing'"));
}

TEST_F(AnimAssets, UnreadableFilesAreLoggedAndGiveNothing) {
  LogCapture log;
  EXPECT_EQ(Assets::Load<AnimationClip>("Animations/Broken"), nullptr);
  EXPECT_TRUE(log.Has("Broken.anim.json: bad JSON"));
  EXPECT_EQ(Assets::Load<AnimationClip>("Animations/Absent"), nullptr);
}

// The message must hold a ':' after the place, because the test name generator reads up to the
// first one without checking for the end of the string.
struct FlawCase {
  const char* json;
  bool controller;  // else a clip
  const char* message;
};

class AnimFlaws : public ::testing::TestWithParam<FlawCase> {};

// Each flaw is reported with the place in the file, and the rest still loads.
TEST_P(AnimFlaws, AreReportedWithTheirPlace) {
  const FlawCase& flaw = GetParam();
  LogCapture log;
  // Must outlive root, since simdjson elements point into memory owned by their parser.
  simdjson::dom::parser parser;
  // This name becomes the prefix of every message checked below.
  LoadContext context("x.json");
  const JsonValue root = parser.parse(std::string(flaw.json)).value();
  if (flaw.controller) {
    auto controller = AnimatorController::FromJson(root, context);
    ASSERT_NE(controller, nullptr);
    // Every controller case declares "Good" first, so index 0 holds even where that state has the
    // bad speed or a duplicate follows it.
    EXPECT_EQ(controller->FindState("Good"), 0);
  } else {
    auto clip = AnimationClip::FromJson(root, context);
    ASSERT_NE(clip, nullptr);
  }
  // At least one, so that a flaw causing further errors still passes.
  EXPECT_GE(context.errors, 1);
  EXPECT_TRUE(log.Has(std::string("x.json: ") + flaw.message)) << log.Entries().back().message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AnimFlaws,
    ::testing::Values(
        FlawCase{R"({"parameters": [{"name": "P", "type": "Number"}], "states": [{"name": "Good"}]})", true,
                 "parameters[0].type: unknown parameter type 'Number'"},
        FlawCase{R"({"states": [{"name": "Good"}], "transitions": [{"from": "Good", "to": "Nowhere", "exitTime": 1}]})",
                 true, "transitions[0].to: unknown state 'Nowhere'"},
        FlawCase{R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "Good"}],
                    "transitions": [{"from": "Any", "to": "Good", "conditions": [{"parameter": "T", "equals": 1}]}]})",
                 true, "transitions[0].conditions[0].equals: a trigger is compared with nothing"},
        FlawCase{R"({"states": [{"name": "Good"}], "transitions": [{"from": "Any", "to": "Good"}]})", true,
                 "transitions[0]: a transition needs a condition or an exit time"},
        FlawCase{R"({"states": [{"name": "Good"}, {"name": "Good"}]})", true,
                 "states[1]: state 'Good' is declared twice"},
        FlawCase{R"({"states": [{"name": "Good", "speed": "fast"}]})", true, "states[0].speed: expected a number"},
        FlawCase{R"({"length": "long"})", false, "length: expected a number"},
        FlawCase{R"({"length": 1e-30})", false, "length: shorter than a millisecond (0.001 s); the clip counts as having no length"},
        FlawCase{R"({"curves": [{"property": "alpha", "keys": [[0, 0], [1e-30, 1]]}]})", false,
                 "length: shorter than a millisecond (0.001 s); the clip counts as having no length"},
        FlawCase{R"({"events": [{"time": 1, "function": "F", "int": 3e9}]})", false,
                 "events[0].int: expected a whole number from -2147483648 to 2147483647, found 3000000000"},
        FlawCase{R"({"curves": [{"property": "alpha", "keys": [[0]]}]})", false,
                 "curves[0].keys[0]: expected a key [time, value]"},
        FlawCase{R"({"events": [{"time": 1, "function": "F", "colour": 2}]})", false,
                 "events[0].colour: unknown field 'colour' of an event"}),
    // Named by the place the message points at, and the case's number to tell apart two at the same place.
    [](const ::testing::TestParamInfo<FlawCase>& aInfo) {
      // Test names may hold only letters, digits and underscores. "parameters[0].type" becomes
      // "parameters_0_type": '[' and '.' turn into '_' and ']' is dropped. As case 0 its full name
      // is "Controller_parameters_0_type_0".
      std::string place;
      for (const char* c = aInfo.param.message; *c != ':'; ++c) {
        // The cast matters because isalnum is undefined for negative char values.
        if (*c != ']') place += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      // Three clip cases share the place "length", so without the index their names would collide
      // and the suite would be rejected.
      return std::string(aInfo.param.controller ? "Controller_" : "Clip_") + place + "_" + std::to_string(aInfo.index);
    });

}  // namespace
}  // namespace engine::test
