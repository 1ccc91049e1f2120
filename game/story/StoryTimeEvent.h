#pragma once
// Base of every scripted step of a story timeline. Events are stored records of a story script; the sequence
// that runs them works on copies (stored fields copied, run-time fields fresh) and hands each copy its own
// reference table and the sequence's shared run-time table.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/data/TypeRegistry.h"
#include "game/story/SerializableDictionary.h"

namespace Tarnwick::StoryTime {

// A sequence's run-time table: objects recorded by earlier events under a key, shared by all its events.
using RuntimeObjectTable = std::unordered_map<std::string, engine::AnyObject>;

class StoryTimeEvent : public engine::Reflectable {
 public:
  ENGINE_TYPE(StoryTimeEvent)
  static void Describe(engine::TypeBuilder<StoryTimeEvent>& t);

  enum class EventType : int32_t { Action = 0, Trigger = 1, Branch = 2 };
  enum class ReferenceType : int32_t { Reference = 0, Dictionary = 1 };

  // An event's by-name reference to a scene object or asset. The event that holds it passes itself at
  // construction, so in a copy made by the sequence it designates the copy.
  class StoryTimeObjectParent : public engine::Reflectable {
   public:
    ENGINE_TYPE(StoryTimeObjectParent)
    static void Describe(engine::TypeBuilder<StoryTimeObjectParent>& t);
    explicit StoryTimeObjectParent(StoryTimeEvent* aPairedEvent = nullptr) : pairedEvent(aPairedEvent) {}

    std::string name;
    StoryTimeEvent* pairedEvent;
    ReferenceType referenceType = ReferenceType::Reference;
    std::string dictionaryName;

   protected:
    // The object under the reference's key, or null. A key with no entry (or no table to look in) is a data
    // error and is logged; an entry whose object is gone yields null quietly.
    engine::Object* Lookup() const;
    // Logs that the entry holds an object of another kind than aExpected.
    void ReportWrongKind(const engine::Object& aFound, std::string_view aExpected) const;
    void Store(engine::Object* aData);
  };

  explicit StoryTimeEvent(EventType aEventType) : eventType(aEventType) {}

  // Run-time: fixed by the concrete class.
  EventType eventType;
  // Stored: the event's identity within its script; key of its table in the sequence's cachedObjects.
  std::string eventGuid;
  // Run-time, assigned at load: the event's own reference table and the sequence's run-time table (both owned
  // by the sequence, which owns this copy too).
  StringObjectDictionary* relaventObjects = nullptr;
  RuntimeObjectTable* runtimeObjects = nullptr;

  // Called once per copy by the sequence at load: keeps both tables and builds the hash map of aStatic.
  void AssignRelaventObjects(StringObjectDictionary* aStatic, RuntimeObjectTable* aRuntime);
  const std::string& GetEventGuid() const { return eventGuid; }
};

}  // namespace Tarnwick::StoryTime
