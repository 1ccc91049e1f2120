/*
 * Checks the kind of a JSON value before converting it, so that a wrong kind becomes an error in
 * the LoadContext and a false or nullopt result, on which the caller keeps its default and reads
 * on.
 */
#include "engine/anim/AnimJson.h"

#include "engine/core/Log.h"

namespace engine::anim {

bool ExpectObject(JsonValue aValue, LoadContext& aContext) {
  if (aValue.is_object()) return true;
  aContext.Error(std::string("expected an object, found ") + JsonTypeName(aValue));
  return false;
}

std::optional<std::string> ReadString(JsonValue aValue, LoadContext& aContext) {
  if (aValue.is_string()) return std::string(std::string_view(aValue));
  aContext.Error(std::string("expected a string, found ") + JsonTypeName(aValue));
  return std::nullopt;
}

std::optional<double> ReadDouble(JsonValue aValue, LoadContext& aContext) {
  double number = 0.0;
  if (ReadNumber(aValue, number)) return number;
  aContext.Error(std::string("expected a number, found ") + JsonTypeName(aValue));
  return std::nullopt;
}

std::optional<std::string> ReadAssetPath(JsonValue aValue, LoadContext& aContext) {
  if (aValue.is_string()) return std::string(std::string_view(aValue));
  if (aValue.is_object()) {
    // A missing key comes back as an error, which must be tested before value() is called. It ends
    // in the report below, as does an asset that is not a string.
    auto asset = aValue["asset"];
    if (!asset.error() && asset.value().is_string()) return std::string(std::string_view(asset.value()));
  }
  aContext.Error(std::string("expected an asset path or {\"asset\": PATH}, found ") + JsonTypeName(aValue));
  return std::nullopt;
}

}  // namespace engine::anim
