/*
 * Makes, reads, writes and copies the calls stored in content. Load puts the JSON argument either
 * into arg as a plain value or into objectArg as a reference; Invoke and Save look at objectArg
 * first and fall back to arg. The operation is looked up by name in the target's type information
 * at the moment of the call, so Load accepts a wrong name and the warning comes only from Invoke.
 */
#include "engine/data/PersistentCalls.h"

#include "engine/core/Log.h"

namespace engine {

void PersistentCall::Invoke() const {
  Object* object = target.Get();
  if (object == nullptr) return;
  const TypeInfo* type = object->GetType();
  const Argument argument = objectArg.Get() ? Argument(objectArg.Get()) : arg;
  if (type == nullptr || !type->Invoke(*object, method, argument)) {
    Log::Warning("'" + object->name + "' has no operation '" + method + "' to call");
  }
}

void PersistentCalls::Invoke() const {
  // Copies: a call may change the lists (a button that removes its own listeners).
  const std::vector<PersistentCall> stored = calls;
  // A listener removed during this run is still called once more, and one added during it is first
  // called by the next Invoke.
  const auto listeners = listeners_;
  for (const PersistentCall& call : stored) call.Invoke();
  for (const auto& listener : listeners) listener();
}

void ValueTraits<PersistentCall>::Load(PersistentCall& aValue, JsonValue aJson, LoadContext& aContext) {
  if (!aJson.is_object()) {
    aContext.Error(std::string("expected a call {\"target\", \"method\", \"arg\"}, found ") + JsonTypeName(aJson));
    return;
  }
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "target") {
      ValueTraits<AnyObject>::Load(aValue.target, value, aContext);
    } else if (key == "method") {
      ValueTraits<std::string>::Load(aValue.method, value, aContext);
    } else if (key == "arg") {
      double number;
      if (value.is_string()) {
        aValue.arg = std::string(std::string_view(value));
      } else if (value.is_bool()) {
        aValue.arg = bool(value);
      } else if (value.is_int64() || value.is_uint64()) {
        // The JSON spelling picks the type: 3 is passed as an int, 3.0 as a float.
        ReadNumber(value, number);
        aValue.arg = static_cast<int>(number);
      } else if (ReadNumber(value, number)) {
        aValue.arg = static_cast<float>(number);
      } else if (value.is_object()) {
        ValueTraits<AnyObject>::Load(aValue.objectArg, value, aContext);
      } else if (!value.is_null()) {
        // A null argument is no error and leaves arg as it was.
        aContext.Error(std::string("unsupported argument: ") + JsonTypeName(value));
      }
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of a call");
    }
  }
}

Json ValueTraits<PersistentCall>::Save(const PersistentCall& aValue, SaveContext& aContext) {
  Json out{{"target", aContext.Reference(aValue.target.Get())}, {"method", aValue.method}};
  if (aValue.objectArg.Get()) {
    out["arg"] = aContext.Reference(aValue.objectArg.Get());
  } else {
    std::visit(
        [&](const auto& aArg) {
          using A = std::decay_t<decltype(aArg)>;
          if constexpr (std::is_same_v<A, std::monostate>) {
            out["arg"] = nullptr;
          } else if constexpr (std::is_same_v<A, Object*>) {
            out["arg"] = aContext.Reference(aArg);
          } else if constexpr (std::is_same_v<A, EventArguments>) {
            out["arg"] = nullptr;  // only animation events carry these; stored calls never do
          } else {
            // Plain values keep their type across a save: the int 2 is written as 2 and the float
            // 2 as 2.0, which Load tells apart.
            out["arg"] = aArg;
          }
        },
        aValue.arg);
  }
  return out;
}

// Both references go through the context, so that one pointing inside a copied hierarchy can be
// remapped to the copy; the method name and the plain argument are copied as they are.
void ValueTraits<PersistentCall>::Copy(PersistentCall& aTarget, const PersistentCall& aSource, CopyContext& aContext) {
  ValueTraits<AnyObject>::Copy(aTarget.target, aSource.target, aContext);
  ValueTraits<AnyObject>::Copy(aTarget.objectArg, aSource.objectArg, aContext);
  aTarget.method = aSource.method;
  aTarget.arg = aSource.arg;
}

}  // namespace engine
