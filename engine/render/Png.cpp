/*
 * Encodes 32-bit pixels as a PNG in memory with libpng, and optionally writes the result to a
 * file. libpng hands its output to AppendBytes, which collects it in the vector that EncodePng
 * returns. An empty vector means failure.
 */
#include "engine/render/Png.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

void AppendBytes(png_structp aPng, png_bytep aData, png_size_t aLength) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(aPng));
  out->insert(out->end(), aData, aData + aLength);
}

// The bytes are already in the vector, so there is nothing to flush.
void FlushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* aRgba, int aWidth, int aHeight, int aStride, bool aBgra) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return out;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, so a failure in any later call ends in
  // this branch. It must stay ahead of those calls.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Log::Error("PNG encoding failed");
    return {};
  }
  // One byte per pixel, a quarter of the raw size, as a first guess that saves regrowing; the
  // vector still grows if needed.
  out.reserve(static_cast<size_t>(aWidth) * aHeight);
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  // Run-length matching over the UP filter keeps flat pictures (a coloured-in page: 1.4 times SDL2_image's file,
  // where SUB with ordinary matching gave 2.5 times) and grainy ones (1.3 times) small, at level 1's speed.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, aWidth, aHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Swaps red and blue as the rows are written; the file itself is ordinary RGBA.
  if (aBgra) png_set_bgr(png);
  for (int y = 0; y < aHeight; ++y) {
    // aStride counts bytes and may exceed aWidth * 4 when rows are padded. The cast only suits
    // libpng's parameter type.
    png_write_row(png, const_cast<png_bytep>(aRgba + static_cast<size_t>(y) * aStride));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WritePng(const std::filesystem::path& aFile, const uint8_t* aRgba, int aWidth, int aHeight, int aStride,
              bool aBgra) {
  const std::vector<uint8_t> bytes = EncodePng(aRgba, aWidth, aHeight, aStride, aBgra);
  std::ofstream file(aFile, std::ios::binary | std::ios::trunc);
  // Covers both a failed encoding, which yields no bytes, and a file that could not be opened.
  if (bytes.empty() || !file) {
    Log::Error("cannot write picture " + aFile.string());
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace engine
