#include "engine/platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int kPlaceholderSize = 8;

uint32_t ReadBigEndian(std::string_view aBytes, size_t aOffset, size_t aCount) {
  uint32_t value = 0;
  for (size_t i = 0; i < aCount; ++i) value = (value << 8) | static_cast<uint8_t>(aBytes[aOffset + i]);
  return value;
}

std::optional<ImageHeader> ReadPngHeader(std::string_view aBytes) {
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (aBytes.size() < 24 || aBytes.substr(0, 8) != kSignature || aBytes.substr(12, 4) != "IHDR") return std::nullopt;
  const uint32_t width = ReadBigEndian(aBytes, 16, 4);
  const uint32_t height = ReadBigEndian(aBytes, 20, 4);
  if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return ImageHeader{ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(uint8_t aMarker) {
  // SOF0..SOF15 carry the frame size; C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) do not.
  return aMarker >= 0xc0 && aMarker <= 0xcf && aMarker != 0xc4 && aMarker != 0xc8 && aMarker != 0xcc;
}

std::optional<ImageHeader> ReadJpegHeader(std::string_view aBytes) {
  if (aBytes.size() < 4 || static_cast<uint8_t>(aBytes[0]) != 0xff || static_cast<uint8_t>(aBytes[1]) != 0xd8) {
    return std::nullopt;
  }
  size_t at = 2;
  while (at + 1 < aBytes.size()) {
    if (static_cast<uint8_t>(aBytes[at]) != 0xff) return std::nullopt;
    const auto marker = static_cast<uint8_t>(aBytes[at + 1]);
    if (marker == 0xff) {  // fill byte before a marker
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // markers without a segment
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;           // image data before any frame header
    if (at + 2 > aBytes.size()) return std::nullopt;
    const uint32_t length = ReadBigEndian(aBytes, at, 2);
    if (length < 2 || at + length > aBytes.size()) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // Segment: length (2), precision (1), height (2), width (2).
      if (length < 7) return std::nullopt;
      const auto height = static_cast<int>(ReadBigEndian(aBytes, at + 3, 2));
      const auto width = static_cast<int>(ReadBigEndian(aBytes, at + 5, 2));
      return ImageHeader{ImageFormat::Jpeg, width, height};
    }
    at += length;
  }
  return std::nullopt;
}

DecodedImage Failed(std::string aError) { return DecodedImage{PlaceholderImage(), std::move(aError)}; }

struct SurfaceDeleter {
  void operator()(SDL_Surface* aSurface) const { SDL_FreeSurface(aSurface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// libpng's errors jump back here; the message waits in the reader until then.
struct PngReader {
  std::string_view bytes;
  size_t at = 0;
  char message[160] = {};
};

void ReadPngBytes(png_structp aPng, png_bytep aOut, png_size_t aLength) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(aPng));
  if (reader->bytes.size() - reader->at < aLength) png_error(aPng, "image data cut short");
  std::memcpy(aOut, reader->bytes.data() + reader->at, aLength);
  reader->at += aLength;
}

void PngError(png_structp aPng, png_const_charp aMessage) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(aPng));
  std::snprintf(reader->message, sizeof reader->message, "%s", aMessage);
  png_longjmp(aPng, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Sets libpng up to read a PNG as 8-bit RGBA rows of aHeader's size and hands it to aRead, which reads the rows;
// libpng's errors end up in the message returned. aRead runs after libpng's jump point is set, and must own
// nothing that needs destroying when libpng jumps out of it.
template <class Read>
std::string ReadPng(std::string_view aBytes, const ImageHeader& aHeader, Read&& aRead) {
  const size_t rowBytes = static_cast<size_t>(aHeader.width) * 4;
  PngReader reader{aBytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, PngError, PngWarning);
  if (png == nullptr) return "cannot decode image: out of memory";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return std::string("cannot decode image: ") + (reader.message[0] ? reader.message : "out of memory");
  }
  png_set_read_fn(png, &reader, ReadPngBytes);
  png_set_user_limits(png, static_cast<png_uint_32>(aHeader.width), static_cast<png_uint_32>(aHeader.height));
  png_read_info(png, info);
  // Every layout to 8-bit RGBA: palettes and small greys expanded, transparency keys to alpha, 16 bits cut to 8.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != rowBytes) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "cannot decode image: unexpected row size";
  }
  try {
    aRead(png, passes);
  } catch (...) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

// Decodes a PNG straight into its final RGBA8 buffer (no intermediate picture), rows top to bottom. The buffer
// and the row list are made before libpng can jump back, so that nothing is left half-built.
std::string DecodePng(std::string_view aBytes, const ImageHeader& aHeader, ImagePixels& aOut) {
  const size_t rowBytes = static_cast<size_t>(aHeader.width) * 4;
  aOut.width = aHeader.width;
  aOut.height = aHeader.height;
  aOut.rgba.assign(rowBytes * static_cast<size_t>(aHeader.height), 0);
  std::vector<png_bytep> rows(static_cast<size_t>(aHeader.height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = aOut.rgba.data() + rowBytes * y;
  return ReadPng(aBytes, aHeader, [&rows](png_structp aPng, int) { png_read_image(aPng, rows.data()); });
}

// The header's checks of DecodeImage: empty when the picture may be decoded, else why not.
std::string CheckHeader(std::string_view aBytes, const std::optional<ImageHeader>& aHeader, int aMaxWidth,
                        int aMaxHeight) {
  if (!aHeader) return "not a PNG or JPEG image";
  if (aHeader->width <= 0 || aHeader->height <= 0) return "image has no pixels";
  if (aHeader->width > aMaxWidth || aHeader->height > aMaxHeight) {
    return "image of " + std::to_string(aHeader->width) + "x" + std::to_string(aHeader->height) +
           " exceeds the limit of " + std::to_string(aMaxWidth) + "x" + std::to_string(aMaxHeight);
  }
  if (aBytes.size() > static_cast<size_t>(INT32_MAX)) return "image file too large";
  return {};
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view aBytes) {
  if (auto png = ReadPngHeader(aBytes)) return png;
  return ReadJpegHeader(aBytes);
}

DecodedImage DecodeImage(std::string_view aBytes, int aMaxWidth, int aMaxHeight) {
  const std::optional<ImageHeader> header = ReadImageHeader(aBytes);
  if (std::string refused = CheckHeader(aBytes, header, aMaxWidth, aMaxHeight); !refused.empty()) {
    return Failed(std::move(refused));
  }
  if (header->format == ImageFormat::Png) {
    DecodedImage decoded;
    if (std::string error = DecodePng(aBytes, *header, decoded.pixels); !error.empty()) return Failed(std::move(error));
    return decoded;
  }
  // Only the decoder of the format the header named may run, so no other loader guesses at the bytes.
  SDL_RWops* stream = SDL_RWFromConstMem(aBytes.data(), static_cast<int>(aBytes.size()));
  if (stream == nullptr) return Failed(std::string("cannot read image bytes: ") + SDL_GetError());
  SurfacePtr loaded(IMG_LoadTyped_RW(stream, 1, "JPG"));
  if (!loaded) return Failed(std::string("cannot decode image: ") + IMG_GetError());
  if (loaded->w != header->width || loaded->h != header->height) return Failed("image size differs from its header");
  // Most pictures decode as RGBA already: a converted copy of those would only hold memory for a moment.
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!loaded) return Failed(std::string("cannot convert image: ") + SDL_GetError());
  }
  const SurfacePtr rgba = std::move(loaded);

  DecodedImage decoded;
  decoded.pixels.width = rgba->w;
  decoded.pixels.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  decoded.pixels.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(decoded.pixels.rgba.data() + rowBytes * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return decoded;
}

std::string DecodeImageRows(std::string_view aBytes, int aMaxWidth, int aMaxHeight,
                            const std::function<void(int, int)>& aBegin,
                            const std::function<void(const uint8_t*)>& aRow) {
  const std::optional<ImageHeader> header = ReadImageHeader(aBytes);
  if (std::string refused = CheckHeader(aBytes, header, aMaxWidth, aMaxHeight); !refused.empty()) return refused;
  if (header->format == ImageFormat::Png) {
    // One row at a time, unless the file is interlaced: its passes then fill a whole picture first.
    std::vector<uint8_t> row(static_cast<size_t>(header->width) * 4);
    bool interlaced = false;
    std::string error = ReadPng(aBytes, *header, [&](png_structp aPng, int aPasses) {
      interlaced = aPasses > 1;
      if (interlaced) return;
      aBegin(header->width, header->height);
      for (int y = 0; y < header->height; ++y) {
        png_read_row(aPng, row.data(), nullptr);
        aRow(row.data());
      }
    });
    if (!interlaced || !error.empty()) return error;
  }
  DecodedImage decoded = DecodeImage(aBytes, aMaxWidth, aMaxHeight);
  if (!decoded.error.empty()) return decoded.error;
  aBegin(decoded.pixels.width, decoded.pixels.height);
  const size_t rowBytes = static_cast<size_t>(decoded.pixels.width) * 4;
  for (int y = 0; y < decoded.pixels.height; ++y) aRow(decoded.pixels.rgba.data() + rowBytes * static_cast<size_t>(y));
  return {};
}

ImagePixels PlaceholderImage() {
  ImagePixels image;
  image.width = kPlaceholderSize;
  image.height = kPlaceholderSize;
  image.rgba.reserve(kPlaceholderSize * kPlaceholderSize * 4);
  for (int y = 0; y < kPlaceholderSize; ++y) {
    for (int x = 0; x < kPlaceholderSize; ++x) {
      const uint8_t level = ((x + y) % 2 == 0) ? 0x90 : 0xc0;
      image.rgba.insert(image.rgba.end(), {level, level, level, 0xff});
    }
  }
  return image;
}

}  // namespace engine
