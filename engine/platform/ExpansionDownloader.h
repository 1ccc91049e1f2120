#pragma once
// The Android expansion-file downloader: where expansion files live, whether the main one is there, and fetching
// it when it is missing.

#include <optional>
#include <string>

#include "engine/platform/DelayedCalls.h"

namespace engine {

class ExpansionDownloader {
 public:
  virtual ~ExpansionDownloader() = default;
  // The folder for expansion files, or none when it cannot be had.
  virtual std::optional<std::string> GetExpansionFilePath() = 0;
  // The main expansion file's path when that file exists in aFolder; none otherwise, also for no folder.
  virtual std::optional<std::string> GetMainOBBPath(const std::optional<std::string>& aFolder) = 0;
  // Starts fetching the main expansion file; it is there some frames later.
  virtual void FetchOBB() = 0;
  // Once per frame: moves a running fetch on.
  virtual void Step(double aDeltaSeconds) = 0;
};

struct ExpansionDownloaderConfig {
  std::string folder;  // the expansion folder (e.g. the content folder); empty: the platform gives none
  std::string mainFileName = "main.1.com.tarnwick.gearlings.obb";
  bool mainFilePresent = true;
  double fetchSeconds = 2.0;  // how long a fetch takes until the main file is there
};

// Keeps the main file's presence as state: nothing is read or written on disk.
class DesktopExpansionDownloader : public ExpansionDownloader {
 public:
  explicit DesktopExpansionDownloader(ExpansionDownloaderConfig aConfig = {});

  std::optional<std::string> GetExpansionFilePath() override;
  std::optional<std::string> GetMainOBBPath(const std::optional<std::string>& aFolder) override;
  void FetchOBB() override;
  void Step(double aDeltaSeconds) override { fetches_.Step(aDeltaSeconds); }

 private:
  ExpansionDownloaderConfig config_;
  bool present_ = false;
  bool fetching_ = false;
  DelayedCalls fetches_;
};

}  // namespace engine
