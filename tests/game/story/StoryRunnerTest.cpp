// Sequences and controllers run from real scene and script files, frame by frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/story/StoryTimeActor.h"
#include "game/story/StoryTimeController.h"
#include "game/story/StoryTimeSequence.h"
#include "StoryTestSupport.h"

namespace {

using Tarnwick::StoryTime::StoryTimeActor;
using Tarnwick::StoryTime::StoryTimeController;
using Tarnwick::StoryTime::StoryTimeSequence;
using storytest::FrameLine;

// Runs whole story scenes from fixture files and checks which line is logged in which frame. A
// test loads a scene, steps a fixed number of frames, sends strings between steps and compares the
// log with the state of the controller and its sequences. A string sent between two steps is acted
// on in the later one, so the place of a send among the steps is part of each test. A second
// fixture adds a record of the scenes the controller asks to have loaded ahead. Lookups by object
// name give null for an object that is gone.
StoryTimeController* ControllerOn(const std::string& aObject) {
  engine::GameObject* object = engine::GameObject::Find(aObject);
  return object ? object->GetComponent<StoryTimeController>() : nullptr;
}

// A runtime on the story fixtures and a capture of what the story logs from then on.
class StoryRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    storytest::Install(runtime);
    // Drops whatever installing the content logged, so comparisons of the full log start at the
    // scene load.
    capture.Clear();
  }
  engine::Runtime runtime;
  engine::LogCapture capture;
};

// Actions-only script in one frame; hand-over next frame; a satisfied WaitForSeconds(0) passes at once; a
// Jump of -1 goes on and one to the script length finishes; Destroy waits for the asset release; after the
// last sequence the next scene loads; a controller without containers loads its next scene at start.
TEST_F(StoryRunner, FlowSceneLogsAtTheFramesTheRulesImply) {
  // No frame has run yet, so this load is logged as frame 0.
  ASSERT_TRUE(runtime.LoadSceneNow("Flow"));
  engine::GameObject* actorObject = engine::GameObject::Create("Button");
  StoryTimeActor* actor = actorObject->AddComponent<StoryTimeActor>();

  // Frame 1 runs the intro and frame 2 starts the wait. "go" is sent after frame 2, so the trigger
  // passes in frame 3 and the chapter follows in frame 4.
  storytest::StepFrames(runtime, 2);
  actor->TriggerString("go");
  storytest::StepFrames(runtime, 2);
  EXPECT_EQ(engine::GameObject::Find("ChapterC"), nullptr) << "a Destroy sequence's top object goes with it";
  storytest::StepFrames(runtime, 6);

  // The whole list is compared, so an extra line fails as surely as a late one. The gap from frame
  // 4 to frame 7 is the asset release that the Destroy sequence starts; the outro waits for it.
  const std::vector<FrameLine> expected = {
      {0, "Loaded scene 'Flow'"}, {1, "intro one"},  {1, "intro two"},           {2, "wait started"},
      {3, "wait got go"},         {4, "chapter"},    {7, "outro"},                {7, "Loaded scene 'End'"},
      {8, "Loaded scene 'Final'"}, {9, "final reached"}, {10, "final next frame"}};
  EXPECT_EQ(storytest::InfoLines(capture), expected);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Final");
}

TEST_F(StoryRunner, StringsArrivingBeforeTheTriggerIsCurrentAreLost) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flow"));
  StoryTimeActor* actor = engine::GameObject::Create("Button")->AddComponent<StoryTimeActor>();
  storytest::StepFrames(runtime, 1);
  // A string is not queued: with no trigger waiting for it, it is dropped. Three frames later the
  // controller still stands at index 1, the Wait sequence.
  actor->TriggerString("go");  // the Wait sequence is not current yet
  storytest::StepFrames(runtime, 3);
  EXPECT_FALSE(capture.Has("wait got go"));
  EXPECT_EQ(ControllerOn("Director")->sequenceIndex, 1);
}

