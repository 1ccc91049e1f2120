/*
 * Tests how the expansion file is located and how a missing one is fetched in simulated time.
 * Paths are composed from the configured folder and file name, and a fetch progresses only through
 * Step.
 */
#include <gtest/gtest.h>

#include "engine/platform/ExpansionDownloader.h"

namespace engine {
namespace {

// Presence is taken from the flag: no test creates the file on disk. The fetch lasts one second,
// or 60 steps of 1/60.
ExpansionDownloaderConfig Config(std::string aFolder, bool aPresent) {
  ExpansionDownloaderConfig config;
  config.folder = std::move(aFolder);
  config.mainFileName = "main.obb";
  config.mainFilePresent = aPresent;
  config.fetchSeconds = 1.0;
  return config;
}

// An empty folder outweighs the flag that says the file is present.
TEST(ExpansionDownloaderTest, NoFolderMeansNoMainFile) {
  DesktopExpansionDownloader downloader(Config("", true));
  EXPECT_EQ(downloader.GetExpansionFilePath(), std::nullopt);
  EXPECT_EQ(downloader.GetMainOBBPath(downloader.GetExpansionFilePath()), std::nullopt);
}

TEST(ExpansionDownloaderTest, APresentMainFileIsFoundOnlyInItsFolder) {
  DesktopExpansionDownloader downloader(Config("/data/content", true));
  EXPECT_EQ(downloader.GetExpansionFilePath(), "/data/content");
  EXPECT_EQ(downloader.GetMainOBBPath("/data/content"), "/data/content/main.obb");
  EXPECT_EQ(downloader.GetMainOBBPath(""), std::nullopt);
  EXPECT_EQ(downloader.GetMainOBBPath(std::nullopt), std::nullopt);
}

TEST(ExpansionDownloaderTest, AFetchMakesTheMissingFilePresentAfterTheDelay) {
  DesktopExpansionDownloader downloader(Config("/data/content", false));
  EXPECT_EQ(downloader.GetMainOBBPath("/data/content"), std::nullopt);
  downloader.FetchOBB();
  downloader.FetchOBB();  // a second fetch while one runs changes nothing
  // 59 steps make about 0.983 seconds, just short of the delay; the single step further down
  // completes it.
  for (int frame = 0; frame < 59; ++frame) downloader.Step(1.0 / 60.0);
  EXPECT_EQ(downloader.GetMainOBBPath("/data/content"), std::nullopt);
  downloader.Step(1.0 / 60.0);
  EXPECT_EQ(downloader.GetMainOBBPath("/data/content"), "/data/content/main.obb");
}

}  // namespace
}  // namespace engine
