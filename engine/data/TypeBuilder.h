/*
 * Turns the member pointers named in a class's Describe into the field and operation records of
 * its TypeInfo. Register adds the TypeInfo, sets its factory where T can be created, then runs
 * Describe with a TypeBuilder that appends to it. Fields become objects that hand values to
 * ValueTraits<V>, and operations become lambdas that convert an Argument before calling the
 * method. The records reach the object through an unchecked static_cast from Reflectable, so they
 * may be used only on objects of the described type or one derived from it.
 */
#pragma once
// Describing a type's fields and operations: used inside a class's static Describe(TypeBuilder<T>&).
//   t.Field("speed", &Car::speed);
//   t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
//   t.Operation("Honk", &Car::Honk);            // void(), or one string/int/float/bool/object argument, or
//                                               // const EventArguments& (all of an animation event's parameters)

#include <concepts>
#include <string>
#include <type_traits>

namespace engine {

// Owner is the described class and C the class that declares the member. They differ when a class
// describes an inherited member, because &Derived::speed has the type V Base::* if Base declares
// speed.
template <class Owner, class C, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string aName, V C::*aMember) : FieldInfo(std::move(aName), ValueTraits<V>::kind), member_(aMember) {}
  void Load(Reflectable& aOwner, JsonValue aValue, LoadContext& aContext) const override {
    ValueTraits<V>::Load(static_cast<Owner&>(aOwner).*member_, aValue, aContext);
  }
  Json Save(const Reflectable& aOwner, SaveContext& aContext) const override {
    return ValueTraits<V>::Save(static_cast<const Owner&>(aOwner).*member_, aContext);
  }
  void Copy(Reflectable& aTarget, const Reflectable& aSource, CopyContext& aContext) const override {
    ValueTraits<V>::Copy(static_cast<Owner&>(aTarget).*member_, static_cast<const Owner&>(aSource).*member_, aContext);
  }

 private:
  V C::*member_;
};

template <class Owner, class V, class Getter, class Setter>
class PropertyField final : public FieldInfo {
 public:
  PropertyField(std::string aName, Getter aGet, Setter aSet)
      : FieldInfo(std::move(aName), ValueTraits<V>::kind), get_(aGet), set_(aSet) {}
  void Load(Reflectable& aOwner, JsonValue aValue, LoadContext& aContext) const override {
    auto& owner = static_cast<Owner&>(aOwner);
    // Loading starts from the getter's current value, so whatever ValueTraits leaves untouched
    // goes back as it was. The setter then runs in any case, even when the value has not changed.
    V value = (owner.*get_)();
    ValueTraits<V>::Load(value, aValue, aContext);
    (owner.*set_)(value);
  }
  Json Save(const Reflectable& aOwner, SaveContext& aContext) const override {
    const V value = (static_cast<const Owner&>(aOwner).*get_)();
    return ValueTraits<V>::Save(value, aContext);
  }
  // Assigns through the target's setter, so the setter's side effects happen on a copy just as
  // they do on a load.
  void Copy(Reflectable& aTarget, const Reflectable& aSource, CopyContext&) const override {
    (static_cast<Owner&>(aTarget).*set_)((static_cast<const Owner&>(aSource).*get_)());
  }

 private:
  Getter get_;
  Setter set_;
};

