#pragma once
// The optional settings file beside a picture, NAME.png.json: {"pixelsPerUnit", "pivot"} for sprites and
// "readable" for any texture.

#include <filesystem>

#include "engine/data/Json.h"

namespace engine {

// The settings as a JSON object; an empty object when there is no file, or when it is not a JSON object (logged).
Json ReadPictureSettings(const std::filesystem::path& aPicture);

}  // namespace engine
