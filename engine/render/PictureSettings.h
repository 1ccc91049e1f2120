#pragma once
// The optional settings file beside a picture, NAME.png.json: {"pixelsPerUnit", "pivot"} for sprites and
// "readable" for any texture.

#include <filesystem>
#include <string>

#include "engine/data/Json.h"

namespace engine {

// The settings as a JSON object; an empty object when there is no file, or when it is not a JSON object (logged,
// or told in aError when given).
Json ReadPictureSettings(const std::filesystem::path& aPicture, std::string* aError = nullptr);
// Whether a content picture keeps its pixels for code to read and paint: "readable" [false].
inline bool ReadableSetting(const Json& aSettings) {
  const auto readable = aSettings.find("readable");
  return readable != aSettings.end() && readable->is_boolean() && readable->get<bool>();
}

}  // namespace engine
