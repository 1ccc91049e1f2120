#pragma once
// One story timeline in a scene: the copies of its script's events and the index of the current one. Its
// controller initialises it, steps it once per frame and forwards trigger strings to it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

class StoryTimeSequence : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeSequence)
  static void Describe(engine::TypeBuilder<StoryTimeSequence>& t);

  // Most events a single SequenceUpdate runs; more means a loop of actions and branches with no trigger in it.
  static constexpr int kMaxEventsPerUpdate = 10000;

  // Stored: the authoring tool's records (not read at run time), the script's GUID and the reference tables.
  std::string gameObjectName;
  std::string activeSceneName;
  std::string assetGUID;
  ObjectReferenceDictionary cachedObjects;

  // Run-time. allActions stays absent (not loaded) when no script was found; a broken entry is null.
  std::optional<std::vector<std::unique_ptr<StoryTimeEvent>>> allActions;
  int32_t eventIndex = 0;
  bool alreadyInitialized = false;
  bool applicationIsQuitting = false;
  RuntimeObjectTable runtimeObjects;

  // "StoryTime/<object>_<scene or Prefab>_<assetGUID>_Timeline" for the object's current name.
  std::string ScriptResourcePath(bool aInstantiated) const;
  // Loads the script and copies its events; aInstantiated for a sequence made from a template. Runs once;
  // a second call only warns.
  void Initialize(bool aInstantiated);
  // Runs events from eventIndex: actions and branches at once, up to the first trigger whose conditions fail.
  // True when the sequence is finished (or has no script). Stays on a broken entry, and stops for good with an
  // error after kMaxEventsPerUpdate events in one call.
  bool SequenceUpdate();
  // Hands a trigger string to the current event if it is a trigger; dropped otherwise.
  void Trigger(const std::string& aValue);
  // True once the sequence has reached its last wait on the child or the game (a trigger that does not end by
  // itself, a branch that may lead back, a broken entry), or has none: what follows takes a set time.
  bool ReachedLastOpenWait() const { return eventIndex >= lastOpenWait_; }

  void OnApplicationQuit() override { applicationIsQuitting = true; }

 private:
  std::string scriptPath_;  // for messages
  bool halted_ = false;     // stopped by the loop guard
  int32_t lastOpenWait_ = -1;  // see ReachedLastOpenWait
};

}  // namespace Tarnwick::StoryTime
