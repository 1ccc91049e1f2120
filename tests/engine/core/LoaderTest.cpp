#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Dump.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"

using namespace engine;
using engine::testing::Recorder;

namespace {

class Note : public Asset {
 public:
  std::string text;
};

class NoteHolder : public Behaviour {
 public:
  ENGINE_TYPE(NoteHolder)
  static void Describe(TypeBuilder<NoteHolder>& t) { t.Field("note", &NoteHolder::note); }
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
      std::ifstream(aFile) >> note->text;
      return note;
    });
  }
  Runtime runtime;
};

}  // namespace

TEST_F(LoaderTest, FlawsAreReportedWithFileAndPlaceWhileTheRestLoads) {
  LogCapture log;
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  const auto errors = log.Find(LogLevel::Error);
  const std::vector<std::string> expected = {
      "Scenes/Flawed.scene.json: objects[1].components[1]: unknown component type 'Sparkler'",
      "Scenes/Flawed.scene.json: objects[2].components[0]: unknown field 'colour' of Recorder",
      "Scenes/Flawed.scene.json: objects[2].components[0].speed: expected a number, found a string",
      "Scenes/Flawed.scene.json: objects[2].components[1].note: missing asset 'Notes/missing'",
      "Scenes/Flawed.scene.json: objects[3].components[0].target: dangling reference: no object with id 'nobody'",
  };
  ASSERT_EQ(errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(errors[i].message, expected[i]);

  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* recorder = hero->GetComponent<Recorder>();
  EXPECT_EQ(recorder->label, "hero");
  EXPECT_FLOAT_EQ(recorder->speed, 2.5f);
  EXPECT_EQ(recorder->target.Get(), GameObject::Find("Main Camera"));
  ASSERT_TRUE(recorder->buddy);
  EXPECT_EQ(recorder->buddy->label, "pal");
  EXPECT_NEAR(hero->transform()->eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(hero->GetComponent<NoteHolder>()->note->text, "hello");
  EXPECT_EQ(GameObject::Find("Hero/Pal")->GetComponent<Recorder>()->speed, 1.0f);  // the bad value left the default
  EXPECT_EQ(GameObject::Find("Ghost"), nullptr);                                     // inactive
}

TEST_F(LoaderTest, ParentsNamedLaterAndPrefabInstancesWithOverrides) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  GameObject* late = GameObject::Find("Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->transform()->GetChild(0)->gameObject()->name, "Early");
  GameObject* crate = GameObject::Find("Late/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FLOAT_EQ(crate->transform()->position().x, 5.0f);
  auto* lid = crate->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(lid->label, "lid-override");
  EXPECT_EQ(lid->target.Get(), crate);  // ids inside the instance resolve inside it
  EXPECT_EQ(crate->GetComponent<Recorder>()->buddy.Get(), lid);
}

TEST_F(LoaderTest, BadJsonIsOneErrorAndNothingLoads) {
  LogCapture log;
  runtime.LoadSceneNow("BadJson");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Find(LogLevel::Error)[0].message.starts_with("Scenes/BadJson.scene.json: bad JSON"));
  EXPECT_TRUE(runtime.AllGameObjects().empty());
}

TEST_F(LoaderTest, DumpShowsEveryLiveObjectWithFieldsAndReferencesByPath) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  runtime.Step(1.0 / 60.0);
  const Json dump = DumpObjects(runtime);
  EXPECT_EQ(dump["frame"], 1);
  const Json* pal = nullptr;
  for (const Json& object : dump["objects"]) {
    if (object["path"] == "Hero/Pal") pal = &object;
  }
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ((*pal)["activeInHierarchy"], true);
  EXPECT_EQ((*pal)["position"], Json::array({1.0, 2.0, 0.0}));
  const Json& hero = dump["objects"][1];
  EXPECT_EQ(hero["components"][1]["type"], "Recorder");
  EXPECT_EQ(hero["components"][1]["target"], Json({{"ref", "Main Camera"}}));
  EXPECT_EQ(hero["components"][1]["buddy"], Json({{"ref", "Hero/Pal"}, {"component", "Recorder"}}));
  EXPECT_EQ(hero["components"][2]["note"], Json({{"asset", "Notes/greeting"}}));
}

TEST_F(LoaderTest, UnusedAssetsAreReleasedOnALaterFrame) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flawed"));
  ASSERT_EQ(Assets::CachedCount(), 1u);
  Destroy(GameObject::Find("Hero"));
  runtime.Step(1.0 / 60.0);
  auto release = Assets::UnloadUnusedAssets();
  runtime.Step(1.0 / 60.0);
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
  EXPECT_EQ(spawner->buddy.Get(), spawner->target->GetComponent<Recorder>());
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);

  Recorder::Journal().clear();
  GameObject* copy = Instantiate(spawner->target.Get());
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>()->target.Get(), copy);
  EXPECT_EQ(Recorder::Journal().front(), "crate.Awake");
}
