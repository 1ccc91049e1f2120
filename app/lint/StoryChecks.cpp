#include "app/lint/StoryChecks.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "game/sound/CaptionFile.h"
#include "game/story/StoryTimeBranch.h"

namespace gearlings::lint {
namespace {

using Tarnwick::StoryTime::StoryTimeBranch;
using Tarnwick::StoryTime::StoryTimeEvent;
using Tarnwick::StoryTime::StoryTimeScriptData;
using Tarnwick::StoryTime::StoryTimeSequence;

// Scripts longer than this are not searched for loops (the search is quadratic); real ones have a few hundred.
constexpr size_t kMaxEventsForLoopSearch = 4096;

std::set<std::string> FieldNames(const engine::TypeInfo& aType) {
  std::set<std::string> names;
  for (const engine::FieldInfo* field : aType.AllFields()) names.insert(field->name);
  return names;
}

bool HasExactKeys(const engine::Json& aObject, const std::set<std::string>& aKeys) {
  if (!aObject.is_object() || aObject.size() != aKeys.size()) return false;
  return std::all_of(aKeys.begin(), aKeys.end(), [&](const std::string& aKey) { return aObject.contains(aKey); });
}

// A by-name reference (StoryTimeObject wrapper) as the event's stored fields write it.
bool IsReference(const engine::Json& aValue) {
  static const std::set<std::string> keys = FieldNames(StoryTimeEvent::StoryTimeObjectParent::StaticType());
  return HasExactKeys(aValue, keys);
}

bool IsBranchTarget(const engine::Json& aValue) {
  static const std::set<std::string> keys = FieldNames(StoryTimeBranch::BranchTo::StaticType());
  return HasExactKeys(aValue, keys);
}

// Calls aVisit for every object inside aValue (aValue included) with its place, "sound" or "targets[2]".
void ForEachObject(const engine::Json& aValue, const std::string& aPlace,
                   const std::function<void(const engine::Json&, const std::string&)>& aVisit) {
  if (aValue.is_object()) {
    aVisit(aValue, aPlace);
    for (const auto& [key, item] : aValue.items()) ForEachObject(item, aPlace + "." + key, aVisit);
  } else if (aValue.is_array()) {
    for (size_t i = 0; i < aValue.size(); ++i) ForEachObject(aValue[i], aPlace + "[" + std::to_string(i) + "]", aVisit);
  }
}

engine::Json SavedFields(const engine::Reflectable& aValue) {
  engine::SaveContext context;
  const engine::TypeInfo* type = aValue.GetType();
  return type ? engine::SaveFields(aValue, *type, context) : engine::Json::object();
}

std::string StringAt(const engine::Json& aObject, const char* aKey) {
  auto it = aObject.find(aKey);
  return it != aObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Saved fields write a registered enumeration by its name.
bool IsDictionaryReference(const engine::Json& aReference) {
  return StringAt(aReference, "referenceType") == "Dictionary";
}

bool IsSceneNameField(const std::string& aName) {
  std::string lower(aName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char aChar) { return std::tolower(aChar); });
  // The sequence's activeSceneName is the authoring tool's record and is never loaded.
  return lower.find("scenename") != std::string::npos && aName != "activeSceneName";
}

// The branch targets an event can choose, as stored ("value" of each BranchTo it holds).
std::vector<int64_t> BranchTargets(const engine::Json& aSaved) {
  std::vector<int64_t> targets;
  ForEachObject(aSaved, "", [&](const engine::Json& aObject, const std::string&) {
    if (IsBranchTarget(aObject) && aObject["value"].is_number_integer())
      targets.push_back(aObject["value"].get<int64_t>());
  });
  return targets;
}

std::string IndexList(const std::vector<size_t>& aIndices) {
  std::string text;
  for (size_t index : aIndices) text += (text.empty() ? "" : ", ") + std::to_string(index);
  return text;
}

}  // namespace

std::string EventPlace(size_t aIndex, const StoryTimeEvent* aEvent) {
  std::string place = "scriptEvents[" + std::to_string(aIndex) + "]";
  const engine::TypeInfo* type = aEvent ? aEvent->GetType() : nullptr;
  return type ? place + " (" + type->name + ")" : place;
}

void StoryChecks::CheckScript(const std::string& aFile, const StoryTimeScriptData& aScript) {
  const auto& events = aScript.scriptEvents;
  std::unordered_set<std::string> guids;
  for (size_t i = 0; i < events.size(); ++i) {
    const StoryTimeEvent* event = events[i].get();
    const std::string place = EventPlace(i, event);
    if (event == nullptr) {
      report_.Error(aFile, place,
                    "broken (null) event: the sequence stops here for good and the controller never moves on");
      continue;
    }
    if (!event->eventGuid.empty() && !guids.insert(event->eventGuid).second) {
      report_.Error(aFile, place,
                    "eventGuid '" + event->eventGuid +
                        "' is used by an earlier event too; both would share one "
                        "reference table");
    }
    CheckSceneNames(aFile, place, *event);
    if (event->eventType != StoryTimeEvent::EventType::Branch) continue;
    for (int64_t target : BranchTargets(SavedFields(*event))) {
      if (target > static_cast<int64_t>(events.size())) {
        report_.Error(aFile, place,
                      "branch target " + std::to_string(target) + " is beyond the script, which has " +
                          std::to_string(events.size()) + " events (a target equal to the count ends the sequence)");
      }
    }
  }
  CheckLoops(aFile, aScript);
}

// Actions and branches run within one frame; only a trigger (or a broken entry) makes the sequence wait. A loop
// made of actions and branches alone therefore never lets the frame end, unless a branch chooses to leave it.
void StoryChecks::CheckLoops(const std::string& aFile, const StoryTimeScriptData& aScript) {
  const auto& events = aScript.scriptEvents;
  const size_t count = events.size();
  if (count > kMaxEventsForLoopSearch) {
    report_.Warning(aFile, "",
                    "the script has more than " + std::to_string(kMaxEventsForLoopSearch) +
                        " events; it is not searched for loops without a trigger");
    return;
  }
  auto runsAtOnce = [&](size_t aIndex) {
    return events[aIndex] != nullptr && events[aIndex]->eventType != StoryTimeEvent::EventType::Trigger;
  };
  // Successors of the events that run at once; an index of count or more is the end of the script.
  std::vector<std::vector<size_t>> next(count);
  for (size_t i = 0; i < count; ++i) {
    if (!runsAtOnce(i)) continue;
    const StoryTimeEvent& event = *events[i];
    if (event.eventType == StoryTimeEvent::EventType::Action) {
      next[i].push_back(i + 1);
      continue;
    }
    // A Jump always takes its target; every other branch may also go on with the next event.
    bool onward = !event.GetType()->IsA("Jump");
    for (int64_t target : BranchTargets(SavedFields(event))) {
      if (target < 0) {
        onward = true;
      } else {
        next[i].push_back(static_cast<size_t>(std::min<int64_t>(target, static_cast<int64_t>(count))));
      }
    }
    if (onward) next[i].push_back(i + 1);
  }
  // reach[i][j]: j can be reached from i through events that run at once, by one step or more.
  std::vector<std::vector<char>> reach(count, std::vector<char>(count, 0));
  for (size_t start = 0; start < count; ++start) {
    if (!runsAtOnce(start)) continue;
    std::vector<size_t> pending(next[start].begin(), next[start].end());
    while (!pending.empty()) {
      const size_t at = pending.back();
      pending.pop_back();
      if (at >= count || reach[start][at] || !runsAtOnce(at)) continue;
      reach[start][at] = 1;
      pending.insert(pending.end(), next[at].begin(), next[at].end());
    }
  }
  std::vector<char> reported(count, 0);
  for (size_t first = 0; first < count; ++first) {
    if (!reach[first][first] || reported[first]) continue;
    std::vector<size_t> loop;
    for (size_t j = first; j < count; ++j) {
      if (reach[first][j] && reach[j][first]) loop.push_back(j);
    }
    bool leaves = false;
    for (size_t member : loop) {
      reported[member] = 1;
      for (size_t to : next[member]) {
        if (to >= count || !runsAtOnce(to) || !(reach[first][to] && reach[to][first])) leaves = true;
      }
    }
    const std::string place = EventPlace(first, events[first].get());
    if (!leaves) {
      report_.Error(aFile, place,
                    "events " + IndexList(loop) +
                        " form a loop of actions and branches with no trigger in it: once there, the story never "
                        "returns");
    } else {
      report_.Warning(aFile, place,
                      "events " + IndexList(loop) +
                          " can loop without a trigger in between; the frame ends only when a branch leaves the "
                          "loop");
    }
  }
}

void StoryChecks::CheckSequence(const std::string& aSceneFile, const std::string& aPlace, StoryTimeSequence& aSequence,
                                const std::string& aScriptFile, const StoryTimeScriptData& aScript) {
  aSequence.cachedObjects.Initialize();
  const auto& events = aScript.scriptEvents;
  // The run-time keys that actions of this script record (FindGameObject, GetComponent, Instantiate): a
  // sequence's run-time table is its own, so a key no action here records never resolves.
  std::unordered_set<std::string> guids;
  std::unordered_set<std::string> recordedKeys;
  for (const auto& event : events) {
    if (event == nullptr) continue;
    guids.insert(event->eventGuid);
    if (event->eventType != StoryTimeEvent::EventType::Action) continue;
    const engine::Json saved = SavedFields(*event);
    if (auto key = saved.find("key"); key != saved.end() && key->is_string())
      recordedKeys.insert(key->get<std::string>());
  }

  const std::string tablePlace = aPlace + " StoryTimeSequence.cachedObjects";
  for (size_t i = 0; i < events.size(); ++i) {
    const StoryTimeEvent* event = events[i].get();
    if (event == nullptr) continue;
    const engine::Json saved = SavedFields(*event);
    const std::string channel = StringAt(saved, "channel");
    const bool narration = Tarnwick::StoryTime::IsVoiceOverChannel(channel);
    // The event's own table is built when the sequence hands it to the event copy.
    StringObjectDictionary* table = aSequence.cachedObjects.Find(event->eventGuid);
    if (table != nullptr) table->Initialize();
    const std::string eventPlace = aScriptFile + " " + EventPlace(i, event);
    bool missingTableReported = false;
    ForEachObject(saved, "", [&](const engine::Json& aObject, const std::string& aField) {
      if (!IsReference(aObject)) return;
      const std::string where = eventPlace + aField;
      const bool runtimeKey = IsDictionaryReference(aObject);
      const std::string name = StringAt(aObject, runtimeKey ? "dictionaryName" : "name");
      // Both kinds go through the event's table: an event without one reaches neither its own entries nor the
      // sequence's run-time table.
      if (table == nullptr) {
        if (!missingTableReported) {
          report_.Error(aSceneFile, tablePlace,
                        "has no table for event GUID '" + event->eventGuid + "' (" + where + " names " +
                            (runtimeKey ? "run-time key '" : "'") + name +
                            "'), so the event's references yield nothing");
        }
        missingTableReported = true;
        return;
      }
      if (runtimeKey) {
        if (!recordedKeys.contains(name)) {
          report_.Error(aScriptFile, EventPlace(i, event) + aField,
                        "run-time key '" + name +
                            "' is recorded by no FindGameObject, GetComponent or Instantiate "
                            "action of this script, so the reference yields nothing");
        }
        return;
      }
      const engine::AnyObject* entry = table->Find(name);
      if (entry == nullptr) {
        report_.Error(aSceneFile, tablePlace + "[\"" + event->eventGuid + "\"]",
                      "has no entry '" + name + "', which " + where + " names");
        return;
      }
      if (narration) {
        if (const auto* clip = dynamic_cast<const engine::AudioClip*>(entry->asset.get())) {
          voiceUses_.push_back({clip->name, aScriptFile, EventPlace(i, event) + aField});
        }
      }
    });
  }

  if (aSequence.cachedObjects.keyList) {
    for (const std::string& guid : *aSequence.cachedObjects.keyList) {
      if (!guids.contains(guid)) {
        report_.Warning(aSceneFile, tablePlace,
                        "has a table for event GUID '" + guid + "', which no event of " + aScriptFile + " has");
      }
    }
  }
}

void StoryChecks::CheckSceneNames(const std::string& aFile, const std::string& aPlace,
                                  const engine::Reflectable& aValue) {
  const engine::TypeInfo* type = aValue.GetType();
  if (type == nullptr) return;
  engine::SaveContext context;
  for (const engine::FieldInfo* field : type->AllFields()) {
    if (field->kind != engine::FieldKind::String || !IsSceneNameField(field->name)) continue;
    const engine::Json value = field->Save(aValue, context);
    if (!value.is_string() || value.get<std::string>().empty()) continue;
    const std::string scene = value.get<std::string>();
    if (!engine::SceneManager::SceneExists(scene)) {
      report_.Error(aFile, aPlace + "." + field->name,
                    "'" + scene + "' names no scene (there is no Scenes/" + scene + ".scene.json)");
    }
  }
}

}  // namespace gearlings::lint
