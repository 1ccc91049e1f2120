// The chapter's pictures stay as they were drawn when the references were made: a few headless frames at
// 2048 × 1536 (full light, colour fades in and out, the closing scene's tinted fade and banner) compared pixel by
// pixel with stored PNGs, within a small per-channel tolerance for rounding in the blitters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/platform/ImageDecode.h"
#include "tests/support/Files.h"

namespace {

const std::string kContent = GEARLINGS_SOURCE_DIR "/content";
const std::filesystem::path kReferences = GEARLINGS_FIXTURES "/chapter";

// Largest difference allowed in any channel of any pixel.
constexpr int kTolerance = 3;

std::optional<engine::ImagePixels> ReadPng(const std::filesystem::path& aFile) {
  engine::DecodedImage decoded = engine::DecodeImage(gearlings::testing::ReadFile(aFile), 4096, 4096);
  if (!decoded.error.empty()) return std::nullopt;
  return std::move(decoded.pixels);
}

// Empty when the pictures match; else where and by how much they differ most.
std::string Compare(const engine::ImagePixels& aActual, const engine::ImagePixels& aExpected) {
  if (aActual.width != aExpected.width || aActual.height != aExpected.height) {
    return "size " + std::to_string(aActual.width) + "x" + std::to_string(aActual.height);
  }
  int worst = 0;
  size_t worstAt = 0, over = 0;
  for (size_t i = 0; i < aActual.rgba.size(); ++i) {
    if (i % 4 == 3) continue;  // the screen is opaque
    const int difference = std::abs(aActual.rgba[i] - aExpected.rgba[i]);
    if (difference > kTolerance) ++over;
    if (difference > worst) {
      worst = difference;
      worstAt = i / 4;
    }
  }
  if (over == 0) return "";
  std::ostringstream out;
  out << over << " channels differ by more than " << kTolerance << "; the most, " << worst << ", at pixel ("
      << worstAt % aActual.width << ", " << worstAt / aActual.width << ") from the top left";
  return out.str();
}

TEST(ChapterFramesTest, HeadlessFramesMatchTheStoredReferences) {
  const struct {
    const char* scene;
    bool demoInput;  // the chapter's scripted taps, which move the story past its first stage
    std::vector<uint64_t> frames;
  } cases[] = {
      {"FriendshipStory", true, {20, 1180, 1240, 1285}},
      {"TheEnd", false, {30, 240}},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("gearlings_chapter_frames_" + std::to_string(getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string at;
    for (uint64_t frame : c.frames) at += (at.empty() ? "" : ",") + std::to_string(frame);
    std::vector<std::string> args = {"--headless",
                                     "--content",
                                     kContent,
                                     "--scene",
                                     c.scene,
                                     "--language",
                                     "English",
                                     "--prefs",
                                     (dir / "prefs.sqlite3").string(),
                                     "--frames",
                                     std::to_string(c.frames.back()),
                                     "--screenshot-dir",
                                     dir.string(),
                                     "--screenshot-at",
                                     at};
    if (c.demoInput) args.insert(args.end(), {"--input", kContent + "/Demo/FriendshipStory.input.json"});
    std::string error;
    const auto options = gearlings::ParseOptions(args, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(gearlings::RunPlayer(*options), 0);
    for (uint64_t frame : c.frames) {
      char shot[32], reference[64];
      std::snprintf(shot, sizeof shot, "frame_%06llu.png", static_cast<unsigned long long>(frame));
      std::snprintf(reference, sizeof reference, "%s_%04llu.png", c.scene, static_cast<unsigned long long>(frame));
      const auto actual = ReadPng(dir / shot);
      const auto expected = ReadPng(kReferences / reference);
      ASSERT_TRUE(actual && expected) << shot;
      EXPECT_EQ(Compare(*actual, *expected), "") << "frame " << frame;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
