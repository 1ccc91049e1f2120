#pragma once
// PNG encoding tuned for screenshots (fast rather than smallest) and image decoding into RGBA8 rows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// RGBA8 rows, top row first, aStride bytes apart. zlib level 1 with the SUB filter: about four times faster than
// a default encoder for a file a little larger.
std::vector<uint8_t> EncodePng(const uint8_t* aRgba, int aWidth, int aHeight, int aStride);
// Writes the encoded picture; false (with an error logged) when the file cannot be written.
bool WritePng(const std::filesystem::path& aFile, const uint8_t* aRgba, int aWidth, int aHeight, int aStride);

struct DecodedPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first, 4 bytes per pixel
};
// PNG or JPEG bytes to RGBA8; none (with an error logged) when they do not decode.
std::optional<DecodedPixels> DecodeImageBytes(std::span<const uint8_t> aBytes);

}  // namespace engine
