#pragma once
// Turning PNG and JPEG bytes into RGBA8 pixels, with the size read from the header first so that a hostile file
// cannot make the decoder allocate a huge picture. PNGs decode straight into the final buffer, on any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Rows top to bottom, 4 bytes per pixel in the order R, G, B, A.
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  int width = 0;
  int height = 0;
};

// The format and size a PNG (IHDR) or JPEG (first frame header) declares; none for anything else or a cut header.
std::optional<ImageHeader> ReadImageHeader(std::string_view aBytes);

struct DecodedImage {
  ImagePixels pixels;  // the placeholder when error is set
  std::string error;   // empty on success
};

// Decodes PNG or JPEG bytes whose declared size lies within aMaxWidth x aMaxHeight; anything else gives the
// placeholder and a message saying why.
DecodedImage DecodeImage(std::string_view aBytes, int aMaxWidth, int aMaxHeight);

// DecodeImage for a picture kept in another form: the rows go to aRow one at a time (RGBA8, top to bottom), after
// aBegin has been told the size, so that no whole picture is held (but for an interlaced PNG or a JPEG, which
// decode whole first). Empty on success, else why it failed; rows already handed over are then to be dropped.
std::string DecodeImageRows(std::string_view aBytes, int aMaxWidth, int aMaxHeight,
                            const std::function<void(int, int)>& aBegin,
                            const std::function<void(const uint8_t*)>& aRow);

// The 8 x 8 grey checkerboard handed out in place of a picture that could not be had.
ImagePixels PlaceholderImage();

}  // namespace engine
