/*
 * Steps a scene's sequences in order and then loads the next scene. Start drops empty containers
 * and prepares the rest; Update advances sequenceIndex whenever the current sequence finishes.
 * HandleSequenceInstantiation then makes a copy from a template, leaves a scene-resident sequence
 * as it is, or loads the next scene once the index is past the end. After a Destroy container this
 * step waits for UnloadSequence, and unloadingAssets keeps Update idle meanwhile.
 */
#include "game/story/StoryTimeController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "game/story/StoryTimeDispatch.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeController, "Tarnwick.StoryTime.StoryTimeController", engine::Behaviour)
ENGINE_DEFINE_TYPE(StoryTimeController::SequenceContainer, "Tarnwick.StoryTime.SequenceContainer", void)

void StoryTimeController::Describe(engine::TypeBuilder<StoryTimeController>& t) {
  t.Field("identifier", &StoryTimeController::identifier);
  t.Field("nextSceneAssetBundle", &StoryTimeController::nextSceneAssetBundle);
  t.Field("nextSceneName", &StoryTimeController::nextSceneName);
  t.Field("allSequences", &StoryTimeController::allSequences);
  t.Operation("Trigger", &StoryTimeController::Trigger);
}

void StoryTimeController::SequenceContainer::Describe(engine::TypeBuilder<SequenceContainer>& t) {
  t.Field("sequence", &SequenceContainer::sequence);
  t.Field("instantiate", &SequenceContainer::instantiate);
  t.Field("behavior", &SequenceContainer::behavior);
}

void StoryTimeController::Start() {
  sequenceIndex = 0;
  StoryTimeDispatch::GetInstance().RegisterController(this);
  std::vector<SequenceContainer> kept;
  kept.reserve(allSequences.size());
  for (SequenceContainer& container : allSequences) {
    // Containers without a sequence are left out, so that sequenceIndex and the test for the last
    // sequence count real ones only.
    if (!container.sequence) continue;
    if (!container.instantiate) container.sequence->Initialize(false);
    kept.push_back(std::move(container));
  }
  allSequences = std::move(kept);
  if (allSequences.empty()) {
    GotoNextScene();
    return;
  }
  // A template in first place is copied here because Update makes copies only when moving on from
  // a finished sequence.
  if (allSequences.front().instantiate) HandleSequenceInstantiation();
}

// Update calls this in each frame that leaves the current sequence unfinished, so the flag is what
// limits it to one hint. With three containers it can act at index 2 only.
void StoryTimeController::PreloadNextSceneNearTheEnd() {
  // From the last sequence's last wait on the child or the game on (the arrow offered, a game's end), the next
  // scene's pictures and sounds decode on the side, so that its load does not hold up a frame. Starting no
  // earlier keeps two scenes' pictures in memory for as short as can be: a scene told in one sequence would
  // otherwise hold the next one's all along.
  if (nextScenePreloaded_ || nextSceneName.empty() || sequenceIndex < 0 ||
      static_cast<size_t>(sequenceIndex) + 1 != allSequences.size()) {
    return;
  }
  const StoryTimeSequence* last = allSequences[sequenceIndex].sequence.Get();
  if (last != nullptr && !last->ReachedLastOpenWait()) return;
  nextScenePreloaded_ = true;
  engine::SceneManager::PreloadScene(nextSceneName);
}

void StoryTimeController::Update() {
  if (sequenceIndex < 0 || static_cast<size_t>(sequenceIndex) >= allSequences.size() || unloadingAssets) return;
  // A sequence destroyed by someone else counts as finished rather than stalling the story.
  StoryTimeSequence* current = allSequences[sequenceIndex].sequence.Get();
  if (current != nullptr && !current->SequenceUpdate()) {
    PreloadNextSceneNearTheEnd();
    return;
  }
  SequenceContainer& finished = allSequences[sequenceIndex];
  ++sequenceIndex;
  if (finished.behavior == SequenceBehavior::Destroy) {
    DestroyContainerObjects(finished);
    // Set before the coroutine starts, because UnloadSequence clears it as its last step.
    unloadingAssets = true;
    StartCoroutine(UnloadSequence());
  }
  // With a release under way, UnloadSequence takes this step instead. After the last of two
  // containers the index is 2, so the call loads the next scene.
  if (!unloadingAssets) HandleSequenceInstantiation();
}

