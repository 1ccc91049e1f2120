/*
 * Checks how scenes, prefabs and assets are read from JSON, how flaws in them are reported, and
 * how the loaded state is dumped. Most tests use a fixture that installs a content folder and
 * registers a loader for text notes, then load a prepared scene and examine its objects and the
 * captured log. Others write their own content or pass JSON straight to LoadObjects. They share
 * one expectation: a flaw costs an error that says where it is, and the sound remainder still
 * loads, except when the JSON itself can't be parsed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Dump.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"

using namespace engine;
using engine::testing::Recorder;

namespace {

// A minimal asset, enough to follow how an asset is loaded, shared, cached and released.
class Note : public Asset {
 public:
  std::string text;
};

class NoteHolder : public Behaviour {
 public:
  ENGINE_TYPE(NoteHolder)
  static void Describe(TypeBuilder<NoteHolder>& t) { t.Field("note", &NoteHolder::note); }
  // Shares ownership of the note. Once the holder is destroyed its share is gone, and that is what
  // lets the release test empty the cache.
  std::shared_ptr<Note> note;
};
ENGINE_DEFINE_TYPE(NoteHolder, "NoteHolder", Behaviour)

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallContent(runtime, GEARLINGS_FIXTURES "/core");
    (void)Recorder::StaticType();
    (void)NoteHolder::StaticType();
    Assets::RegisterLoader<Note>({".txt"}, [](const std::filesystem::path& aFile) {
      auto note = std::make_shared<Note>();
      // Reads a single word, since >> stops at white space.
      std::ifstream(aFile) >> note->text;
      return note;
    });
  }
  Runtime runtime;
};

enum class Mood { Calm = 0, Busy = 1 };

// Whole-number and enumeration fields of several widths.
class Counters : public Behaviour {
 public:
  ENGINE_TYPE(Counters)
  static void Describe(TypeBuilder<Counters>& t) {
    TypeRegistry::Get().RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Busy", 1}});
    t.Field("count", &Counters::count);
    t.Field("small", &Counters::small);
    t.Field("big", &Counters::big);
    t.Field("mood", &Counters::mood);
  }
  // The defaults are not zero, so a refused value that had been cut down or replaced by 0 would be
  // noticed. For the same reason mood starts as Busy (1), not Calm (0).
  int32_t count = 5;
  uint8_t small = 5;
  int64_t big = 5;
  Mood mood = Mood::Busy;
};
ENGINE_DEFINE_TYPE(Counters, "Counters", Behaviour)

// A note whose text names another note loads that one too, as a clip's event object loads its asset.
class ChainedNote : public Asset {
 public:
  // Filled by a nested Load while the note itself is still loading, which is how two notes can
  // come to wait for each other.
  std::shared_ptr<ChainedNote> next;
};

}  // namespace

// Prefabs and assets that name themselves, directly, through each other or through a template, or that nest
// without end, are refused with one error naming the chain; paths out of the content folder are refused too.
// The rest of the scene still loads.
TEST(LoaderRecursionTest, CyclesDepthAndEscapingPathsAreOneErrorEach) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> files;  // content-relative path -> text
    std::string error;
  };
  // Builds a prefab whose root has one child, itself an instance of aInner. Passing the prefab's
  // own path makes the shortest possible cycle.
  auto prefabOf = [](const std::string& aInner) {
    return R"({"objects": [{"id": "r", "name": "R"}, {"id": "c", "parent": "r", "prefab": ")" + aInner + R"("}]})";
  };
  // Survivor stands after the object under test, so finding it proves that loading went on past
  // the flaw.
  auto sceneWith = [](const std::string& aObject) {
    return R"({"objects": [)" + aObject + R"(, {"id": "s", "name": "Survivor"}]})";
  };
  std::map<std::string, std::string> deep{{"Scenes/S.scene.json", sceneWith(R"({"id": "i", "prefab": "Prefabs/D0"})")}};
  // D0 holds D1, D1 holds D2 and so on up to D40, which is a plain object. The chain ends and has
  // no cycle, so the depth limit of 32 is what has to stop it.
  for (int i = 0; i < 40; ++i) {
    deep["Prefabs/D" + std::to_string(i) + ".prefab.json"] = prefabOf("Prefabs/D" + std::to_string(i + 1));
  }
  deep["Prefabs/D40.prefab.json"] = R"({"objects": [{"id": "r"}]})";
  // The "template" case closes its cycle through a component field that names a prefab as an
  // asset, not through nested instances. An absolute path needs its own case because joining it to
  // the content folder with operator/ would discard the folder.
  const std::vector<Case> cases{
      {"self",
       {{"Prefabs/Self.prefab.json", prefabOf("Prefabs/Self")},
        {"Scenes/S.scene.json", sceneWith(R"({"id": "i", "prefab": "Prefabs/Self"})")}},
       "cycle Prefabs/Self.prefab.json -> Prefabs/Self.prefab.json"},
      {"mutual",
       {{"Prefabs/A.prefab.json", prefabOf("Prefabs/B")},
        {"Prefabs/B.prefab.json", prefabOf("Prefabs/A")},
        {"Scenes/S.scene.json", sceneWith(R"({"id": "i", "prefab": "Prefabs/A"})")}},
       "cycle Prefabs/A.prefab.json -> Prefabs/B.prefab.json -> Prefabs/A.prefab.json"},
      {"template",
       {{"Prefabs/T.prefab.json",
         R"({"objects": [{"id": "r", "components": [{"type": "Recorder", "target": {"asset": "Prefabs/T"}}]}]})"},
        {"Scenes/S.scene.json",
         sceneWith(R"({"id": "x", "components": [{"type": "Recorder", "target": {"asset": "Prefabs/T"}}]})")}},
       "cycle Prefabs/T.prefab.json -> Prefabs/T.prefab.json"},
      {"deep", deep, "nested more than 32 deep"},
      {"dotdot", {{"Scenes/S.scene.json", sceneWith(R"({"id": "i", "prefab": "../Prefabs/Out"})")}},
       "prefab path '../Prefabs/Out' leaves the content folder"},
      {"absolute", {{"Scenes/S.scene.json", sceneWith(R"({"id": "i", "prefab": "/tmp/Out"})")}},
       "prefab path '/tmp/Out' leaves the content folder"},
      {"asset",
       {{"Notes/a.chain", "Notes/b"},
        {"Notes/b.chain", "Notes/a"},
        {"Scenes/S.scene.json", sceneWith(R"({"id": "x"})")}},
       "cycle Notes/a.chain -> Notes/b.chain -> Notes/a.chain"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A folder for each case and process, so leftovers of one case can't satisfy a path in
    // another.
    const auto root = std::filesystem::temp_directory_path() /
                      ("gearlings_recursion_" + test.name + "_" + std::to_string(getpid()));
    for (const auto& [path, text] : test.files) {
      std::filesystem::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
    // A new runtime for each case, so objects and loaded content don't carry over to the next one.
    Runtime runtime;
    InstallContent(runtime, root);
    (void)Recorder::StaticType();
    Assets::RegisterLoader<ChainedNote>({".chain"}, [](const std::filesystem::path& aFile) {
      auto note = std::make_shared<ChainedNote>();
      std::string next;
      std::ifstream(aFile) >> next;
      // Loading from inside a loader: Notes/a asks for Notes/b, which asks for Notes/a again while
      // the first request is still open. The loader has no guard of its own, so Assets::Load has
      // to notice the cycle.
      note->next = Assets::Load<ChainedNote>(next);
      return note;
    });
    LogCapture log;
    // The scene of this case names no asset, so the chain is started by hand. It runs inside the
    // same log capture, and the total must still be one error.
    if (test.name == "asset") (void)Assets::Load<ChainedNote>("Notes/a");
    // A refused prefab doesn't make the scene itself fail: loading still reports success.
    ASSERT_TRUE(runtime.LoadSceneNow("S"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries().front().message.find(test.error), std::string::npos) << log.Entries().front().message;
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);
    std::filesystem::remove_all(root);
  }
}

// A number that does not fit a whole-number or enumeration field is reported with the field and leaves the
// field as it was; numbers at the ends of the range load.
TEST_F(LoaderTest, WholeNumbersOutsideTheirFieldsRangeAreReported) {
  (void)Counters::StaticType();
  struct Case {
    std::string field;
    std::string json;
    bool loads;
  };
  // Values sit on both sides of each limit: 2147483647 fits count and 3e9 does not, 255 fits small
  // and 256 does not. 2e9 loads although it is written with an exponent, because its value is
  // whole and in range. 18446744073709551615 is 2^64 - 1, which an unsigned 64-bit number could
  // hold but big can't.
  const std::vector<Case> cases{
      {"count", "1e30", false},      {"count", "3e9", false},          {"count", "-3000000000", false},
      {"count", "1.5", false},       {"count", "2147483647", true},    {"count", "-2147483648", true},
      {"count", "2e9", true},        {"small", "256", false},          {"small", "-1", false},
      {"small", "255", true},        {"big", "9223372036854775807", true}, {"big", "9.3e18", false},
      {"big", "18446744073709551615", false}, {"mood", "1e30", false},  {"mood", "3e9", false},
      {"mood", "0", true},           {"layer", "1e30", false},         {"layer", "7", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.field + " = " + test.json);
    // layer belongs to the object itself, so its JSON goes beside the name and not into a
    // component.
    const bool onObject = test.field == "layer";
    const std::string scene =
        onObject ? R"({"objects": [{"id": "c", "name": "C", "layer": )" + test.json + "}]}"
                 : R"({"objects": [{"id": "c", "name": "C", "components": [{"type": "Counters", ")" + test.field +
                       R"(": )" + test.json + "}]}]}";
    // Declared before the call because the parsed elements point into the parser's memory, which
    // has to stay alive while LoadObjects reads them.
    simdjson::dom::parser parser;
    LogCapture log;
    LoadContext context("Scenes/Numbers.scene.json");
    LoadObjects(parser.parse(scene).value()["objects"].value(), context, nullptr);
    GameObject* object = GameObject::Find("C");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), test.loads ? 0u : 1u);
    if (!test.loads) {
      EXPECT_NE(log.Entries().front().message.find(test.field), std::string::npos) << log.Entries().front().message;
      if (onObject) {
        EXPECT_EQ(object->layer, 0);
      } else {
        const auto* counters = object->GetComponent<Counters>();
        // The other fields are checked too: refusing one value must leave the whole component at
        // its defaults.
        EXPECT_EQ(counters->count, 5);
        EXPECT_EQ(counters->small, 5);
        EXPECT_EQ(counters->big, 5);
        EXPECT_EQ(counters->mood, Mood::Busy);
      }
    }
    // Removed at once, so that Find("C") in the next round can't return this object.
    DestroyImmediate(object);
  }
}

TEST_F(LoaderTest, FlawsAreReportedWithFileAndPlaceWhileTheRestLoads) {
  LogCapture log;
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  const auto errors = log.Find(LogLevel::Error);
  // Compared whole and in order. A place is given by the object's index and name, then the
  // component's index, then the field where there is one.
  const std::vector<std::string> expected = {
      "Scenes/Flawed.scene.json: objects[1 'Hero'].components[1]: unknown component type 'Sparkler'",
      "Scenes/Flawed.scene.json: objects[2 'Pal'].components[0]: unknown field 'colour' of Recorder",
      "Scenes/Flawed.scene.json: objects[2 'Pal'].components[0].speed: expected a number, found a string",
      "Scenes/Flawed.scene.json: objects[2 'Pal'].components[1].note: missing asset 'Notes/missing'",
      "Scenes/Flawed.scene.json: objects[3 'Ghost'].components[0].target: dangling reference: no object with id "
      "'nobody'",
  };
  ASSERT_EQ(errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(errors[i].message, expected[i]);

  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* recorder = hero->GetComponent<Recorder>();
  EXPECT_EQ(recorder->label, "hero");
  EXPECT_FLOAT_EQ(recorder->speed, 2.5f);
  EXPECT_EQ(recorder->target.Get(), GameObject::Find("Main Camera"));
  // Hero is object 1 and Pal object 2, so this reference names an object that comes later in the
  // scene.
  ASSERT_TRUE(recorder->buddy);
  EXPECT_EQ(recorder->buddy->label, "pal");
  EXPECT_NEAR(hero->transform()->eulerAngles().z, 90.0f, 1e-3f);
  // Hero's unknown component was skipped without losing the others on the same object.
  EXPECT_EQ(hero->GetComponent<NoteHolder>()->note->text, "hello");
  EXPECT_EQ(GameObject::Find("Hero/Pal")->GetComponent<Recorder>()->speed, 1.0f);  // the bad value left the default
  EXPECT_EQ(GameObject::Find("Ghost"), nullptr);                                     // inactive
}

// An unknown type name gets the nearest registered type of its kind as a hint, when it is only a slip away.
TEST_F(LoaderTest, AnUnknownTypeNameIsAnsweredWithTheNearestKnownOne) {
  // Nearest looks among types of this kind, so suggestions are limited to components.
  const TypeInfo& component = *TypeRegistry::Get().Find("Component");
  const struct {
    const char* name;
    const char* nearest;  // null: no hint
  } cases[] = {
      {"Recorder", nullptr},     // a known type needs none
      {"Recordr", "Recorder"},   // a letter left out
      {"recorder", "Recorder"},  // case aside
      {"Rceorder", "Recorder"},  // two letters swapped
      {"Transfrom", "Transform"},
      {"Rec", nullptr},  // too far from anything
      {"NoSuchComponent", nullptr},
  };
  for (const auto& c : cases) {
    // Null means no hint, both for a name that is already known and for one that is too far off:
    // "Rec" lacks five of the eight letters of "Recorder".
    const TypeInfo* nearest = TypeRegistry::Get().Nearest(c.name, component);
    EXPECT_EQ(nearest ? nearest->name : std::string(), c.nearest ? c.nearest : "") << c.name;
  }
}

TEST_F(LoaderTest, ParentsNamedLaterAndPrefabInstancesWithOverrides) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  GameObject* late = GameObject::Find("Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->transform()->GetChild(0)->gameObject()->name, "Early");
  GameObject* crate = GameObject::Find("Late/Crate");
  ASSERT_NE(crate, nullptr);
  // The instance hangs under Late, and position() includes its parents, so this is its place in
  // the world.
  EXPECT_FLOAT_EQ(crate->transform()->position().x, 5.0f);
  auto* lid = crate->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(lid->label, "lid-override");
  EXPECT_EQ(lid->target.Get(), crate);  // ids inside the instance resolve inside it
  // The reference from the crate to its lid also stays inside the instance, and it leads to the
  // same Recorder that received the overridden label.
  EXPECT_EQ(crate->GetComponent<Recorder>()->buddy.Get(), lid);
}

// Unlike a flaw in a single object, text that can't be parsed leaves nothing to go on with, so not
// even the objects before the mistake appear.
TEST_F(LoaderTest, BadJsonIsOneErrorAndNothingLoads) {
  LogCapture log;
  runtime.LoadSceneNow("BadJson");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Find(LogLevel::Error)[0].message.starts_with("Scenes/BadJson.scene.json: bad JSON"));
  EXPECT_TRUE(runtime.AllGameObjects().empty());
}

TEST_F(LoaderTest, DumpShowsEveryLiveObjectWithFieldsAndReferencesByPath) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  // One step, so that the frame counter in the dump reads 1.
  runtime.Step(1.0 / 60.0);
  const Json dump = DumpObjects(runtime);
  EXPECT_EQ(dump["frame"], 1);
  // Points into dump, which is const and outlives it, so the address stays valid after the loop.
  const Json* pal = nullptr;
  for (const Json& object : dump["objects"]) {
    if (object["path"] == "Hero/Pal") pal = &object;
  }
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ((*pal)["activeInHierarchy"], true);
  EXPECT_EQ((*pal)["position"], Json::array({1.0, 2.0, 0.0}));
  const Json& hero = dump["objects"][1];
  // Indices count the components that exist. In the scene's JSON, entry 1 of Hero was the unknown
  // type that got skipped; here it is the Recorder.
  EXPECT_EQ(hero["components"][1]["type"], "Recorder");
  EXPECT_EQ(hero["components"][1]["target"], Json({{"ref", "Main Camera"}}));
  // A reference to a component gives the object's path and the component's type; one to an object
  // gives the path alone.
  EXPECT_EQ(hero["components"][1]["buddy"], Json({{"ref", "Hero/Pal"}, {"component", "Recorder"}}));
  EXPECT_EQ(hero["components"][2]["note"], Json({{"asset", "Notes/greeting"}}));
}

TEST_F(LoaderTest, UnusedAssetsAreReleasedOnALaterFrame) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  // One asset is cached, the note that Hero's NoteHolder uses; the missing note left no entry
  // behind.
  ASSERT_EQ(Assets::CachedCount(), 1u);
  Destroy(GameObject::Find("Hero"));
  // Destroy takes effect in this step. Until then Hero still holds the note, and it would not
  // count as unused.
  runtime.Step(1.0 / 60.0);
  auto release = Assets::UnloadUnusedAssets();
  runtime.Step(1.0 / 60.0);
  // The release is spread over frames: not finished after the first step, finished after the
  // second. Callers have to wait for isDone before relying on the cache being smaller.
  EXPECT_FALSE(release->isDone());
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(release->isDone());
  EXPECT_EQ(Assets::CachedCount(), 0u);
}

TEST_F(LoaderTest, PrefabAssetsInObjectAndComponentFieldsAreInactiveTemplates) {
  LogCapture log;
  ASSERT_TRUE(runtime.LoadSceneNow("Spawner"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  auto* spawner = GameObject::Find("Spawner")->GetComponent<Recorder>();
  ASSERT_TRUE(spawner->target);
  EXPECT_EQ(spawner->target->name, "Crate");
  EXPECT_FALSE(spawner->target->activeInHierarchy());  // a template never runs
  // Two fields naming the same prefab share one template: the component field holds the Recorder
  // of the very object that target refers to.
  EXPECT_EQ(spawner->buddy.Get(), spawner->target->GetComponent<Recorder>());
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);

  Recorder::Journal().clear();
  GameObject* copy = Instantiate(spawner->target.Get());
  EXPECT_TRUE(copy->activeInHierarchy());
  // The lid's reference to its crate must lead to the new copy and not back to the template.
  EXPECT_EQ(copy->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>()->target.Get(), copy);
  // The label is already in the entry, so the stored fields were copied before Awake ran, and the
  // root woke first.
  EXPECT_EQ(Recorder::Journal().front(), "crate.Awake");
}