TEST_F(StoryRunner, ForceSceneChangeWithOnlyDontDestroyContainersOnlyChangesTheNextScene) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flow"));
  StoryTimeController* controller = ControllerOn("Director");
  // With this container on DontDestroy no container asks for destruction, so ForceSceneChange has
  // nothing to release. It then only replaces the next scene and bundle, and the story runs on.
  controller->allSequences[3].behavior = StoryTimeController::SequenceBehavior::DontDestroy;
  storytest::StepFrames(runtime, 2);
  controller->ForceSceneChange("Final", "bundle");
  EXPECT_EQ(controller->nextSceneName, "Final");
  EXPECT_EQ(controller->nextSceneAssetBundle, "bundle");
  EXPECT_FALSE(controller->unloadingAssets);
  // Calls the controller directly instead of going through an actor and the dispatch.
  controller->Trigger("go");
  storytest::StepFrames(runtime, 2);
  EXPECT_NE(engine::GameObject::Find("ChapterC"), nullptr);
  // This makes six frames in all. The outro comes sooner than frame 7 of the normal flow because
  // no asset release holds it up.
  storytest::StepFrames(runtime, 2);
  EXPECT_TRUE(capture.Has("outro")) << "the remaining sequences go on";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Final");
}

TEST_F(StoryRunner, ForceSceneChangeWithADestroyContainerEndsTheStoryAfterTheRelease) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flow"));
  StoryTimeController* controller = ControllerOn("Director");
  storytest::StepFrames(runtime, 1);
  controller->ForceSceneChange("Final", "");
  EXPECT_TRUE(controller->unloadingAssets);
  // An index equal to the list's size is past the last sequence, so none is current any more and
  // the remaining ones never start.
  EXPECT_EQ(controller->sequenceIndex, static_cast<int>(controller->allSequences.size()));
  // Gives the release time to finish, since the scene changes only after it.
  storytest::StepFrames(runtime, 4);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Final");
  EXPECT_FALSE(capture.Has("wait started"));
}

TEST_F(StoryRunner, BrokenEntryIsReportedAndHoldsItsSequence) {
  ASSERT_TRUE(runtime.LoadSceneNow("Faults"));
  // Three frames but one error for each position: a sequence held at a broken entry doesn't report
  // it again every frame.
  storytest::StepFrames(runtime, 3);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "There is a broken event in the StoryTime script! It is at position 1"), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "There is a broken event in the StoryTime script! It is at position 2"), 1u);
  EXPECT_TRUE(capture.Has("before broken"));
  EXPECT_FALSE(capture.Has("after broken"));
  StoryTimeSequence* sequence = engine::GameObject::Find("Broken")->GetComponent<StoryTimeSequence>();
  // Still on the broken entry, so the action after it is never reached and the controller can't
  // move on.
  EXPECT_EQ(sequence->eventIndex, 1);
  EXPECT_EQ(ControllerOn("Broken")->sequenceIndex, 0);
}

TEST_F(StoryRunner, LoopOfBranchesIsStoppedOnceWithItsScriptAndPosition) {
  ASSERT_TRUE(runtime.LoadSceneNow("Faults"));
  storytest::StepFrames(runtime, 3);
  const auto errors = capture.Find(engine::LogLevel::Error, "StoryTime/Loop_Faults_x_Timeline");
  // Branches that only lead to each other would never end within a frame. The sequence is stopped
  // with one error, not one per frame, and does not count as finished.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("position 0"), std::string::npos) << errors[0].message;
  EXPECT_EQ(ControllerOn("Loop")->sequenceIndex, 0);
}

TEST_F(StoryRunner, FiredWaitForTriggerPassesAtOnceWhenRevisited) {
  ASSERT_TRUE(runtime.LoadSceneNow("Faults"));
  StoryTimeController* controller = ControllerOn("Revisit");
  storytest::StepFrames(runtime, 1);
  controller->Trigger("anything");
  storytest::StepFrames(runtime, 1);
  controller->Trigger("again");
  storytest::StepFrames(runtime, 1);
  // The first string is sent after frame 1 and the second after frame 2, hence lines in frames 2
  // and 3. Other info lines are filtered out because the scene holds more than this controller.
  const std::vector<FrameLine> expected = {{2, "revisit passed"}, {3, "revisit passed"}};
  std::vector<FrameLine> revisits;
  for (const FrameLine& line : storytest::InfoLines(capture)) {
    if (line.second == "revisit passed") revisits.push_back(line);
  }
  EXPECT_EQ(revisits, expected);
}

