#pragma once
// The type registry: every component, stored record and story event describes its stored fields (name, kind,
// default) and its operations callable by name. Loaders, Instantiate, --dump and persistent calls all go
// through it, so a class is loadable from content once it is registered.
//
// In the class (public section):      ENGINE_TYPE(SpriteRenderer)
//                                      static void Describe(TypeBuilder<SpriteRenderer>& t);   // optional
// In its .cpp:                         ENGINE_DEFINE_TYPE(SpriteRenderer, "SpriteRenderer", Behaviour)
// Then list it in its module's registration function so that name lookups find it before first use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"
#include "engine/data/Serialization.h"

namespace engine {

// One stored field of a type.
class FieldInfo {
 public:
  FieldInfo(std::string aName, FieldKind aKind) : name(std::move(aName)), kind(aKind) {}
  virtual ~FieldInfo() = default;
  std::string name;
  FieldKind kind;

  virtual void Load(Reflectable& aOwner, JsonValue aValue, LoadContext& aContext) const = 0;
  virtual Json Save(const Reflectable& aOwner, SaveContext& aContext) const = 0;
  virtual void Copy(Reflectable& aTarget, const Reflectable& aSource, CopyContext& aContext) const = 0;
};

// Every parameter of an animation event, for operations that take the whole event.
struct EventArguments {
  Object* objectReferenceParameter = nullptr;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
};

// The argument of an operation called by name (button clicks, animation events, story actions). The kinds are
// listed in the order of the Argument alternatives.
enum class ArgKind { None, String, Int, Float, Bool, Object, Event };
using Argument = std::variant<std::monostate, std::string, int, float, bool, Object*, EventArguments>;

struct OperationInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  std::function<void(Reflectable&, const Argument&)> call;
};

class TypeInfo {
 public:
  std::string name;       // as content spells it, without the "Tarnwick.StoryTime." prefix
  std::string fullName;   // with it, for classes of that namespace
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Reflectable>()> factory;  // empty for abstract types
  std::vector<std::unique_ptr<FieldInfo>> fields;          // this class's own, in declaration order
  std::vector<OperationInfo> operations;

  bool IsA(std::string_view aName) const;
  bool IsA(const TypeInfo& aType) const;
  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view aName) const;
  const OperationInfo* FindOperation(std::string_view aName) const;
  // Every stored field, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  std::unique_ptr<Reflectable> Create() const { return factory ? factory() : nullptr; }
  // Calls an operation by name, converting the argument to what it takes; false if there is none.
  bool Invoke(Reflectable& aTarget, std::string_view aName, const Argument& aArgument) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int aValue) const;
  const int* ValueOf(std::string_view aName) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Accepts content names with or without the "Tarnwick.StoryTime." prefix.
  const TypeInfo* Find(std::string_view aName) const;
  const TypeInfo* Find(std::type_index aType) const;
  const EnumInfo* FindEnum(std::type_index aType) const;
  std::vector<const TypeInfo*> All() const;
  // The registered concrete type that is a aBase whose name is nearest to aName (fewest letters to add, drop or
  // change, case and the "Tarnwick.StoryTime." prefix aside), when it is near enough to be a slip of the keys:
  // at most a third of the name's letters, and at most 3. Null when none is, or when aName names a type.
  const TypeInfo* Nearest(std::string_view aName, const TypeInfo& aBase) const;

  template <class T, class Base>
  const TypeInfo& Register(std::string_view aName);
  template <class E>
  void RegisterEnum(std::string aName, std::vector<std::pair<std::string, int>> aValues) {
    enums_[std::type_index(typeid(E))] = EnumInfo{std::move(aName), std::move(aValues)};
  }

 private:
  TypeInfo& Add(std::type_index aType, std::string_view aName, const TypeInfo* aBase);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine

#define ENGINE_TYPE(Class)                       \
  static const ::engine::TypeInfo& StaticType(); \
  const ::engine::TypeInfo* GetType() const override { return &StaticType(); }

// Base is the registered base class, or void for a root of the hierarchy.
#define ENGINE_DEFINE_TYPE(Class, Name, Base)                                                 \
  const ::engine::TypeInfo& Class::StaticType() {                                             \
    static const ::engine::TypeInfo& type = ::engine::TypeRegistry::Get().Register<Class, Base>(Name); \
    return type;                                                                              \
  }

#include "engine/data/ValueTraits.inl"
#include "engine/data/TypeBuilder.h"
