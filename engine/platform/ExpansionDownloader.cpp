/*
 * Plays a fetch with two flags and one delayed call: FetchOBB queues the call, Step runs it once
 * fetchSeconds have passed, and from then on GetMainOBBPath can return a path.
 */
#include "engine/platform/ExpansionDownloader.h"

#include "engine/core/Log.h"

namespace engine {

DesktopExpansionDownloader::DesktopExpansionDownloader(ExpansionDownloaderConfig aConfig)
    : config_(std::move(aConfig)), present_(config_.mainFilePresent) {}

std::optional<std::string> DesktopExpansionDownloader::GetExpansionFilePath() {
  if (config_.folder.empty()) return std::nullopt;
  return config_.folder;
}

std::optional<std::string> DesktopExpansionDownloader::GetMainOBBPath(const std::optional<std::string>& aFolder) {
  // An absent aFolder compares unequal to any string, so it ends here too. The match is exact: a
  // trailing slash is enough to get none.
  if (!present_ || config_.folder.empty() || aFolder != config_.folder) return std::nullopt;
  return config_.folder + "/" + config_.mainFileName;
}

void DesktopExpansionDownloader::FetchOBB() {
  // A second request during a fetch queues nothing.
  if (present_ || fetching_) return;
  if (config_.folder.empty()) {
    Log::Warning("Expansion downloader: there is no expansion folder to fetch into");
    return;
  }
  fetching_ = true;
  Log::Info("Expansion downloader: fetching " + config_.mainFileName);
  fetches_.Add(config_.fetchSeconds, [this] {
    fetching_ = false;
    present_ = true;
    Log::Info("Expansion downloader: " + config_.mainFileName + " is in place");
  });
}

}  // namespace engine
