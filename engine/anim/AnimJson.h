#pragma once
// Reading helpers shared by the clip and controller loaders (internal to engine/anim).

#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/Serialization.h"

namespace engine::anim {

// Parses a file into aRoot; logs "FILE: cannot be read" or "FILE: bad JSON: ..." and returns false on failure.
bool ParseJsonFile(const std::filesystem::path& aFile, simdjson::dom::parser& aParser, JsonValue& aRoot);

// The root must be an object; reports otherwise.
bool ExpectObject(JsonValue aValue, LoadContext& aContext);
// A string field: nullopt (reported) when of another kind.
std::optional<std::string> ReadString(JsonValue aValue, LoadContext& aContext);
// A number: nullopt (reported) when of another kind.
std::optional<double> ReadDouble(JsonValue aValue, LoadContext& aContext);
// An asset path given as "Animations/X" or {"asset": "Animations/X"}; nullopt (reported) otherwise.
std::optional<std::string> ReadAssetPath(JsonValue aValue, LoadContext& aContext);

}  // namespace engine::anim
