/*
 * Turns parsed JSON into field values, and field values back into JSON or into a second object,
 * driven by the type descriptions in TypeRegistry. LoadPolymorphic picks and creates a type by
 * name and hands it to LoadFields, which passes each known key to its field's own loader. One
 * LoadContext travels through the whole load, gathering the error count, the current place and the
 * object references. These references wait in a queue, because an object may be named before it
 * exists, so ResolveReferences must run after the file's objects are in ids.
 */
#include "engine/data/Serialization.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// ---------------------------------------------------------------------------------------------------------------
// LoadContext

std::string LoadContext::Place() const {
  std::string place;
  // Segments are joined with dots except before an index: "objects", "[3]", "speed" gives
  // "objects[3].speed".
  for (const std::string& segment : place_) {
    if (!place.empty() && segment.front() != '[') place += '.';
    place += segment;
  }
  return place;
}

void LoadContext::Error(std::string_view aMessage) {
  ++errors;
  const std::string place = Place();
  // At the top level the place is empty, and its colon is left out with it.
  Log::Error(file + ": " + (place.empty() ? std::string() : place + ": ") + std::string(aMessage));
}

void LoadContext::AddReference(std::string aId, std::string aComponentType,
                               std::function<void(GameObject*, Component*)> aApply) {
  // The prefix and the place are fixed now, since both may have changed by the time the reference
  // is resolved. With prefix "door/" the id "handle" is looked up as "door/handle".
  pending_.push_back({idPrefix + aId, std::move(aComponentType), Place(), std::move(aApply)});
}

