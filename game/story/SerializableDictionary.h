#pragma once
// A dictionary stored as two parallel lists (keys and values, in insertion order) and turned into a hash map by
// Initialize. A list may be absent (null in the data); then Initialize leaves the dictionary absent too.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// An optional value: null in the data is absent.
template <class V>
struct ValueTraits<std::optional<V>> {
  static constexpr FieldKind kind = ValueTraits<V>::kind;
  static void Load(std::optional<V>& aValue, JsonValue aJson, LoadContext& aContext) {
    if (aJson.is_null()) {
      aValue.reset();
      return;
    }
    ValueTraits<V>::Load(aValue.emplace(), aJson, aContext);
  }
  static Json Save(const std::optional<V>& aValue, SaveContext& aContext) {
    return aValue ? ValueTraits<V>::Save(*aValue, aContext) : Json(nullptr);
  }
  static void Copy(std::optional<V>& aTarget, const std::optional<V>& aSource, CopyContext& aContext) {
    if (!aSource) {
      aTarget.reset();
      return;
    }
    ValueTraits<V>::Copy(aTarget.emplace(), *aSource, aContext);
  }
};

}  // namespace engine

template <class K, class V>
class SerializableDictionary : public engine::Reflectable {
 public:
  // Stored; keyList[i] goes with valueList[i].
  std::optional<std::vector<K>> keyList = std::vector<K>();
  std::optional<std::vector<V>> valueList = std::vector<V>();
  // Run-time: built by Initialize.
  bool alreadyInitialized = false;
  std::optional<std::unordered_map<K, V>> dictionary;

  // Builds the hash map from the lists, once; later changes to the lists are not seen. Lists of unequal length
  // are paired up to the shorter one and a repeated key keeps its first value, each with a warning.
  void Initialize() {
    if (alreadyInitialized || !keyList || !valueList) return;
    dictionary.emplace();
    if (keyList->size() != valueList->size()) {
      engine::Log::Warning("StoryTime data error: a dictionary has " + std::to_string(keyList->size()) +
                           " keys but " + std::to_string(valueList->size()) + " values; the extra entries are ignored");
    }
    const size_t count = std::min(keyList->size(), valueList->size());
    for (size_t i = 0; i < count; ++i) {
      if (!dictionary->emplace((*keyList)[i], (*valueList)[i]).second) {
        engine::Log::Warning("StoryTime data error: a dictionary repeats a key at position " + std::to_string(i) +
                             "; the first value is kept");
      }
    }
    alreadyInitialized = true;
  }

  // The value under aKey in the built map, or null (also before Initialize).
  const V* Find(const K& aKey) const {
    if (!dictionary) return nullptr;
    auto it = dictionary->find(aKey);
    return it == dictionary->end() ? nullptr : &it->second;
  }
  V* Find(const K& aKey) { return const_cast<V*>(std::as_const(*this).Find(aKey)); }

 protected:
  template <class T>
  static void DescribeLists(engine::TypeBuilder<T>& t) {
    t.Field("keyList", &SerializableDictionary::keyList);
    t.Field("valueList", &SerializableDictionary::valueList);
  }
};

// One event's reference table: name to scene object, component or asset.
class StringObjectDictionary : public SerializableDictionary<std::string, engine::AnyObject> {
 public:
  ENGINE_TYPE(StringObjectDictionary)
  static void Describe(engine::TypeBuilder<StringObjectDictionary>& t) { DescribeLists(t); }
};

// A sequence's table of its events' reference tables, keyed by event GUID.
class ObjectReferenceDictionary : public SerializableDictionary<std::string, StringObjectDictionary> {
 public:
  ENGINE_TYPE(ObjectReferenceDictionary)
  static void Describe(engine::TypeBuilder<ObjectReferenceDictionary>& t) { DescribeLists(t); }
};
