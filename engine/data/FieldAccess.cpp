/*
 * Looks up registered fields and moves their values in and out as JSON. Each write ends in
 * WriteText: WriteNumber picks a JSON type that fits the field and calls Write, which serializes
 * the value to text for the shared parser.
 */
#include "engine/data/FieldAccess.h"

#include <cmath>

namespace engine {

const FieldInfo* FieldAccess::Find(const Reflectable& aOwner, std::string_view aName) {
  const TypeInfo* type = aOwner.GetType();
  return type ? type->FindField(aName) : nullptr;
}

Json FieldAccess::Read(const Reflectable& aOwner, const FieldInfo& aField) {
  SaveContext context;
  return aField.Save(aOwner, context);
}

bool FieldAccess::Write(Reflectable& aOwner, const FieldInfo& aField, const Json& aValue, const std::string& aPlace) {
  return WriteText(aOwner, aField, aValue.dump(), aPlace);
}

bool FieldAccess::WriteText(Reflectable& aOwner, const FieldInfo& aField, std::string_view aJson,
                            const std::string& aPlace) {
  // One parser for every write: values are tiny, and the parsed element is only read inside Load.
  static simdjson::dom::parser parser;
  // A fresh context per call, so the error count tested at the end belongs to this write alone.
  LoadContext context(aPlace);
  auto parsed = parser.parse(aJson.data(), aJson.size());
  if (parsed.error()) {
    context.Error(std::string("bad value: ") + simdjson::error_message(parsed.error()));
    return false;
  }
  ScopedPlace place(context, aField.name);
  aField.Load(aOwner, parsed.value(), context);
  return context.errors == 0;
}

bool FieldAccess::WriteNumber(Reflectable& aOwner, const FieldInfo& aField, float aValue, const std::string& aPlace) {
  // Kinds not handled below get the float unchanged.
  Json value = aValue;
  if (aField.kind == FieldKind::Bool) {
    value = aValue > 0.5f;
  } else if (aField.kind == FieldKind::Int || aField.kind == FieldKind::Enum) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. A Bool at exactly 0.5 is
    // false.
    value = static_cast<int>(std::lround(aValue));
  }
  return Write(aOwner, aField, value, aPlace);
}

}  // namespace engine
