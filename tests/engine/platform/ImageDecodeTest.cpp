#include <gtest/gtest.h>

#include "engine/platform/ImageDecode.h"

namespace engine {
namespace {

std::string Bytes(std::initializer_list<int> aValues) {
  std::string bytes;
  for (int value : aValues) bytes.push_back(static_cast<char>(value));
  return bytes;
}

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

const std::string kSoi = Bytes({0xff, 0xd8});
const std::string kApp0 = Bytes({0xff, 0xe0, 0, 6, 'J', 'F', 'I', 'F'});
const std::string kDht = Bytes({0xff, 0xc4, 0, 3, 0});
// Frame header: length 11, precision 8, height 0x0102 (258), width 0x0304 (772), one component.
const std::string kFrameBody = Bytes({0, 11, 8, 0x01, 0x02, 0x03, 0x04, 1, 1, 0x11, 0});
const std::string kSos = Bytes({0xff, 0xda, 0, 2});

struct HeaderCase {
  const char* name;
  std::string bytes;
  bool found;
  ImageFormat format;
  int width;
  int height;
};

class ImageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, ReadsTheDeclaredSize) {
  const HeaderCase& header = GetParam();
  const std::optional<ImageHeader> read = ReadImageHeader(header.bytes);
  ASSERT_EQ(read.has_value(), header.found);
  if (!read) return;
  EXPECT_EQ(read->format, header.format);
  EXPECT_EQ(read->width, header.width);
  EXPECT_EQ(read->height, header.height);
}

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

TEST_P(DecodeFailureTest, GivesThePlaceholderAndSaysWhy) {
  const DecodedImage decoded = DecodeImage(GetParam().bytes, 4096, 4096);
  EXPECT_NE(decoded.error.find(GetParam().error), std::string::npos) << decoded.error;
  EXPECT_EQ(decoded.pixels.width, 8);
  EXPECT_EQ(decoded.pixels.height, 8);
  EXPECT_EQ(decoded.pixels.rgba, PlaceholderImage().rgba);
}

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

}  // namespace
}  // namespace engine
