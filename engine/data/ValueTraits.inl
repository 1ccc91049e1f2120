#pragma once
// ValueTraits specialisations for the kinds of stored values; included from Serialization.h.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"

namespace engine {

// The template object of a prefab asset ("Prefabs/Cone"), for object fields that name a prefab.
GameObject* LoadPrefabTemplate(const std::string& aPath, LoadContext& aContext);
const EnumInfo* FindEnumInfo(std::type_index aType);
const std::string* EnumName(std::type_index aType, int aValue);
// Reads an enum given by name or number; false (with an error) if it is neither.
bool ReadEnum(std::type_index aType, JsonValue aValue, LoadContext& aContext, int& aOut);

template <class T>
struct CopyByAssignment {
  static void Copy(T& aTarget, const T& aSource, CopyContext&) { aTarget = aSource; }
};

template <>
struct ValueTraits<bool> : CopyByAssignment<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static void Load(bool& aValue, JsonValue aJson, LoadContext& aContext) {
    if (aJson.is_bool()) {
      aValue = bool(aJson);
    } else if (double number; ReadNumber(aJson, number) && (number == 0.0 || number == 1.0)) {
      aValue = number != 0.0;
    } else {
      aContext.Error(std::string("expected true or false, found ") + JsonTypeName(aJson));
    }
  }
  static Json Save(const bool& aValue, SaveContext&) { return aValue; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : CopyByAssignment<T> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Load(T& aValue, JsonValue aJson, LoadContext& aContext) {
    if (ReadWholeNumber(aJson, aValue)) return;
    double number;
    if (ReadNumber(aJson, number)) {
      aContext.Error("expected a whole number " + WholeNumberRange<T>() + ", found " + JsonNumberText(number));
    } else {
      aContext.Error(std::string("expected a whole number, found ") + JsonTypeName(aJson));
    }
  }
  static Json Save(const T& aValue, SaveContext&) { return aValue; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : CopyByAssignment<T> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void Load(T& aValue, JsonValue aJson, LoadContext& aContext) {
    double number;
    if (ReadNumber(aJson, number)) {
      aValue = static_cast<T>(number);
    } else {
      aContext.Error(std::string("expected a number, found ") + JsonTypeName(aJson));
    }
  }
  static Json Save(const T& aValue, SaveContext&) { return aValue; }
};

template <>
struct ValueTraits<std::string> : CopyByAssignment<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Load(std::string& aValue, JsonValue aJson, LoadContext& aContext) {
    if (aJson.is_string()) {
      aValue = std::string(std::string_view(aJson));
    } else if (aJson.is_null()) {
      aValue.clear();
    } else {
      aContext.Error(std::string("expected a string, found ") + JsonTypeName(aJson));
    }
  }
  static Json Save(const std::string& aValue, SaveContext&) { return aValue; }
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByAssignment<E> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static void Load(E& aValue, JsonValue aJson, LoadContext& aContext) {
    int number = 0;
    if (ReadEnum(std::type_index(typeid(E)), aJson, aContext, number)) aValue = static_cast<E>(number);
  }
  static Json Save(const E& aValue, SaveContext&) {
    if (const std::string* name = EnumName(std::type_index(typeid(E)), static_cast<int>(aValue))) return *name;
    return static_cast<int>(aValue);
  }
};

// Vectors, colours and rotations are arrays of numbers.
bool ReadFloats(JsonValue aJson, float* aOut, size_t aMin, size_t aMax, LoadContext& aContext, size_t* aCount = nullptr);

template <>
struct ValueTraits<Vector2> : CopyByAssignment<Vector2> {
  static constexpr FieldKind kind = FieldKind::Vector2;
  static void Load(Vector2& aValue, JsonValue aJson, LoadContext& aContext) {
    float v[2];
    if (ReadFloats(aJson, v, 2, 2, aContext)) aValue = Vector2(v[0], v[1]);
  }
  static Json Save(const Vector2& aValue, SaveContext&) { return Json::array({aValue.x, aValue.y}); }
};

template <>
struct ValueTraits<Vector3> : CopyByAssignment<Vector3> {
  static constexpr FieldKind kind = FieldKind::Vector3;
  static void Load(Vector3& aValue, JsonValue aJson, LoadContext& aContext) {
    float v[3] = {0, 0, 0};
    if (ReadFloats(aJson, v, 2, 3, aContext)) aValue = Vector3(v[0], v[1], v[2]);
  }
  static Json Save(const Vector3& aValue, SaveContext&) { return Json::array({aValue.x, aValue.y, aValue.z}); }
};

template <>
struct ValueTraits<Color> : CopyByAssignment<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static void Load(Color& aValue, JsonValue aJson, LoadContext& aContext) {
    float v[4] = {1, 1, 1, 1};
    if (ReadFloats(aJson, v, 3, 4, aContext)) aValue = Color(v[0], v[1], v[2], v[3]);
  }
  static Json Save(const Color& aValue, SaveContext&) { return Json::array({aValue.r, aValue.g, aValue.b, aValue.a}); }
};

// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct ValueTraits<Quaternion> : CopyByAssignment<Quaternion> {
  static constexpr FieldKind kind = FieldKind::Quaternion;
  static void Load(Quaternion& aValue, JsonValue aJson, LoadContext& aContext) {
    float v[4] = {0, 0, 0, 1};
    size_t count = 0;
    if (!ReadFloats(aJson, v, 3, 4, aContext, &count)) return;
    aValue = count == 3 ? EulerToQuaternion(Vector3(v[0], v[1], v[2])) : glm::normalize(Quaternion(v[3], v[0], v[1], v[2]));
  }
  static Json Save(const Quaternion& aValue, SaveContext&) {
    const Vector3 e = QuaternionToEuler(aValue);
    return Json::array({e.x, e.y, e.z});
  }
};

// {"ref": ID} is an object, {"ref": ID, "component": TYPE} one of its components; {"asset": "Prefabs/X"} is
// that prefab's template (or the template root's component, for a component field).
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static void Load(Ref<T>& aValue, JsonValue aJson, LoadContext& aContext);
  static Json Save(const Ref<T>& aValue, SaveContext& aContext) { return aContext.Reference(aValue.Get()); }
  static void Copy(Ref<T>& aTarget, const Ref<T>& aSource, CopyContext& aContext) {
    aTarget = Ref<T>(dynamic_cast<T*>(aContext.Map(aSource.Get())));
  }
};

// Resolves a loaded reference to the T it names: the object itself, the named component, or the first
// component that is a T.
template <class T>
T* ResolveAs(GameObject* aObject, Component* aComponent) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return aObject;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (aComponent != nullptr) return dynamic_cast<T*>(aComponent);
    return aObject ? aObject->GetComponent<T>() : nullptr;
  } else {
    return aComponent ? static_cast<Object*>(aComponent) : static_cast<Object*>(aObject);
  }
}

template <class T>
void ValueTraits<Ref<T>>::Load(Ref<T>& aValue, JsonValue aJson, LoadContext& aContext) {
  if (aJson.is_null()) {
    aValue.Reset();
    return;
  }
  if (aJson.is_object()) {
    auto ref = aJson["ref"];
    if (!ref.error() && ref.value().is_string()) {
      std::string component;
      auto componentJson = aJson["component"];
      if (!componentJson.error() && componentJson.value().is_string()) {
        component = std::string(std::string_view(componentJson.value()));
      }
      Ref<T>* target = &aValue;
      aContext.AddReference(std::string(std::string_view(ref.value())), component,
                            [target](GameObject* aObject, Component* aComponent) {
                              *target = Ref<T>(ResolveAs<T>(aObject, aComponent));
                            });
      return;
    }
    auto asset = aJson["asset"];
    if (!asset.error() && asset.value().is_string()) {
      // A prefab's template object, or (for a component field) its root's component of that type.
      GameObject* prefab = LoadPrefabTemplate(std::string(std::string_view(asset.value())), aContext);
      aValue = Ref<T>(prefab ? ResolveAs<T>(prefab, nullptr) : nullptr);
      if (prefab != nullptr && !aValue) aContext.Error("the prefab's root has no component of the field's type");
      return;
    }
  }
  aContext.Error(std::string("expected a reference {\"ref\": ID}, found ") + JsonTypeName(aJson));
}

// {"asset": PATH}: loaded (and cached) at once.
template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr FieldKind kind = FieldKind::AssetRef;
  static void Load(std::shared_ptr<T>& aValue, JsonValue aJson, LoadContext& aContext) {
    if (aJson.is_null()) {
      aValue.reset();
      return;
    }
    if (aJson.is_object()) {
      auto asset = aJson["asset"];
      if (!asset.error() && asset.value().is_string()) {
        const std::string path(std::string_view(asset.value()));
        std::string whyNot;
        aValue = Assets::Load<T>(path, &whyNot);
        if (!aValue && !whyNot.empty()) aContext.Error(whyNot);
        return;
      }
    }
    aContext.Error(std::string("expected an asset {\"asset\": PATH}, found ") + JsonTypeName(aJson));
  }
  static Json Save(const std::shared_ptr<T>& aValue, SaveContext&) {
    if (!aValue) return nullptr;
    return Json{{"asset", aValue->assetPath}};
  }
  static void Copy(std::shared_ptr<T>& aTarget, const std::shared_ptr<T>& aSource, CopyContext&) { aTarget = aSource; }
};

