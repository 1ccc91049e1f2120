#pragma once
// JSON: content is read with simdjson (scene files are large and loading is on the critical path); what the
// engine writes (--dump, reports) is built with nlohmann's ordered json.

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace engine {

using JsonValue = simdjson::dom::element;
using Json = nlohmann::ordered_json;

}  // namespace engine
