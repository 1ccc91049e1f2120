/*
 * Feeds hand-built PNG and JPEG bytes to the header reader and to both decoders, and compares
 * format, size, pixels and error text. The header cases need only the first bytes of a picture, so
 * they are assembled from small fragments. The row tests need real image data and have libpng
 * write noise into a string. DecodeImage serves as the reference for DecodeImageRows: both get the
 * same bytes and must end with the same RGBA values. Failing input is told apart by a part of the
 * error text.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <random>

#include "engine/platform/ImageDecode.h"

namespace engine {
namespace {

// Builds the string byte by byte because these headers contain zero bytes, which would end a
// string made from a plain literal. Taking ints lets values above 0x7f, such as 0xff, be listed
// without a cast.
std::string Bytes(std::initializer_list<int> aValues) {
  std::string bytes;
  for (int value : aValues) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// Gives 29 bytes: the 8-byte signature, the chunk length 13, the type IHDR and its 13 bytes of
// data. Sizes are big-endian, so a width of 640 (0x280) becomes 0, 0, 2, 0x80. The last five bytes
// say 8 bits a sample and RGBA without interlacing. The chunk's checksum and any image data are
// absent, so the result suits a header read but cannot be decoded.
std::string PngHeader(int aWidth, int aHeight) {
  return Bytes({0x89,
                'P',
                'N',
                'G',
                '\r',
                '\n',
                0x1a,
                '\n',
                0,
                0,
                0,
                13,
                'I',
                'H',
                'D',
                'R',
                (aWidth >> 24) & 0xff,
                (aWidth >> 16) & 0xff,
                (aWidth >> 8) & 0xff,
                aWidth & 0xff,
                (aHeight >> 24) & 0xff,
                (aHeight >> 16) & 0xff,
                (aHeight >> 8) & 0xff,
                aHeight & 0xff,
                8,
                6,
                0,
                0,
                0});
}

// JPEG pieces to be joined in any order. After the marker comes a two-byte length that counts
// itself: 6 in kApp0 covers the two length bytes and the four letters, 3 in kDht leaves one byte
// of payload.
const std::string kSoi = Bytes({0xff, 0xd8});
const std::string kApp0 = Bytes({0xff, 0xe0, 0, 6, 'J', 'F', 'I', 'F'});
const std::string kDht = Bytes({0xff, 0xc4, 0, 3, 0});
// Frame header: length 11, precision 8, height 0x0102 (258), width 0x0304 (772), one component.
const std::string kFrameBody = Bytes({0, 11, 8, 0x01, 0x02, 0x03, 0x04, 1, 1, 0x11, 0});
// Start of scan with length 2, so nothing follows the length bytes.
const std::string kSos = Bytes({0xff, 0xda, 0, 2});

struct HeaderCase {
  const char* name;
  std::string bytes;
  // When false, the three fields below are not compared and hold fillers.
  bool found;
  ImageFormat format;
  int width;
  int height;
};

class ImageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The assertion ends the test when presence differs from the expectation, so the early return is
// reached only by cases that rightly found no header.
TEST_P(ImageHeaderTest, ReadsTheDeclaredSize) {
  const HeaderCase& header = GetParam();
  const std::optional<ImageHeader> read = ReadImageHeader(header.bytes);
  ASSERT_EQ(read.has_value(), header.found);
  if (!read) return;
  EXPECT_EQ(read->format, header.format);
  EXPECT_EQ(read->width, header.width);
  EXPECT_EQ(read->height, header.height);
}

// Cutting the PNG at 20 bytes keeps the width (bytes 16 to 19) and loses the height. The
// progressive case puts a second 0xff before 0xc2, since JPEG allows fill bytes ahead of a marker.
// A frame after the start of scan must not be found. The overlong segment claims 0x7fff bytes with
// one left, and the short frame ends after its height.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImageHeaderTest,
    ::testing::Values(
        HeaderCase{"png", PngHeader(640, 480), true, ImageFormat::Png, 640, 480},
        HeaderCase{"png_cut_short", PngHeader(640, 480).substr(0, 20), false, ImageFormat::Png, 0, 0},
        HeaderCase{"png_without_ihdr", "\x89PNG\r\n\x1a\n\0\0\0\x0dIEND" + std::string(16, '\0'), false,
                   ImageFormat::Png, 0, 0},
        HeaderCase{"jpeg_baseline", kSoi + Bytes({0xff, 0xc0}) + kFrameBody, true, ImageFormat::Jpeg, 772, 258},
        HeaderCase{"jpeg_progressive_after_app_and_tables",
                   kSoi + kApp0 + kDht + Bytes({0xff, 0xff, 0xc2}) + kFrameBody, true, ImageFormat::Jpeg, 772, 258},
        HeaderCase{"jpeg_scan_before_frame", kSoi + kSos + Bytes({0xff, 0xc0}) + kFrameBody, false, ImageFormat::Jpeg,
                   0, 0},
        HeaderCase{"jpeg_segment_longer_than_file", kSoi + Bytes({0xff, 0xe0, 0x7f, 0xff, 0}), false, ImageFormat::Jpeg,
                   0, 0},
        HeaderCase{"jpeg_frame_cut_short", kSoi + Bytes({0xff, 0xc0, 0, 5, 8, 1, 2}), false, ImageFormat::Jpeg, 0, 0},
        HeaderCase{"text", "hello, I am text", false, ImageFormat::Png, 0, 0},
        HeaderCase{"empty", "", false, ImageFormat::Png, 0, 0}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

struct DecodeCase {
  const char* name;
  std::string bytes;
  const char* error;
};

class DecodeFailureTest : public ::testing::TestWithParam<DecodeCase> {};

// Both limits are 4096. A failed decode still returns usable pixels, the 8 x 8 placeholder, so
// callers can draw the result without looking at the error.
TEST_P(DecodeFailureTest, GivesThePlaceholderAndSaysWhy) {
  const DecodedImage decoded = DecodeImage(GetParam().bytes, 4096, 4096);
  EXPECT_NE(decoded.error.find(GetParam().error), std::string::npos) << decoded.error;
  EXPECT_EQ(decoded.pixels.width, 8);
  EXPECT_EQ(decoded.pixels.height, 8);
  EXPECT_EQ(decoded.pixels.rgba, PlaceholderImage().rgba);
}

// Sizes are one over the limit in one direction only: width 4097 in the PNG, height 0x1001 (4097)
// in the JPEG, whose height comes before its width. The 16 x 16 picture passes the size check, so
// its failure has to come from the decoder.
INSTANTIATE_TEST_SUITE_P(
    Failures, DecodeFailureTest,
    ::testing::Values(DecodeCase{"wider_than_limit", PngHeader(4097, 1), "exceeds the limit of 4096x4096"},
                      DecodeCase{"taller_than_limit",
                                 kSoi + Bytes({0xff, 0xc0, 0, 11, 8, 0x10, 0x01, 0, 1, 1, 1, 0x11, 0}),
                                 "exceeds the limit"},
                      DecodeCase{"no_pixels", PngHeader(0, 10), "no pixels"},
                      DecodeCase{"corrupt_body", PngHeader(16, 16) + std::string(100, '\x5a'), "cannot decode"},
                      DecodeCase{"not_an_image", "GIF89a", "not a PNG or JPEG"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A PNG of noise in aColorType (8 bits a sample), interlaced or not, written with libpng.
std::string NoisePng(int aWidth, int aHeight, int aColorType, bool aInterlaced, uint32_t aSeed) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng takes a plain function pointer, so the lambda captures nothing and reaches the string
  // through the io pointer.
  png_set_write_fn(
      png, &bytes,
      [](png_structp aPng, png_bytep aData, png_size_t aLength) {
        static_cast<std::string*>(png_get_io_ptr(aPng))->append(reinterpret_cast<const char*>(aData), aLength);
      },
      nullptr);
  png_set_IHDR(png, info, aWidth, aHeight, 8, aColorType, aInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Sixteen entries keep the arithmetic within a byte: at i = 15 the colour is 240, 15, 105.
  std::vector<png_color> palette(16);
  for (int i = 0; i < 16; ++i) palette[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 7)};
  // The palette has to be set before png_write_info, which writes the chunks that precede the
  // image data.
  if (aColorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), 16);
  png_write_info(png, info);
  const int channels = aColorType == PNG_COLOR_TYPE_RGBA ? 4 : aColorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  std::mt19937 random(aSeed);
  std::vector<uint8_t> pixels(static_cast<size_t>(aWidth) * aHeight * channels);
  // Palette samples are indices, so they must stay below the 16 entries. Other colour types use
  // the full byte. The fixed seed makes the noise the same on every run.
  for (uint8_t& value : pixels)
    value = static_cast<uint8_t>(random() % (aColorType == PNG_COLOR_TYPE_PALETTE ? 16 : 256));
  std::vector<png_bytep> rows(static_cast<size_t>(aHeight));
  // png_write_image wants one pointer per row. It needs the whole picture at once because an
  // interlaced image is written in several passes over the same rows.
  for (int y = 0; y < aHeight; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * aWidth * channels;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// The cases vary channel count, odd widths, a single row, a single pixel and interlacing, yet the
// output is always four bytes a pixel. For 37 x 21 that is 148 bytes a row and 3108 in all.
TEST(DecodeImageRows, HandsOverTheRowsDecodeImageGives) {
  const struct {
    const char* name;
    int width, height, colorType;
    bool interlaced;
  } cases[] = {{"rgba", 37, 21, PNG_COLOR_TYPE_RGBA, false},           {"rgb", 16, 9, PNG_COLOR_TYPE_RGB, false},
               {"palette", 5, 30, PNG_COLOR_TYPE_PALETTE, false},      {"grey", 64, 1, PNG_COLOR_TYPE_GRAY, false},
               {"rgba_interlaced", 33, 17, PNG_COLOR_TYPE_RGBA, true}, {"one_pixel", 1, 1, PNG_COLOR_TYPE_RGBA, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = NoisePng(c.width, c.height, c.colorType, c.interlaced, 7);
    const DecodedImage whole = DecodeImage(bytes, 4096, 4096);
    ASSERT_EQ(whole.error, "");
    int begun = 0, width = 0, height = 0;
    std::vector<uint8_t> rows;
    const std::string error = DecodeImageRows(
        bytes, 4096, 4096,
        [&](int aWidth, int aHeight) {
          ++begun;
          width = aWidth;
          // The row callback receives only a pointer, so it depends on the size having been
          // announced first. With width still 0 it would append nothing.
          height = aHeight;
        },
        [&](const uint8_t* aRow) { rows.insert(rows.end(), aRow, aRow + static_cast<size_t>(width) * 4); });
    EXPECT_EQ(error, "");
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // Comparing the whole vectors also catches a missing, repeated or misplaced row.
    EXPECT_EQ(rows, whole.pixels.rgba);
  }
}

TEST(DecodeImageRows, SaysWhyAPictureDoesNotDecode) {
  // Noise hardly compresses, so half of this file ends inside the image data, well past the
  // header.
  const std::string good = NoisePng(40, 40, PNG_COLOR_TYPE_RGBA, false, 3);
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {{"wider_than_limit", PngHeader(4097, 1), "exceeds the limit of 4096x4096"},
               {"corrupt_body", PngHeader(16, 16) + std::string(100, '\x5a'), "cannot decode"},
               {"cut_short", good.substr(0, good.size() / 2), "cannot decode image: image data cut short"},
               {"not_an_image", "GIF89a", "not a PNG or JPEG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = DecodeImageRows(
        c.bytes, 4096, 4096, [](int, int) {}, [](const uint8_t*) {});
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
