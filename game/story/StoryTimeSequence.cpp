/*
 * Plays a story script as a small state machine whose whole position is eventIndex. Initialize
 * must come first: it copies the script's events into allActions and connects each copy to its
 * reference table. SequenceUpdate then runs events from eventIndex until a trigger holds it, and
 * Trigger passes strings to the event waiting there without moving the index. A string sent
 * between two updates therefore takes effect at the next SequenceUpdate.
 */
#include "game/story/StoryTimeSequence.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeBranch.h"
#include "game/story/StoryTimeScriptData.h"
#include "game/story/StoryTimeTrigger.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeSequence, "Tarnwick.StoryTime.StoryTimeSequence", engine::Behaviour)

void StoryTimeSequence::Describe(engine::TypeBuilder<StoryTimeSequence>& t) {
  // Only these fields are stored; the event copies, the index and the run-time table start fresh
  // and are set up by Initialize.
  t.Field("gameObjectName", &StoryTimeSequence::gameObjectName);
  t.Field("activeSceneName", &StoryTimeSequence::activeSceneName);
  t.Field("assetGUID", &StoryTimeSequence::assetGUID);
  t.Field("cachedObjects", &StoryTimeSequence::cachedObjects);
}

// An object "Intro" in scene "Garden" with assetGUID "ab12" gives
// StoryTime/Intro_Garden_ab12_Timeline. An instantiated one gives
// StoryTime/Intro_Prefab_ab12_Timeline whatever scene is active. Renaming the object or the scene
// changes the path, so the script file has to be renamed with it.
std::string StoryTimeSequence::ScriptResourcePath(bool aInstantiated) const {
  const std::string place = aInstantiated ? std::string("Prefab") : engine::SceneManager::GetActiveScene().name;
  return "StoryTime/" + gameObject()->name + "_" + place + "_" + assetGUID + "_Timeline";
}

void StoryTimeSequence::Initialize(bool aInstantiated) {
  if (alreadyInitialized) {
    engine::Log::Warning("StoryTime Warning: Sequence on object " + gameObject()->name +
                         " has already been initialized.");
    return;
  }
  // Must precede the Find calls below, whose results the event copies keep as pointers.
  cachedObjects.Initialize();
  runtimeObjects.clear();
  scriptPath_ = ScriptResourcePath(aInstantiated);
  // Held only while the events are copied; the cache lets it go at the next release of unused assets.
  std::shared_ptr<StoryTimeScriptData> script = engine::Resources::Load<StoryTimeScriptData>(scriptPath_);
  if (script) {
    // Sized up front with null slots, so a skipped broken event keeps its place and branch targets
    // still point at the right entries.
    allActions.emplace(script->scriptEvents.size());
    for (size_t i = 0; i < script->scriptEvents.size(); ++i) {
      const std::unique_ptr<StoryTimeEvent>& stored = script->scriptEvents[i];
      std::unique_ptr<StoryTimeEvent> copy = stored ? engine::CopyRecordAs<StoryTimeEvent>(*stored) : nullptr;
      if (!copy) {
        engine::Log::Error("There is a broken event in the StoryTime script! It is at position " + std::to_string(i));
        continue;
      }
      // The table lives in cachedObjects' map, which is built once and outlives the copies.
      if (StringObjectDictionary* table = cachedObjects.Find(copy->eventGuid)) {
        // Without a table of its own an event keeps both pointers null, and its lookups log a
        // missing entry in either mode.
        copy->AssignRelaventObjects(table, &runtimeObjects);
      }
      (*allActions)[i] = std::move(copy);
    }
    // Searches from the end for the last event with no set duration. For action, open trigger,
    // action, self-ending trigger the result is 1, so ReachedLastOpenWait holds from index 1 on.
    // If nothing matches, the value stays -1 and it holds from the start. The test i-- > 0 stops
    // the unsigned index before it wraps.
    for (size_t i = allActions->size(); i-- > 0;) {
      const StoryTimeEvent* event = (*allActions)[i].get();
      if (event == nullptr || event->eventType == StoryTimeEvent::EventType::Branch ||
          (event->eventType == StoryTimeEvent::EventType::Trigger &&
           !static_cast<const StoryTimeTrigger*>(event)->EndsByItself())) {
        lastOpenWait_ = static_cast<int32_t>(i);
        break;
      }
    }
  } else if (std::error_code error; !std::filesystem::is_regular_file(
                 engine::Assets::ContentRoot() / ("Resources/" + scriptPath_ + ".json"), error)) {
    // A script that is there but unreadable has been reported by its loader already.
    engine::Log::Error("StoryTime error: the script Resources/" + scriptPath_ + ".json of the sequence on object " +
                       gameObject()->name + " is missing, so the sequence counts as finished at once");
  }
  // Set even when no script was loaded, so a later call warns instead of trying again.
  alreadyInitialized = true;
}

bool StoryTimeSequence::SequenceUpdate() {
  if (!allActions) return true;
  if (halted_) return false;
  std::vector<std::unique_ptr<StoryTimeEvent>>& events = *allActions;
  int ran = 0;
  while (eventIndex >= 0 && static_cast<size_t>(eventIndex) < events.size()) {
    StoryTimeEvent* event = events[eventIndex].get();
    // A broken entry holds the sequence here for good (reported at load).
    if (event == nullptr) return false;
    // Counted before the event runs: 10000 events run, and the 10001st stops the sequence with
    // eventIndex still on it.
    if (++ran > kMaxEventsPerUpdate) {
      engine::Log::Error("StoryTime error: script " + scriptPath_ + " ran " + std::to_string(kMaxEventsPerUpdate) +
                         " events in one frame without waiting on a trigger; a loop of actions and branches is "
                         "stopped at position " + std::to_string(eventIndex));
      halted_ = true;
      return false;
    }
    switch (event->eventType) {
      case StoryTimeEvent::EventType::Branch: {
        const StoryTimeBranch::BranchTo target = static_cast<StoryTimeBranch*>(event)->Evaluate();
        // A negative target means no jump. At index 4, a value of 2 goes back to 2 and -1 goes on
        // to 5; a value past the last event ends the loop and finishes the sequence.
        eventIndex = target.value >= 0 ? target.value : eventIndex + 1;
        break;
      }
      case StoryTimeEvent::EventType::Trigger: {
        auto* trigger = static_cast<StoryTimeTrigger*>(event);
        // eventIndex stays on the trigger, so the next update asks the same one again.
        if (!trigger->CheckConditions()) return false;
        // Cleared on leaving, so a branch that leads back here finds the trigger waiting anew.
        trigger->ResetConditions();
        ++eventIndex;
        break;
      }
      case StoryTimeEvent::EventType::Action:
        // The index moves only after DoEnable returns. A string sent to this sequence from inside
        // the action still finds the action current and is dropped.
        static_cast<StoryTimeAction*>(event)->DoEnable(*this);
        ++eventIndex;
        break;
    }
  }
  return true;
}

void StoryTimeSequence::Trigger(const std::string& aValue) {
  // After the last event eventIndex equals the size, so strings for a finished sequence are
  // dropped here.
  if (!allActions || eventIndex < 0 || static_cast<size_t>(eventIndex) >= allActions->size()) return;
  StoryTimeEvent* event = (*allActions)[eventIndex].get();
  if (event != nullptr && event->eventType == StoryTimeEvent::EventType::Trigger) {
    static_cast<StoryTimeTrigger*>(event)->ActivateTrigger(aValue);
  }
}

}  // namespace Tarnwick::StoryTime
