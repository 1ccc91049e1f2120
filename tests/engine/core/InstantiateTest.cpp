/*
 * Checks copying an object tree and calling operations by name. The first test builds a parent and
 * child whose components refer to each other and to an object outside the tree, copies the parent
 * and looks at where the copy's references lead. The second stores calls as target, method name
 * and argument, and runs them together.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/data/CoreTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PersistentCalls.h"

using namespace engine;
using engine::testing::Recorder;

TEST(InstantiateTest, RemapsInsideReferencesKeepsOutsideOnesAndStartsRuntimeFieldsFresh) {
  RegisterCoreTypes();
  (void)Recorder::StaticType();
  Runtime runtime;
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  auto* rootRecorder = root->AddComponent<Recorder>();
  auto* childRecorder = child->AddComponent<Recorder>();
  rootRecorder->label = "root";
  rootRecorder->speed = 4.0f;
  rootRecorder->target = child;
  rootRecorder->buddy = childRecorder;
  // The copy must read 7 here and not 99, since this field is not carried over.
  rootRecorder->runtimeCounter = 99;
  childRecorder->target = outside;
  // Made inactive before copying, so that the copied child stays asleep and adds nothing to the
  // journal.
  child->SetActive(false);
  root->transform()->localPosition = {3, 4, 0};

  // Drops the entries the originals made when their components were added.
  Recorder::Journal().clear();
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Root(Clone)");
  auto* copyRecorder = copy->GetComponent<Recorder>();
  GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(copyRecorder->label, "root");
  EXPECT_FLOAT_EQ(copyRecorder->speed, 4.0f);
  EXPECT_EQ(copyRecorder->runtimeCounter, 7);
  EXPECT_EQ(copyRecorder->target.Get(), copyChild);
  // A reference to a component inside the tree leads to the matching component of the copy, just
  // as object references do.
  EXPECT_EQ(copyRecorder->buddy.Get(), copyChild->GetComponent<Recorder>());
  EXPECT_EQ(copyChild->GetComponent<Recorder>()->target.Get(), outside);
  EXPECT_FALSE(copyChild->activeSelf());
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 3.0f);
  // Only the active copy woke, with its copied fields already in place.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}

TEST(InstantiateTest, PersistentCallsReachOperationsByName) {
  RegisterCoreTypes();
  (void)Recorder::StaticType();
  Runtime runtime;
  GameObject* object = GameObject::Create("Target");
  auto* recorder = object->AddComponent<Recorder>();
  PersistentCalls calls;
  PersistentCall poke;
  poke.target.ref = recorder;
  poke.method = "Poke";
  poke.arg = std::string("hi");
  PersistentCall hide;
  hide.target.ref = object;
  hide.method = "SetActive";
  hide.arg = false;
  // The argument has to suit the operation: text for Poke, a bool for SetActive.
  calls.calls = {poke, hide};
  calls.Invoke();
  EXPECT_EQ(recorder->poked, "hi");
  EXPECT_FALSE(object->activeSelf());
}
