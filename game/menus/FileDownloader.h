#pragma once
// Downloads for the more-apps catalogue, as routines of the component that starts them: stopping that
// component's routines drops the pending downloads (their answers are never delivered).

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

struct ImageData {
  std::string key;
  std::shared_ptr<engine::Sprite> sprite;
};

struct FileDownloader {
  using JsonCallback = std::function<void(const nlohmann::ordered_json&)>;
  using FailedCallback = std::function<void()>;
  using ImageCallback = std::function<void(const ImageData&)>;

  // Deepest nesting a catalogue may have; deeper documents are refused as not JSON.
  static constexpr int kMaxJsonDepth = 32;

  // Fetches aURL as text and hands the parsed JSON to aCallback; a failed request, an HTTP error status or a body
  // that is not JSON calls aFailedCallback instead (each logged as a warning).
  static engine::Routine DownloadJSON(std::string aURL, JsonCallback aCallback, FailedCallback aFailedCallback);
  // Fetches aURL as a picture (size checked from its header before decoding) and hands aCallback a sprite of the
  // whole image, pivot at its centre; anything that fails gives the platform's placeholder picture.
  static engine::Routine DownloadImage(std::string aURL, std::string aKey, ImageCallback aCallback);
  // Parses aText with the depth limit; a discarded value (is_discarded()) when it is not JSON.
  static nlohmann::ordered_json ParseJson(const std::string& aText);
};
