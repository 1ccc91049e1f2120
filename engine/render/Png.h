#pragma once
// PNG encoding tuned for screenshots (fast rather than smallest). Decoding goes through engine/platform/ImageDecode.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// RGBA8 rows, top row first, aStride bytes apart (with aBgra, bytes in the order B, G, R, A: a little-endian
// ARGB8888 picture, taken as it is). zlib level 1 with run-length matching over the UP filter: four to seven times
// faster than a default encoder for a file at most about one and a half times larger.
std::vector<uint8_t> EncodePng(const uint8_t* aRgba, int aWidth, int aHeight, int aStride, bool aBgra = false);
// Writes the encoded picture; false (with an error logged) when the file cannot be written.
bool WritePng(const std::filesystem::path& aFile, const uint8_t* aRgba, int aWidth, int aHeight, int aStride,
              bool aBgra = false);

}  // namespace engine
