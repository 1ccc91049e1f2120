/*
 * Checks when component callbacks run and when objects appear, disappear and can be found.
 * Recorder components write their callbacks to a shared journal as label and callback name, and
 * the tests compare it after activating, destroying and stepping. Some effects come at once, such
 * as OnEnable on activation, while Destroy and LoadScene wait for the next Step, so where a check
 * stands relative to Step matters.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/CoreTypes.h"

using namespace engine;
using engine::testing::Recorder;

namespace {
constexpr double kDt = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    Recorder::Journal().clear();
  }
  // The journal is reached through a static function and outlives the fixture, so SetUp has to
  // clear what an earlier test left behind.
  std::vector<std::string>& journal = Recorder::Journal();
  Runtime runtime;
};
}  // namespace

TEST_F(LifecycleTest, CallsArriveInFrameOrder) {
  GameObject* object = GameObject::Create("A");
  object->AddComponent<Recorder>()->label = "a";
  // Awake and OnEnable ran inside AddComponent, before the label was set.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  runtime.Step(kDt);
  runtime.Step(kDt);
  // Start comes once, ahead of the first Update; the second step goes straight to Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  journal.clear();
  object->SetActive(false);
  runtime.Step(kDt);
  object->SetActive(true);
  Destroy(object);
  // The step taken while inactive left no entry, and waking again brings neither Awake nor Start.
  // Destroy has added nothing yet: the object still gets a full frame before OnDisable and
  // OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  runtime.Step(kDt);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable",
                                               "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndChildrenFollowParents) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  auto* recorder = child->AddComponent<Recorder>();
  // Adding a component under an inactive parent doesn't wake it; Awake waits for the activation
  // below.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  recorder->SetEnabled(false);
  // Repeated on purpose: disabling twice must give one OnDisable, which makes three entries in
  // total.
  recorder->SetEnabled(false);
  EXPECT_EQ(journal.back(), "r.OnDisable");
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesThenReadAsNone) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recorder(child->AddComponent<Recorder>());
  // Destroying the parent takes the child and its component along, so the references to both turn
  // false together.
  Destroy(parent);
  EXPECT_TRUE(childRef);  // still there until the frame ends
  EXPECT_EQ(GameObject::Find("C"), child);
  runtime.Step(kDt);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  EXPECT_EQ(journal.back(), "r.OnDestroy");

  GameObject* other = GameObject::Create("O");
  Ref<GameObject> otherRef(other);
  DestroyImmediate(other);
  EXPECT_FALSE(otherRef);
  // Steps once more to show that a frame runs normally after an object was removed outside of it.
  runtime.Step(kDt);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> object(GameObject::Create("Later"));
  Destroy(object.Get(), 0.5f);
  // The delay of 0.5 s is 30 frames: after 29 (0.483 s) the object is still there, and the next
  // step removes it.
  for (int i = 0; i < 29; ++i) runtime.Step(kDt);
  EXPECT_TRUE(object);
  runtime.Step(kDt);
  EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, FindsByNamePathTagTypeAndTypeName) {
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm", root);
  GameObject* hand = GameObject::Create("Hand", arm);
  hand->tag = "Player";
  hand->AddComponent<Recorder>();
  arm->SetActive(false);
  EXPECT_EQ(GameObject::Find("Hand"), nullptr);  // only active objects are found by name
  // Paths searched from a transform leave out the starting object and reach inactive ones;
  // GameObject::Find below takes the path from the root's name.
  EXPECT_EQ(root->transform()->Find("Arm/Hand"), hand->transform());
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(false), nullptr);
  arm->SetActive(true);
  EXPECT_EQ(GameObject::Find("Root/Arm/Hand"), hand);
  EXPECT_EQ(GameObject::FindWithTag("Player"), hand);
  EXPECT_NE(hand->GetComponent("Recorder"), nullptr);
  // A base type's name matches as well, and the search through parents on the next line starts at
  // the object itself.
  EXPECT_NE(hand->GetComponent("Behaviour"), nullptr);
  EXPECT_EQ(hand->GetComponentInParent<Transform>(), hand->transform());
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndDropsTheRest) {
  SceneLoader loader;
  loader.exists = [](const std::string& aName) { return aName == "Next"; };
  // The label is set after AddComponent, yet the journal below shows it in the Awake entry: during
  // a scene load, Awake is held back until the load callback is done.
  loader.load = [](const std::string&) { GameObject::Create("Loaded")->AddComponent<Recorder>()->label = "loaded"; };
  runtime.SetSceneLoader(loader);
  Ref<GameObject> survivor(GameObject::Create("Survivor"));
  DontDestroyOnLoad(survivor.Get());
  Ref<GameObject> dropped(GameObject::Create("Dropped"));

  LogCapture log;
  SceneManager::LoadScene("Missing");
  runtime.Step(kDt);
  EXPECT_TRUE(dropped);  // a missing scene leaves the current one in place
  EXPECT_TRUE(log.Has("Scene 'Missing' couldn't be loaded"));

  SceneManager::LoadScene("Next");
  // LoadScene only asks for the change; the swap happens in the next Step.
  EXPECT_TRUE(dropped);
  runtime.Step(kDt);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  ASSERT_NE(GameObject::Find("Loaded"), nullptr);
  // Awake and OnEnable after the load, with stored fields in place.
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded.Awake", "loaded.OnEnable"}));
  runtime.Step(kDt);
  EXPECT_EQ(journal.back(), "loaded.LateUpdate");
}
