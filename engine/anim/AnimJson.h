#pragma once
// Reading helpers shared by the clip and controller loaders (internal to engine/anim).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/Serialization.h"

namespace engine::anim {

// The root must be an object; reports otherwise.
bool ExpectObject(JsonValue aValue, LoadContext& aContext);
// A string field: nullopt (reported) when of another kind.
std::optional<std::string> ReadString(JsonValue aValue, LoadContext& aContext);
// A number: nullopt (reported) when of another kind.
std::optional<double> ReadDouble(JsonValue aValue, LoadContext& aContext);
// Calls aLoad on each item of a list, with the item's index as the place; reports a value that is not a list.
template <class F>
void ForEachInList(JsonValue aValue, LoadContext& aContext, F aLoad) {
  if (!aValue.is_array()) {
    aContext.Error(std::string("expected a list, found ") + JsonTypeName(aValue));
    return;
  }
  size_t i = 0;
  for (JsonValue item : simdjson::dom::array(aValue)) {
    ScopedPlace index(aContext, "[" + std::to_string(i++) + "]");
    aLoad(item);
  }
}

// Reads an asset file with T::FromJson; null when it cannot be read or is not JSON.
template <class T>
std::shared_ptr<T> LoadJsonAsset(const std::filesystem::path& aFile) {
  simdjson::dom::parser parser;
  JsonValue root;
  if (!ParseJsonFile(aFile, parser, root, aFile.string())) return nullptr;
  LoadContext context(aFile.string());
  return T::FromJson(root, context);
}

// An asset path given as "Animations/X" or {"asset": "Animations/X"}; nullopt (reported) otherwise.
std::optional<std::string> ReadAssetPath(JsonValue aValue, LoadContext& aContext);

}  // namespace engine::anim