// Converts a call's argument to what an operation takes.
std::string ArgumentAsString(const Argument& aArgument);
int ArgumentAsInt(const Argument& aArgument);
float ArgumentAsFloat(const Argument& aArgument);
bool ArgumentAsBool(const Argument& aArgument);
Object* ArgumentAsObject(const Argument& aArgument);
EventArguments ArgumentAsEvent(const Argument& aArgument);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& aInfo) : info_(aInfo) {}

  template <class C, class V>
  TypeBuilder& Field(std::string aName, V C::*aMember) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the described class or a base");
    info_.fields.push_back(std::make_unique<MemberField<T, C, V>>(std::move(aName), aMember));
    return *this;
  }

  template <class C, class V, class S>
  TypeBuilder& Property(std::string aName, V (C::*aGet)() const, void (C::*aSet)(S)) {
    using Value = std::remove_cvref_t<V>;
    info_.fields.push_back(std::make_unique<PropertyField<T, Value, decltype(aGet), decltype(aSet)>>(
        std::move(aName), aGet, aSet));
    return *this;
  }

  template <class C>
  TypeBuilder& Operation(std::string aName, void (C::*aMethod)()) {
    // The lambda ignores its argument, so an operation without parameters can be called with an
    // Argument of any kind.
    info_.operations.push_back(
        {std::move(aName), ArgKind::None, [aMethod](Reflectable& aTarget, const Argument&) {
           (static_cast<T&>(aTarget).*aMethod)();
         }});
    return *this;
  }

  template <class C, class A>
  TypeBuilder& Operation(std::string aName, void (C::*aMethod)(A)) {
    using Arg = std::remove_cvref_t<A>;
    ArgKind kind;
    // bool is tested before the integral types because std::is_integral_v<bool> is true; in the
    // other order a bool method would be listed as Int. The lambda below repeats this order, so a
    // new kind needs a branch in both chains.
    if constexpr (std::is_same_v<Arg, std::string>) {
      kind = ArgKind::String;
    } else if constexpr (std::is_same_v<Arg, bool>) {
      kind = ArgKind::Bool;
    } else if constexpr (std::is_integral_v<Arg>) {
      kind = ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<Arg>) {
      kind = ArgKind::Float;
    } else if constexpr (std::is_same_v<Arg, EventArguments>) {
      kind = ArgKind::Event;
    } else {
      static_assert(std::is_pointer_v<Arg>, "operations take a string, number, bool or object pointer");
      kind = ArgKind::Object;
    }
    // The converted value is a temporary that lives until the call ends, so a method taking a
    // const reference must copy what it wants to keep. An object of the wrong class does not stop
    // the call: dynamic_cast yields null and the method runs with that.
    info_.operations.push_back({std::move(aName), kind, [aMethod](Reflectable& aTarget, const Argument& aArgument) {
                                  T& target = static_cast<T&>(aTarget);
                                  if constexpr (std::is_same_v<Arg, std::string>) {
                                    (target.*aMethod)(ArgumentAsString(aArgument));
                                  } else if constexpr (std::is_same_v<Arg, bool>) {
                                    (target.*aMethod)(ArgumentAsBool(aArgument));
                                  } else if constexpr (std::is_integral_v<Arg>) {
                                    (target.*aMethod)(static_cast<Arg>(ArgumentAsInt(aArgument)));
                                  } else if constexpr (std::is_floating_point_v<Arg>) {
                                    (target.*aMethod)(static_cast<Arg>(ArgumentAsFloat(aArgument)));
                                  } else if constexpr (std::is_same_v<Arg, EventArguments>) {
                                    (target.*aMethod)(ArgumentAsEvent(aArgument));
                                  } else {
                                    using Pointee = std::remove_pointer_t<Arg>;
                                    (target.*aMethod)(dynamic_cast<Arg>(
                                        static_cast<std::conditional_t<std::is_const_v<Pointee>, const Object*,
                                                                       Object*>>(ArgumentAsObject(aArgument))));
                                  }
                                }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// A derived class without its own Describe still sees its base's, but that one takes
// TypeBuilder<Base>&, an unrelated type. The concept is then false, and the base's fields are not
// listed a second time under the derived class.
template <class T>
concept Describable = requires(TypeBuilder<T>& aBuilder) { T::Describe(aBuilder); };

template <class T, class Base>
const TypeInfo& TypeRegistry::Register(std::string_view aName) {
  const TypeInfo* base = nullptr;
  // Asking for Base::StaticType() registers the base first if that has not happened yet, so the
  // base pointer is ready before T is added.
  if constexpr (!std::is_void_v<Base>) base = &Base::StaticType();
  TypeInfo& info = Add(std::type_index(typeid(T)), aName, base);
  // The factory stays empty for an abstract class or one without a default constructor. Create
  // then returns null, and Nearest passes the type over.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.factory = [] { return std::unique_ptr<Reflectable>(std::make_unique<T>()); };
  }
  if constexpr (Describable<T>) {
    // Describe runs while the static local of ENGINE_DEFINE_TYPE's StaticType is still being
    // initialized. It must not call T::StaticType() itself, since re-entering that initialization
    // is undefined behaviour.
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

}  // namespace engine
