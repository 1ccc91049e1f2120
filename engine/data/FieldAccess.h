#pragma once
// Reads and writes a registered field by name through its stored (JSON) form, for code that does not link the
// component's module: animation clips drive renderer and UI fields this way, story events read collider and
// slider fields. Whatever the type registry can load from a scene file can be set.

#include <string>
#include <string_view>

#include "engine/data/TypeRegistry.h"

namespace engine {

class FieldAccess {
 public:
  // The field of that name on the object's type or its bases; null if there is none.
  static const FieldInfo* Find(const Reflectable& aOwner, std::string_view aName);
  // The field's current value as it would be stored.
  static Json Read(const Reflectable& aOwner, const FieldInfo& aField);
  // Sets the field from a stored value; false (logged under aPlace) if the field does not take it.
  static bool Write(Reflectable& aOwner, const FieldInfo& aField, const Json& aValue, const std::string& aPlace);
  // The same from JSON text.
  static bool WriteText(Reflectable& aOwner, const FieldInfo& aField, std::string_view aJson,
                        const std::string& aPlace);
  // Sets a number or bool field (a bool is true above 0.5; integers and enums take the nearest whole number).
  static bool WriteNumber(Reflectable& aOwner, const FieldInfo& aField, float aValue, const std::string& aPlace);
};

}  // namespace engine
