/*
 * Resolves an event's by-name references through two tables, the event's own reference table and
 * the run-time table its sequence shares. AssignRelaventObjects has to run first, because Lookup
 * and Store reach both tables only through the paired event. For a read, referenceType picks
 * exactly one table and its key: name for Reference, dictionaryName for Dictionary. A key with no
 * entry is logged and gives null, so callers must expect null.
 */
#include "game/story/StoryTimeEvent.h"

#include "engine/core/Log.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeEvent, "Tarnwick.StoryTime.StoryTimeEvent", void)
ENGINE_DEFINE_TYPE(StoryTimeEvent::StoryTimeObjectParent, "Tarnwick.StoryTime.StoryTimeObjectParent", void)

void StoryTimeEvent::Describe(engine::TypeBuilder<StoryTimeEvent>& t) { t.Field("eventGuid", &StoryTimeEvent::eventGuid); }

void StoryTimeEvent::StoryTimeObjectParent::Describe(engine::TypeBuilder<StoryTimeObjectParent>& t) {
  // pairedEvent is not a stored field: it is a pointer set at construction, so loading data leaves
  // it alone.
  t.Field("name", &StoryTimeObjectParent::name);
  t.Field("referenceType", &StoryTimeObjectParent::referenceType);
  t.Field("dictionaryName", &StoryTimeObjectParent::dictionaryName);
}

void StoryTimeEvent::AssignRelaventObjects(StringObjectDictionary* aStatic, RuntimeObjectTable* aRuntime) {
  relaventObjects = aStatic;
  // A null aStatic is accepted; Reference lookups of this event then log a missing entry.
  if (relaventObjects != nullptr) relaventObjects->Initialize();
  runtimeObjects = aRuntime;
}

namespace {
// Accepts a null event, so a reference built without one can still be named in the log, as event
// '?'.
std::string NameReference(const StoryTimeEvent* aEvent, const std::string& aKey) {
  return "reference '" + aKey + "' of event '" + (aEvent ? aEvent->eventGuid : std::string("?")) + "'";
}
}  // namespace

engine::Object* StoryTimeEvent::StoryTimeObjectParent::Lookup() const {
  const bool inRuntime = referenceType == ReferenceType::Dictionary;
  const std::string& key = inRuntime ? dictionaryName : name;
  const engine::AnyObject* entry = nullptr;
  // The other table is not tried as a fallback. A missing event or table leaves entry null and
  // takes the same error path as an unknown key.
  if (pairedEvent != nullptr && inRuntime && pairedEvent->runtimeObjects != nullptr) {
    auto it = pairedEvent->runtimeObjects->find(key);
    if (it != pairedEvent->runtimeObjects->end()) entry = &it->second;
  } else if (pairedEvent != nullptr && !inRuntime && pairedEvent->relaventObjects != nullptr) {
    entry = pairedEvent->relaventObjects->Find(key);
  }
  if (entry == nullptr) {
    engine::Log::Error("StoryTime data error: " + NameReference(pairedEvent, key) + " has no entry in the " +
                       (inRuntime ? "sequence's run-time table" : "event's reference table"));
    return nullptr;
  }
  return entry->Get();
}

void StoryTimeEvent::StoryTimeObjectParent::ReportWrongKind(const engine::Object& aFound,
                                                           std::string_view aExpected) const {
  const engine::TypeInfo* type = aFound.GetType();
  engine::Log::Error("StoryTime data error: " +
                     NameReference(pairedEvent, referenceType == ReferenceType::Dictionary ? dictionaryName : name) +
                     " holds " + (type ? "a " + type->name : std::string("an object of another kind")) +
                     " '" + aFound.name + "', not a " + std::string(aExpected));
}

void StoryTimeEvent::StoryTimeObjectParent::Store(engine::Object* aData) {
  if (pairedEvent == nullptr) return;
  engine::AnyObject value;
  value.ref = engine::Ref<engine::Object>(aData);
  if (referenceType == ReferenceType::Reference && pairedEvent->relaventObjects != nullptr) {
    StringObjectDictionary& table = *pairedEvent->relaventObjects;
    // Writing through an empty optional is undefined, so a table without a map gets an empty one
    // first.
    if (!table.dictionary) table.dictionary.emplace();
    (*table.dictionary)[name] = value;
  }
  // Written in both modes and keyed by dictionaryName, so a later event's Dictionary reference
  // with the same dictionaryName finds this object.
  if (pairedEvent->runtimeObjects != nullptr) (*pairedEvent->runtimeObjects)[dictionaryName] = value;
}

}  // namespace Tarnwick::StoryTime