// The next scene is hinted (decoded ahead) once, when the last sequence reaches its last wait on the child or
// the game; with none left, from the last sequence's first frame.
class StoryHints : public StoryRunner {
 protected:
  void SetUp() override {
    // The base has to install the content first, because the loader taken below is the one it
    // sets.
    StoryRunner::SetUp();
    engine::SceneLoader loader = runtime.sceneLoader();
    // Only the hint is replaced, by one that notes the name. Scenes themselves still load through
    // the rest of the copied loader.
    loader.preload = [this](const std::string& aName) { hints.push_back(aName); };
    runtime.SetSceneLoader(std::move(loader));
  }
  std::vector<std::string> hints;
};

TEST_F(StoryHints, NextSceneIsHintedAtTheLastSequencesLastWaitOnTheChild) {
  ASSERT_TRUE(runtime.LoadSceneNow("Ahead"));
  StoryTimeController* controller = ControllerOn("Director");
  storytest::StepFrames(runtime, 5);
  EXPECT_TRUE(hints.empty()) << "the first sequence is not the last";
  controller->Trigger("open");
  storytest::StepFrames(runtime, 2);
  EXPECT_TRUE(hints.empty()) << "the last sequence's first wait ends by itself, the tap is still to come";
  storytest::StepFrames(runtime, 3);
  EXPECT_EQ(hints, std::vector<std::string>{"End"}) << "waiting for the tap";
  // The controller stays on the same wait for 30 more frames; a hint sent on every frame would
  // show here.
  storytest::StepFrames(runtime, 30);
  EXPECT_EQ(hints.size(), 1u) << "hinted once";
  controller->Trigger("tap");
  storytest::StepFrames(runtime, 6);
  EXPECT_TRUE(capture.Has("told"));
  // End passing on to Final adds no hint: the count is still that of the first scene.
  EXPECT_EQ(hints.size(), 1u);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Final") << "End went on to Final";
}

TEST_F(StoryHints, ALastSequenceWithoutWaitsOnTheChildHintsAtItsStartAndABranchCounts) {
  struct Case {
    const char* scene;
    int framesWithoutHint;  // then the hint in the next frame
  };
  // AheadTimed has no wait on the child, so the hint comes in its first frame. In AheadLoop five
  // frames pass without one and the sixth brings it.
  for (const Case& c : {Case{"AheadTimed", 0}, Case{"AheadLoop", 5}}) {
    SCOPED_TRACE(c.scene);
    // Both cases run in one runtime, so the first case's hint must not count for the second.
    hints.clear();
    ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
    storytest::StepFrames(runtime, c.framesWithoutHint);
    EXPECT_TRUE(hints.empty());
    storytest::StepFrames(runtime, 1);
    EXPECT_EQ(hints, std::vector<std::string>{"End"});
  }
}

TEST_F(StoryRunner, SecondInitializeOnlyWarns) {
  ASSERT_TRUE(runtime.LoadSceneNow("Flow"));
  storytest::StepFrames(runtime, 1);
  // The sequence was already initialized by this point. Clearing the log makes sure the warning
  // comes from the second call.
  capture.Clear();
  StoryTimeSequence* sequence = engine::GameObject::Find("Wait")->GetComponent<StoryTimeSequence>();
  sequence->Initialize(false);
  EXPECT_TRUE(capture.Has("StoryTime Warning: Sequence on object Wait has already been initialized."));
  // The count stays at seven, so the second call neither reads the script again nor appends its
  // events.
  EXPECT_EQ(sequence->allActions->size(), 7u);
}

TEST_F(StoryRunner, MissingScriptCountsAsFinished) {
  // The object's name matters: the script's file name is built from it, the active scene's name
  // and assetGUID.
  engine::GameObject* object = engine::GameObject::Create("Nameless");
  StoryTimeSequence* sequence = object->AddComponent<StoryTimeSequence>();
  sequence->assetGUID = "nothing";
  capture.Clear();
  sequence->Initialize(false);
  EXPECT_FALSE(sequence->allActions.has_value());
  // One error, naming the file the sequence looked for.
  ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Has("Resources/StoryTime/Nameless_" + engine::SceneManager::GetActiveScene().name +
                          "_nothing_Timeline.json"));
  // Returning true lets a controller go on to the next sequence instead of waiting forever.
  // Trigger must cope with the absent list as well.
  EXPECT_TRUE(sequence->SequenceUpdate());
  sequence->Trigger("ignored");
}

}  // namespace
