#pragma once
// JSON: content is read with simdjson (scene files are large and loading is on the critical path); what the
// engine writes (--dump, reports) is built with nlohmann's ordered json.

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <filesystem>
#include <string>

namespace engine {

using JsonValue = simdjson::dom::element;
using Json = nlohmann::ordered_json;

// Parses a content file into aParser; false, with one error "NAME: cannot be read" or "NAME: bad JSON: ...", if
// it cannot. The document lives as long as the parser.
bool ParseJsonFile(const std::filesystem::path& aFile, simdjson::dom::parser& aParser, JsonValue& aRoot,
                   const std::string& aName);

}  // namespace engine
