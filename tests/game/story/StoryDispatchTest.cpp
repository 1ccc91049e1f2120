// Trigger strings through actors and the process-wide dispatch: broadcast, by identifier, replaced
// identifiers, controllers that are gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/story/StoryTimeActor.h"
#include "game/story/StoryTimeDispatch.h"
#include "StoryTestSupport.h"

namespace {

using Tarnwick::StoryTime::StoryTimeActor;
using Tarnwick::StoryTime::StoryTimeDispatch;

// Sends trigger strings to three controllers of a test scene, through an actor or the dispatch
// itself, and reads from the log which of them reacted. SetUp loads the scene and runs one frame,
// because a controller hears a string only once it has started and is waiting. A send merely marks
// the waiting trigger; the reaction is logged in the following frame, so each test sends first and
// then collects that frame's lines. The dispatch is shared by the whole process and keeps one
// controller per identifier.
class StoryDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    storytest::Install(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("Dispatch"));
    actor = engine::GameObject::Create("Sender")->AddComponent<StoryTimeActor>();
    runtime.Step(storytest::kDt);  // controllers start and wait on "ping"
  }
  std::vector<std::string> PingsAfterOneFrame() {
    // The capture opens after the sends and covers a single step, so it holds only what the
    // controllers did in that frame. Frame numbers are dropped from the lines.
    engine::LogCapture capture;
    runtime.Step(storytest::kDt);
    std::vector<std::string> got;
    for (const auto& line : storytest::InfoLines(capture)) got.push_back(line.second);
    return got;
  }
  engine::Runtime runtime;
  StoryTimeActor* actor = nullptr;
};

TEST_F(StoryDispatch, BroadcastReachesEveryRegisteredController) {
  actor->TriggerString("ping");
  // PingA registered "one" first; PingC, started after it, took the identifier over.
  EXPECT_THAT(PingsAfterOneFrame(), ::testing::UnorderedElementsAre("C got ping", "B got ping"));
}

TEST_F(StoryDispatch, IdentifierSendReachesTheControllerThatStartedLast) {
  actor->TriggerStringID("ping", "one");
  EXPECT_EQ(PingsAfterOneFrame(), std::vector<std::string>{"C got ping"});
}

TEST_F(StoryDispatch, SendsThatMeetNoWaitingTriggerChangeNothing) {
  // Four ways to miss: an unknown identifier, a broadcast without text, an identifier without
  // text, and a text that no trigger waits for.
  actor->TriggerStringID("ping", "nobody");
  actor->Trigger();
  actor->TriggerID("two");
  actor->TriggerString("pong");
  EXPECT_TRUE(PingsAfterOneFrame().empty());
}

TEST_F(StoryDispatch, DestroyedControllerIsSkippedAndKeepsItsEntry) {
  engine::Destroy(engine::GameObject::Find("PingC"));
  // The step completes the destruction before anything is sent.
  runtime.Step(storytest::kDt);
  EXPECT_EQ(StoryTimeDispatch::GetInstance().allControllers.count("one"), 1u);
  // The entry for "one" still exists but its controller is gone, so the dispatch has to check
  // before calling. PingA does not get the identifier back either: only B answers the broadcast.
  StoryTimeDispatch::GetInstance().Trigger("ping", "one");
  actor->TriggerString("ping");
  EXPECT_EQ(PingsAfterOneFrame(), std::vector<std::string>{"B got ping"});
}

TEST_F(StoryDispatch, ActorOperationsAreCallableByName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("Tarnwick.StoryTime.StoryTimeActor");
  ASSERT_NE(type, nullptr);
  // Invoke finds the operation by its name and reports whether it could call it; the text travels
  // wrapped in an Argument.
  EXPECT_TRUE(type->Invoke(*actor, "TriggerString", engine::Argument(std::string("ping"))));
  engine::LogCapture capture;
  EXPECT_TRUE(type->Invoke(*actor, "DebugLog", engine::Argument(std::string("from an event"))));
  // DebugLog writes during the call itself, so no frame is needed here, unlike for the ping sent
  // above.
  EXPECT_TRUE(capture.Has("from an event"));
  EXPECT_THAT(PingsAfterOneFrame(), ::testing::UnorderedElementsAre("C got ping", "B got ping"));
}

TEST_F(StoryDispatch, PlaySoundForwardsOnlySoundClips) {
  struct Played {
    std::string channel;
    bool loop;
    float volume;
  };
  std::vector<Played> played;
  // The hook is static and captures a local by reference, so it must be cleared before this test
  // returns.
  StoryTimeActor::playSoundHook = [&](engine::Asset&, const std::string& aChannel, bool aLoop, float aVolume, bool) {
    played.push_back({aChannel, aLoop, aVolume});
  };
  StoryTimeActor::AnimationEventData notAClip;
  // An actor is an object but not a sound clip, and the second event carries no object at all.
  // Neither may reach the hook.
  notAClip.objectReferenceParameter = actor;
  actor->PlaySound(notAClip);
  actor->PlaySound(StoryTimeActor::AnimationEventData{});
  StoryTimeActor::playSoundHook = nullptr;
  EXPECT_TRUE(played.empty());
}

}  // namespace
