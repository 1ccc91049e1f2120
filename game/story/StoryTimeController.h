#pragma once
// Runs a scene's story sequences one after another and loads the next scene after the last one. A finished
// sequence hands over in the next frame at the earliest; with behavior Destroy, only once the release of
// unreferenced assets has completed.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeSequence.h"

namespace Tarnwick::StoryTime {

class StoryTimeController : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeController)
  static void Describe(engine::TypeBuilder<StoryTimeController>& t);

  enum class SequenceBehavior : int32_t { DontDestroy = 0, Destroy = 1 };

  class SequenceContainer : public engine::Reflectable {
   public:
    ENGINE_TYPE(SequenceContainer)
    static void Describe(engine::TypeBuilder<SequenceContainer>& t);
    // The sequence; for an instantiated container first the template, then (once its turn came) the copy.
    engine::Ref<StoryTimeSequence> sequence;
    bool instantiate = false;
    SequenceBehavior behavior = SequenceBehavior::DontDestroy;
  };

  // Stored.
  std::string identifier;
  std::string nextSceneAssetBundle;
  std::string nextSceneName;
  std::vector<SequenceContainer> allSequences;
  // Run-time.
  int32_t sequenceIndex = 0;
  bool unloadingAssets = false;

  // Registers with the dispatch and initialises every sequence that lives in the scene.
  void Start() override;
  // Steps the current sequence; moves on to the next container when it is finished.
  void Update() override;
  // Hands a trigger string to the current sequence; ignored once every sequence is done.
  void Trigger(const std::string& aValue);
  // Sets the scene to load at the end; destroys the remaining non-template Destroy containers' objects now,
  // and if there were any, ends the story and loads that scene once the asset release completes.
  void ForceSceneChange(const std::string& aSceneName, const std::string& aAssetBundle);

 private:
  bool nextScenePreloaded_ = false;
  engine::Routine UnloadSequence();
  void HandleSequenceInstantiation();
  void GotoNextScene();
  // Once the last sequence has reached its last wait on the child or the game, hints (once) that the next scene
  // will be loaded.
  void PreloadNextSceneNearTheEnd();
  // Destroys the topmost object of the container's sequence hierarchy and clears the container's sequence.
  void DestroyContainerObjects(SequenceContainer& aContainer);
};

}  // namespace Tarnwick::StoryTime
