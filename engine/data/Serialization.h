#pragma once
// How stored values are read from content, written to dumps and copied by Instantiate. ValueTraits<T> has one
// specialisation per kind of value; a new kind of field specialises it beside its type.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

class GameObject;
class Component;
class TypeInfo;

enum class FieldKind { Bool, Int, Float, String, Enum, Vector2, Vector3, Color, Quaternion, ObjectRef, AssetRef,
                       Record, List, Polymorphic, Calls, Custom };

// Reading one file: where we are in it (for messages) and the references to resolve once every object exists.
class LoadContext {
 public:
  explicit LoadContext(std::string aFile) : file(std::move(aFile)) {}

  std::string file;
  // Ids inside a prefab instance are "INSTANCE/INNER": this prefix is put before ids read here.
  std::string idPrefix;
  std::unordered_map<std::string, GameObject*> ids;
  int errors = 0;

  // Logs "FILE: PLACE: message" and counts it; loading goes on.
  void Error(std::string_view aMessage);
  std::string Place() const;

  // Scoped place segments: Enter("objects[3]") ... Leave().
  void Enter(std::string aSegment) { place_.push_back(std::move(aSegment)); }
  void Leave() { place_.pop_back(); }

  // A reference {"ref": ID, "component": TYPE}: aApply gets the object and the component (or nulls).
  void AddReference(std::string aId, std::string aComponentType, std::function<void(GameObject*, Component*)> aApply);
  // Resolves what AddReference collected; dangling ids are errors.
  void ResolveReferences();

 private:
  struct PendingReference {
    std::string id;
    std::string componentType;
    std::string place;
    std::function<void(GameObject*, Component*)> apply;
  };
  std::vector<std::string> place_;
  std::vector<PendingReference> pending_;
};

class ScopedPlace {
 public:
  ScopedPlace(LoadContext& aContext, std::string aSegment) : context_(aContext) { context_.Enter(std::move(aSegment)); }
  ~ScopedPlace() { context_.Leave(); }
  ScopedPlace(const ScopedPlace&) = delete;
  ScopedPlace& operator=(const ScopedPlace&) = delete;

 private:
  LoadContext& context_;
};

// Writing a dump: how objects are named.
class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // {"ref": "Parent/Child"} or with "component": TYPE; null for none.
  virtual Json Reference(const Object* aObject) const;
};

// Copying a hierarchy: what was copied to what, so that references inside the copy point into the copy.
class CopyContext {
 public:
  std::unordered_map<const Object*, Object*> remap;
  Object* Map(Object* aSource) const {
    auto it = remap.find(aSource);
    return it == remap.end() ? aSource : it->second;
  }
};

const char* JsonTypeName(JsonValue aValue);
bool ReadNumber(JsonValue aValue, double& aOut);
// A whole number that fits T, checked before any conversion (converting one that does not fit is undefined);
// false for fractions, numbers out of T's range and other kinds of value.
template <class T>
bool ReadWholeNumber(JsonValue aValue, T& aOut) {
  switch (aValue.type()) {
    case simdjson::dom::element_type::INT64:
      if (!std::in_range<T>(int64_t(aValue))) return false;
      aOut = static_cast<T>(int64_t(aValue));
      return true;
    case simdjson::dom::element_type::UINT64:
      if (!std::in_range<T>(uint64_t(aValue))) return false;
      aOut = static_cast<T>(uint64_t(aValue));
      return true;
    case simdjson::dom::element_type::DOUBLE: {
      // T's range as exact doubles: [min, 2^digits).
      const double number = double(aValue);
      const auto low = static_cast<double>(std::numeric_limits<T>::min());
      const double high = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
      if (!(number >= low && number < high) || number != std::trunc(number)) return false;
      aOut = static_cast<T>(number);
      return true;
    }
    default:
      return false;
  }
}
// A number as content would write it (1e+30, 3000000000, 0.5).
std::string JsonNumberText(double aNumber);
// "from MIN to MAX", for messages about whole-number fields.
template <class T>
std::string WholeNumberRange() {
  return "from " + std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max());
}
// Loads every key of a JSON object into the described fields of aTarget; unknown keys are errors.
void LoadFields(Reflectable& aTarget, const TypeInfo& aType, JsonValue aObject, LoadContext& aContext,
                std::initializer_list<std::string_view> aSkip = {});
Json SaveFields(const Reflectable& aSource, const TypeInfo& aType, SaveContext& aContext);
void CopyFields(Reflectable& aTarget, const Reflectable& aSource, const TypeInfo& aType, CopyContext& aContext);
// A polymorphic record from {"type": NAME, ...} (null entry or unknown type: null, with an error for the latter).
std::unique_ptr<Reflectable> LoadPolymorphic(JsonValue aValue, const TypeInfo& aBase, LoadContext& aContext);
// " (did you mean 'NAME'?)" when a type of that kind is named almost like aName (TypeRegistry::Nearest), else "".
std::string NearestTypeHint(std::string_view aName, const TypeInfo& aBase);
std::unique_ptr<Reflectable> CopyPolymorphic(const Reflectable& aSource, CopyContext& aContext);
const TypeInfo* TypeOfReflectable(const Reflectable& aValue);

template <class T, class Enable = void>
struct ValueTraits;  // specialised per kind of value

}  // namespace engine