void LoadContext::ResolveReferences() {
  std::vector<PendingReference> pending;
  // The queue is emptied before the callbacks run, so one that adds a reference cannot disturb
  // this loop. Such a reference stays queued until the next call.
  pending.swap(pending_);
  for (PendingReference& reference : pending) {
    auto it = ids.find(reference.id);
    GameObject* object = it == ids.end() ? nullptr : it->second;
    // Counts and logs by itself instead of calling Error(), which would report the place where
    // loading stands now and not the one stored with the reference.
    auto fail = [&](const std::string& aMessage) {
      ++errors;
      Log::Error(file + ": " + reference.place + ": " + aMessage);
    };
    if (object == nullptr) {
      fail("dangling reference: no object with id '" + reference.id + "'");
      continue;
    }
    Component* component = nullptr;
    // An empty component type means the reference is to the object itself, and apply then gets a
    // null component. After either failure apply is not called at all.
    if (!reference.componentType.empty()) {
      component = object->GetComponent(reference.componentType);
      if (component == nullptr) {
        fail("dangling reference: object '" + reference.id + "' has no component '" + reference.componentType + "'");
        continue;
      }
    }
    reference.apply(object, component);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Values

Json SaveContext::Reference(const Object* aObject) const {
  // Null, and an object that is no GameObject, Component or Asset, both end up as JSON null.
  if (aObject == nullptr) return nullptr;
  if (const auto* object = dynamic_cast<const GameObject*>(aObject)) return Json{{"ref", object->Path()}};
  if (const auto* component = dynamic_cast<const Component*>(aObject)) {
    const TypeInfo* type = component->GetType();
    return Json{{"ref", component->gameObject()->Path()}, {"component", type ? type->name : std::string("?")}};
  }
  if (const auto* asset = dynamic_cast<const Asset*>(aObject)) return Json{{"asset", asset->assetPath}};
  return nullptr;
}

// The wording includes the article so that it can follow "found " in an error message.
const char* JsonTypeName(JsonValue aValue) {
  switch (aValue.type()) {
    case simdjson::dom::element_type::ARRAY: return "a list";
    case simdjson::dom::element_type::OBJECT: return "an object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "true/false";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  return "a value";
}

// On false aOut is left untouched. Integers beyond 2^53 may be rounded by the conversion, so
// ReadWholeNumber is the one to use where the exact integer matters.
bool ReadNumber(JsonValue aValue, double& aOut) {
  switch (aValue.type()) {
    case simdjson::dom::element_type::INT64: aOut = static_cast<double>(int64_t(aValue)); return true;
    case simdjson::dom::element_type::UINT64: aOut = static_cast<double>(uint64_t(aValue)); return true;
    case simdjson::dom::element_type::DOUBLE: aOut = double(aValue); return true;
    default: return false;
  }
}

std::string JsonNumberText(double aNumber) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", aNumber);
  // Fifteen digits keep 0.1 as "0.1", but they can lose the exact value: 0.1 + 0.2 prints as
  // "0.3", which reads back as a different double. Seventeen digits are enough to restore any
  // finite double, here "0.30000000000000004".
  if (std::strtod(text, nullptr) != aNumber) std::snprintf(text, sizeof text, "%.17g", aNumber);
  return text;
}

// aOut needs room for aMax floats. The length is checked before anything is written, but a wrong
// item further on leaves the earlier ones already stored, so aOut should not be relied on after
// false. aCount is set only on success.
bool ReadFloats(JsonValue aJson, float* aOut, size_t aMin, size_t aMax, LoadContext& aContext, size_t* aCount) {
  if (!aJson.is_array()) {
    aContext.Error(std::string("expected a list of ") + std::to_string(aMin) + " numbers, found " + JsonTypeName(aJson));
    return false;
  }
  simdjson::dom::array array(aJson);
  const size_t size = array.size();
  if (size < aMin || size > aMax) {
    // With limits 3 and 4, a list of two gives "expected 3 to 4 numbers, found 2"; equal limits
    // print just the one number.
    aContext.Error("expected " + std::to_string(aMin) + (aMin == aMax ? "" : " to " + std::to_string(aMax)) +
                   " numbers, found " + std::to_string(size));
    return false;
  }
  size_t i = 0;
  for (JsonValue item : array) {
    double number;
    if (!ReadNumber(item, number)) {
      aContext.Error(std::string("expected a number in the list, found ") + JsonTypeName(item));
      return false;
    }
    aOut[i++] = static_cast<float>(number);
  }
  if (aCount) *aCount = size;
  return true;
}

const EnumInfo* FindEnumInfo(std::type_index aType) { return TypeRegistry::Get().FindEnum(aType); }

const std::string* EnumName(std::type_index aType, int aValue) {
  const EnumInfo* info = FindEnumInfo(aType);
  return info ? info->NameOf(aValue) : nullptr;
}

bool ReadEnum(std::type_index aType, JsonValue aValue, LoadContext& aContext, int& aOut) {
  // May be null for a type that isn't registered; numbers can still be read then, and the message
  // falls back to "enumeration".
  const EnumInfo* info = FindEnumInfo(aType);
  double number;
  // Read as a double first to tell a number that doesn't fit from a value that is no number. 2 and
  // 2.0 are accepted, 2.5 is an error. The number isn't compared with the enumeration's named
  // values.
  if (ReadNumber(aValue, number)) {
    if (ReadWholeNumber(aValue, aOut)) return true;
    aContext.Error((info ? info->name : std::string("enumeration")) + " number " + JsonNumberText(number) +
                   " is not a whole number " + WholeNumberRange<int>());
    return false;
  }
  if (aValue.is_string() && info != nullptr) {
    const std::string_view name(aValue);
    if (const int* value = info->ValueOf(name)) {
      aOut = *value;
      return true;
    }
    aContext.Error("unknown " + info->name + " value '" + std::string(name) + "'");
    return false;
  }
  aContext.Error(std::string("expected a name or number, found ") + JsonTypeName(aValue));
  return false;
}

void ValueTraits<AnyObject>::Load(AnyObject& aValue, JsonValue aJson, LoadContext& aContext) {
  // Cleared first, so a null or a failed load doesn't leave the old value behind.
  aValue = {};
  if (aJson.is_null()) return;
  if (aJson.is_object()) {
    auto asset = aJson["asset"];
    // The error must be tested before value(), which throws when the key is missing.
    if (!asset.error() && asset.value().is_string()) {
      const std::string path(std::string_view(asset.value()));
      // The path's prefix decides the kind: prefabs become a template object held in ref, while
      // other paths are loaded as assets into asset.
      if (path.starts_with("Prefabs/")) {
        aValue.ref = Ref<Object>(LoadPrefabTemplate(path, aContext));
        return;
      }
      std::string whyNot;
      aValue.asset = Assets::LoadAny(path, &whyNot);
      if (!aValue.asset && !whyNot.empty()) aContext.Error(whyNot);
      return;
    }
  }
  // Reached by whatever has no string under "asset", including {"ref": ...} objects and values of
  // the wrong kind.
  ValueTraits<Ref<Object>>::Load(aValue.ref, aJson, aContext);
}

Json ValueTraits<AnyObject>::Save(const AnyObject& aValue, SaveContext& aContext) {
  return aContext.Reference(aValue.Get());
}

// ---------------------------------------------------------------------------------------------------------------
// Records

const TypeInfo* TypeOfReflectable(const Reflectable& aValue) { return aValue.GetType(); }

// aObject must be a JSON object, as the conversion below throws otherwise. Fields the file doesn't
// mention are not touched and keep the values aTarget came with. A key written twice is loaded
// twice, in file order.
void LoadFields(Reflectable& aTarget, const TypeInfo& aType, JsonValue aObject, LoadContext& aContext,
                std::initializer_list<std::string_view> aSkip) {
  for (auto [key, value] : simdjson::dom::object(aObject)) {
    if (std::find(aSkip.begin(), aSkip.end(), key) != aSkip.end()) continue;
    const FieldInfo* field = aType.FindField(key);
    if (field == nullptr) {
      aContext.Error("unknown field '" + std::string(key) + "' of " + aType.name);
      continue;
    }
    // Entered only for known keys, so errors from the field's loader name the field. The
    // unknown-key message above carries the key in its own text instead.
    ScopedPlace place(aContext, std::string(key));
    field->Load(aTarget, value, aContext);
  }
}

Json SaveFields(const Reflectable& aSource, const TypeInfo& aType, SaveContext& aContext) {
  Json out = Json::object();
  for (const FieldInfo* field : aType.AllFields()) out[field->name] = field->Save(aSource, aContext);
  return out;
}

// Both objects must be of aType, since its fields are applied to each of them.
void CopyFields(Reflectable& aTarget, const Reflectable& aSource, const TypeInfo& aType, CopyContext& aContext) {
  for (const FieldInfo* field : aType.AllFields()) field->Copy(aTarget, aSource, aContext);
}

std::string NearestTypeHint(std::string_view aName, const TypeInfo& aBase) {
  const TypeInfo* nearest = TypeRegistry::Get().Nearest(aName, aBase);
  return nearest ? " (did you mean '" + nearest->name + "'?)" : std::string();
}

// Each check relies on the one before it, and the first to fail logs its error and gives null. A
// JSON null is a valid empty entry and logs nothing. Errors in single fields don't discard the
// record: it is returned with whatever could be loaded.
std::unique_ptr<Reflectable> LoadPolymorphic(JsonValue aValue, const TypeInfo& aBase, LoadContext& aContext) {
  if (aValue.is_null()) return nullptr;
  if (!aValue.is_object()) {
    aContext.Error(std::string("expected an object with a \"type\", found ") + JsonTypeName(aValue));
    return nullptr;
  }
  auto typeName = aValue["type"];
  if (typeName.error() || !typeName.value().is_string()) {
    aContext.Error("missing \"type\"");
    return nullptr;
  }
  const std::string_view name(typeName.value());
  const TypeInfo* type = TypeRegistry::Get().Find(name);
  if (type == nullptr) {
    aContext.Error("unknown type '" + std::string(name) + "'" + NearestTypeHint(name, aBase));
    return nullptr;
  }
  // Keeps a registered type of another family out of a field that expects aBase.
  if (!type->IsA(aBase)) {
    aContext.Error("type '" + std::string(name) + "' is not a " + aBase.name);
    return nullptr;
  }
  std::unique_ptr<Reflectable> made = type->Create();
  if (!made) {
    aContext.Error("type '" + std::string(name) + "' cannot be created");
    return nullptr;
  }
  // "type" has served its purpose and is skipped, or LoadFields would look it up as a field.
  LoadFields(*made, *type, aValue, aContext, {"type"});
  return made;
}

std::unique_ptr<Reflectable> CopyPolymorphic(const Reflectable& aSource, CopyContext& aContext) {
  // The source's own type is used, not the declared base, so fields added by a derived type are
  // copied too. Null comes back when there is no type or it cannot be created.
  const TypeInfo* type = aSource.GetType();
  if (type == nullptr) return nullptr;
  std::unique_ptr<Reflectable> made = type->Create();
  if (made) CopyFields(*made, aSource, *type, aContext);
  return made;
}

}  // namespace engine
