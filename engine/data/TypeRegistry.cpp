/*
 * Holds the registered types and enums and answers lookups by name, by C++ type and along the
 * chain of bases. Add stores each TypeInfo in types_, which owns it, and points the name and type
 * maps at it. The searches in TypeInfo walk from the type itself towards its root, so a derived
 * class's entry hides a base's of the same name. Invoke finds an operation that way and calls its
 * lambda, which converts the value with the ArgumentAs functions at the end.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr std::string_view kStoryNamespace = "Tarnwick.StoryTime.";
}

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, so types can register themselves during static initialization in
  // whatever order that happens.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::type_index aType, std::string_view aName, const TypeInfo* aBase) {
  // Allocated on its own so that its address survives growth of types_: the maps, the base
  // pointers of derived types and the identity test in IsA rely on it.
  auto info = std::make_unique<TypeInfo>();
  info->fullName = std::string(aName);
  info->name = aName.starts_with(kStoryNamespace) ? std::string(aName.substr(kStoryNamespace.size())) : info->fullName;
  info->base = aBase;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  // A type registered as "Tarnwick.StoryTime.Door" is found under "Door" and under the full name.
  // Registering a name again redirects its map entry, while the earlier TypeInfo stays in types_.
  byName_[raw->name] = raw;
  byName_[raw->fullName] = raw;
  byType_[aType] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view aName) const {
  auto it = byName_.find(std::string(aName));
  if (it != byName_.end()) return it->second;
  if (aName.starts_with(kStoryNamespace)) {
    it = byName_.find(std::string(aName.substr(kStoryNamespace.size())));
    // The fullName test keeps types outside the namespace from answering to the prefix:
    // "Tarnwick.StoryTime.SpriteRenderer" does not find a type registered as plain
    // "SpriteRenderer".
    if (it != byName_.end() && it->second->fullName.starts_with(kStoryNamespace)) return it->second;
  }
  return nullptr;
}

namespace {

// Levenshtein distance of the two texts, letters compared without case.
size_t EditDistance(std::string_view aLeft, std::string_view aRight) {
  const auto same = [](char a, char b) {
    // The casts are needed because std::tolower is undefined for a negative char other than EOF.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // One row stands in for the whole table. Before its update, row[j] is the distance from the
  // first i - 1 letters of aLeft to the first j of aRight, and diagonal holds the old row[j - 1].
  std::vector<size_t> row(aRight.size() + 1);
  for (size_t j = 0; j < row.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= aLeft.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= aRight.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(aLeft[i - 1], aRight[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row.back();
}

}  // namespace

const TypeInfo* TypeRegistry::Nearest(std::string_view aName, const TypeInfo& aBase) const {
  if (Find(aName) != nullptr) return nullptr;
  const std::string_view name = aName.starts_with(kStoryNamespace) ? aName.substr(kStoryNamespace.size()) : aName;
  // A name of 5 letters allows 1 change, 7 letters allow 2, and 9 or more allow 3; the shortest
  // names still get 1. So "Buton" finds a type named "Button", at distance 1.
  const size_t limit = std::min<size_t>(3, std::max<size_t>(1, name.size() / 3));
  const TypeInfo* best = nullptr;
  // Starts one past the limit, so the strict comparison below accepts distances up to the limit
  // itself.
  size_t bestDistance = limit + 1;
  for (const auto& type : types_) {
    if (!type->factory || !type->IsA(aBase)) continue;
    const size_t distance = EditDistance(name, type->name);
    // Ties keep the first registered, so the answer does not depend on anything but the registry.
    if (distance < bestDistance) {
      best = type.get();
      bestDistance = distance;
    }
  }
  return best;
}

const TypeInfo* TypeRegistry::Find(std::type_index aType) const {
  auto it = byType_.find(aType);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index aType) const {
  auto it = enums_.find(aType);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& type : types_) all.push_back(type.get());
  return all;
}

bool TypeInfo::IsA(std::string_view aName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    if (t->name == aName || t->fullName == aName) return true;
  }
  return false;
}

bool TypeInfo::IsA(const TypeInfo& aType) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    if (t == &aType) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view aName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& field : t->fields) {
      if (field->name == aName) return field.get();
    }
  }
  return nullptr;
}

// The result points into the operations vector, so it is valid only until another operation is
// added to that type.
const OperationInfo* TypeInfo::FindOperation(std::string_view aName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& operation : t->operations) {
      if (operation.name == aName) return &operation;
    }
  }
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  // The chain is gathered from this type up to the root and then read backwards. A field name used
  // by both a base and a derived class appears twice in the result, although FindField gives only
  // the derived one.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t != nullptr; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> all;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const auto& field : (*it)->fields) all.push_back(field.get());
  }
  return all;
}

// Invoke casts the variant's index straight to ArgKind, so both must list the kinds in the same
// order. This checks two positions, Float at 3 and Event at 6.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::Float), Argument>, float> &&
              std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::Event), Argument>, EventArguments>);

bool TypeInfo::Invoke(Reflectable& aTarget, std::string_view aName, const Argument& aArgument) const {
  const OperationInfo* operation = FindOperation(aName);
  if (operation == nullptr) return false;
  // Overloads share a name: the one taking the argument's own kind wins, else the first found.
  const auto given = static_cast<ArgKind>(aArgument.index());
  // The exact match may sit in a base: if a class has Play with a string and its base has Play
  // with an int, an int argument switches from the first to the second. The loop condition ends
  // the walk once the kinds agree.
  for (const TypeInfo* t = this; t != nullptr && operation->argKind != given; t = t->base) {
    for (const auto& overload : t->operations) {
      if (overload.name == aName && overload.argKind == given) {
        operation = &overload;
        break;
      }
    }
  }
  operation->call(aTarget, aArgument);
  // True means that an operation was found and called, not that the argument converted to anything
  // meaningful.
  return true;
}

const std::string* EnumInfo::NameOf(int aValue) const {
  // When two names share a value, the one listed first is returned.
  for (const auto& [name, value] : values) {
    if (value == aValue) return &name;
  }
  return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view aName) const {
  for (const auto& [name, value] : values) {
    if (name == aName) return &value;
  }
  return nullptr;
}

// Arguments are converted the forgiving way content authors expect: "3" for an int, 1 for true.
std::string ArgumentAsString(const Argument& aArgument) {
  if (const auto* s = std::get_if<std::string>(&aArgument)) return *s;
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return e->stringParameter;
  if (const auto* i = std::get_if<int>(&aArgument)) return std::to_string(*i);
  // std::to_string writes six decimals, so 1.5f becomes "1.500000".
  if (const auto* f = std::get_if<float>(&aArgument)) return std::to_string(*f);
  if (const auto* b = std::get_if<bool>(&aArgument)) return *b ? "true" : "false";
  return {};
}

int ArgumentAsInt(const Argument& aArgument) {
  if (const auto* i = std::get_if<int>(&aArgument)) return *i;
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return e->intParameter;
  // Halves round away from zero, 2.5 to 3 and -2.5 to -3, whereas text is cut off by atoi: "2.9"
  // gives 2 and "abc" gives 0.
  if (const auto* f = std::get_if<float>(&aArgument)) return static_cast<int>(std::lround(*f));
  if (const auto* b = std::get_if<bool>(&aArgument)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&aArgument)) return std::atoi(s->c_str());
  return 0;
}

float ArgumentAsFloat(const Argument& aArgument) {
  if (const auto* f = std::get_if<float>(&aArgument)) return *f;
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return e->floatParameter;
  if (const auto* i = std::get_if<int>(&aArgument)) return static_cast<float>(*i);
  if (const auto* b = std::get_if<bool>(&aArgument)) return *b ? 1.0f : 0.0f;
  if (const auto* s = std::get_if<std::string>(&aArgument)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

bool ArgumentAsBool(const Argument& aArgument) {
  if (const auto* b = std::get_if<bool>(&aArgument)) return *b;
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return e->intParameter != 0;
  if (const auto* i = std::get_if<int>(&aArgument)) return *i != 0;
  if (const auto* f = std::get_if<float>(&aArgument)) return *f != 0.0f;
  // Only these three spellings count as true; "TRUE" and "yes" are false.
  if (const auto* s = std::get_if<std::string>(&aArgument)) return *s == "true" || *s == "True" || *s == "1";
  return false;
}

Object* ArgumentAsObject(const Argument& aArgument) {
  if (const auto* o = std::get_if<Object*>(&aArgument)) return *o;
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return e->objectReferenceParameter;
  return nullptr;
}

EventArguments ArgumentAsEvent(const Argument& aArgument) {
  if (const auto* e = std::get_if<EventArguments>(&aArgument)) return *e;
  // A plain argument is spread over all the parameters: the string "3" gives stringParameter "3",
  // intParameter 3, floatParameter 3 and a null object.
  EventArguments event;
  event.objectReferenceParameter = ArgumentAsObject(aArgument);
  event.stringParameter = ArgumentAsString(aArgument);
  event.intParameter = ArgumentAsInt(aArgument);
  event.floatParameter = ArgumentAsFloat(aArgument);
  return event;
}

}  // namespace engine