void StoryTimeController::Trigger(const std::string& aValue) {
  if (sequenceIndex < 0 || static_cast<size_t>(sequenceIndex) >= allSequences.size()) return;
  if (StoryTimeSequence* current = allSequences[sequenceIndex].sequence.Get()) current->Trigger(aValue);
}

void StoryTimeController::ForceSceneChange(const std::string& aSceneName, const std::string& aAssetBundle) {
  // Stored first because GotoNextScene reads the name whichever way the story ends. If the loop
  // destroys nothing and no release is running, the sequences play on and the new scene follows
  // the last one.
  nextSceneName = aSceneName;
  nextSceneAssetBundle = aAssetBundle;
  for (size_t i = std::max(sequenceIndex, 0); i < allSequences.size(); ++i) {
    SequenceContainer& container = allSequences[i];
    if (container.behavior != SequenceBehavior::Destroy || container.instantiate) continue;
    DestroyContainerObjects(container);
    unloadingAssets = true;
  }
  if (unloadingAssets) {
    // Moving the index past the end makes Update and Trigger do nothing, and makes the coroutine
    // load the scene rather than prepare a sequence.
    sequenceIndex = static_cast<int32_t>(allSequences.size());
    StartCoroutine(UnloadSequence());
  }
}

engine::Routine StoryTimeController::UnloadSequence() {
  engine::AsyncOperationPtr release = engine::Resources::UnloadUnusedAssets();
  co_await engine::WaitForAsync(release);
  // The next sequence is prepared while Update is still held back, so Update cannot step a
  // template before its copy has replaced it.
  HandleSequenceInstantiation();
  unloadingAssets = false;
}

void StoryTimeController::HandleSequenceInstantiation() {
  if (sequenceIndex < 0 || static_cast<size_t>(sequenceIndex) >= allSequences.size()) {
    GotoNextScene();
    return;
  }
  SequenceContainer& container = allSequences[sequenceIndex];
  // A sequence living in the scene was already initialised in Start.
  if (!container.instantiate) return;
  StoryTimeSequence* sequenceTemplate = container.sequence.Get();
  if (sequenceTemplate == nullptr) return;
  // The whole hierarchy is copied from its topmost object, and the StoryTimeSequence is looked for
  // on that object alone, so a template must carry it there.
  engine::GameObject* copy = engine::Instantiate(engine::HierarchyRoot(sequenceTemplate->gameObject()));
  StoryTimeSequence* made = copy ? copy->GetComponent<StoryTimeSequence>() : nullptr;
  if (made == nullptr) {
    engine::Log::Error("StoryTime error: the copy of template '" + sequenceTemplate->gameObject()->name +
                       "' has no StoryTimeSequence on its top object");
  }
  // Assigned even when null: Update then counts the container as finished and moves on, where
  // keeping the template would have it stepped in place of a copy.
  container.sequence = made;
  if (made != nullptr) made->Initialize(true);
}

void StoryTimeController::GotoNextScene() {
  // Without a scene name the story simply ends and the current scene stays.
  if (!nextSceneName.empty()) engine::SceneManager::LoadScene(nextSceneName);
}

void StoryTimeController::DestroyContainerObjects(SequenceContainer& aContainer) {
  if (StoryTimeSequence* sequence = aContainer.sequence.Get())
    engine::Destroy(engine::HierarchyRoot(sequence->gameObject()));
  aContainer.sequence.Reset();
}

}  // namespace Tarnwick::StoryTime