template <class V>
struct ValueTraits<std::vector<V>> {
  static constexpr FieldKind kind = FieldKind::List;
  static void Load(std::vector<V>& aValue, JsonValue aJson, LoadContext& aContext) {
    if (aJson.is_null()) {
      aValue.clear();
      return;
    }
    if (!aJson.is_array()) {
      aContext.Error(std::string("expected a list, found ") + JsonTypeName(aJson));
      return;
    }
    simdjson::dom::array array(aJson);
    // Sized first: references recorded while loading point into the elements, which must not move afterwards.
    aValue.clear();
    aValue.resize(array.size());
    size_t i = 0;
    for (JsonValue item : array) {
      ScopedPlace place(aContext, "[" + std::to_string(i) + "]");
      ValueTraits<V>::Load(aValue[i], item, aContext);
      ++i;
    }
  }
  static Json Save(const std::vector<V>& aValue, SaveContext& aContext) {
    Json out = Json::array();
    for (const V& item : aValue) out.push_back(ValueTraits<V>::Save(item, aContext));
    return out;
  }
  static void Copy(std::vector<V>& aTarget, const std::vector<V>& aSource, CopyContext& aContext) {
    aTarget.clear();
    aTarget.resize(aSource.size());
    for (size_t i = 0; i < aSource.size(); ++i) ValueTraits<V>::Copy(aTarget[i], aSource[i], aContext);
  }
};

// A stored record held by value: its described fields.
template <class R>
struct ValueTraits<R, std::enable_if_t<std::is_base_of_v<Reflectable, R> && !std::is_base_of_v<Object, R>>> {
  static constexpr FieldKind kind = FieldKind::Record;
  static void Load(R& aValue, JsonValue aJson, LoadContext& aContext) {
    if (!aJson.is_object()) {
      aContext.Error(std::string("expected an object, found ") + JsonTypeName(aJson));
      return;
    }
    LoadFields(aValue, R::StaticType(), aJson, aContext);
  }
  static Json Save(const R& aValue, SaveContext& aContext) { return SaveFields(aValue, R::StaticType(), aContext); }
  static void Copy(R& aTarget, const R& aSource, CopyContext& aContext) {
    CopyFields(aTarget, aSource, R::StaticType(), aContext);
  }
};

// An owned record of any registered subtype: {"type": NAME, FIELD: VALUE, ...}; null is none.
template <class R>
struct ValueTraits<std::unique_ptr<R>, std::enable_if_t<std::is_base_of_v<Reflectable, R>>> {
  static constexpr FieldKind kind = FieldKind::Polymorphic;
  static void Load(std::unique_ptr<R>& aValue, JsonValue aJson, LoadContext& aContext) {
    std::unique_ptr<Reflectable> made = LoadPolymorphic(aJson, R::StaticType(), aContext);
    aValue.reset(dynamic_cast<R*>(made.get()));
    if (aValue) made.release();
  }
  static Json Save(const std::unique_ptr<R>& aValue, SaveContext& aContext) {
    if (!aValue) return nullptr;
    const TypeInfo* type = TypeOfReflectable(*aValue);
    Json out = Json{{"type", type ? type->name : std::string("?")}};
    if (type) out.update(SaveFields(*aValue, *type, aContext));
    return out;
  }
  static void Copy(std::unique_ptr<R>& aTarget, const std::unique_ptr<R>& aSource, CopyContext& aContext) {
    aTarget.reset();
    if (!aSource) return;
    std::unique_ptr<Reflectable> made = CopyPolymorphic(*aSource, aContext);
    aTarget.reset(dynamic_cast<R*>(made.get()));
    if (aTarget) made.release();
  }
};

// A link to any object: a scene object or component (weak) or an asset (held).
struct AnyObject {
  Ref<Object> ref;
  AssetPtr asset;
  Object* Get() const { return asset ? static_cast<Object*>(asset.get()) : ref.Get(); }
};

template <>
struct ValueTraits<AnyObject> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static void Load(AnyObject& aValue, JsonValue aJson, LoadContext& aContext);
  static Json Save(const AnyObject& aValue, SaveContext& aContext);
  static void Copy(AnyObject& aTarget, const AnyObject& aSource, CopyContext& aContext) {
    aTarget.asset = aSource.asset;
    aTarget.ref = Ref<Object>(aContext.Map(aSource.ref.Get()));
  }
};

}  // namespace engine
