/*
 * Loads one content file into the caller's parser and hands back its root element; a failure is
 * logged once under the caller's name for the file and leaves the root untouched.
 */
#include "engine/data/Json.h"

#include "engine/core/Log.h"

namespace engine {

bool ParseJsonFile(const std::filesystem::path& aFile, simdjson::dom::parser& aParser, JsonValue& aRoot,
                   const std::string& aName) {
  auto result = aParser.load(aFile.string());
  if (result.error()) {
    Log::Error(aName + ": " + (result.error() == simdjson::IO_ERROR
                                   ? std::string("cannot be read")
                                   : std::string("bad JSON: ") + simdjson::error_message(result.error())));
    return false;
  }
  aRoot = result.value();
  return true;
}

}  // namespace engine
