#pragma once
// Calls stored in content: {"target": REF, "method": "Name", "arg": VALUE}. Buttons' onClick and UI events hold
// a list of them; code may add run-time listeners too.

#include <functional>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace engine {

struct PersistentCall {
  AnyObject target;
  std::string method;
  Argument arg;  // a string, number, bool or (through objectArg) an object
  AnyObject objectArg;

  // Calls the operation on the target; a missing target does nothing, a missing operation warns.
  void Invoke() const;
};

class PersistentCalls {
 public:
  std::vector<PersistentCall> calls;

  // Every stored call in order, then every listener.
  void Invoke() const;
  void AddListener(std::function<void()> aListener) { listeners_.push_back(std::move(aListener)); }
  void RemoveAllListeners() { listeners_.clear(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

template <>
struct ValueTraits<PersistentCall> {
  static constexpr FieldKind kind = FieldKind::Calls;
  static void Load(PersistentCall& aValue, JsonValue aJson, LoadContext& aContext);
  static Json Save(const PersistentCall& aValue, SaveContext& aContext);
  static void Copy(PersistentCall& aTarget, const PersistentCall& aSource, CopyContext& aContext);
};

template <>
struct ValueTraits<PersistentCalls> {
  static constexpr FieldKind kind = FieldKind::Calls;
  static void Load(PersistentCalls& aValue, JsonValue aJson, LoadContext& aContext) {
    ValueTraits<std::vector<PersistentCall>>::Load(aValue.calls, aJson, aContext);
  }
  static Json Save(const PersistentCalls& aValue, SaveContext& aContext) {
    return ValueTraits<std::vector<PersistentCall>>::Save(aValue.calls, aContext);
  }
  static void Copy(PersistentCalls& aTarget, const PersistentCalls& aSource, CopyContext& aContext) {
    ValueTraits<std::vector<PersistentCall>>::Copy(aTarget.calls, aSource.calls, aContext);
  }
};

}  // namespace engine
