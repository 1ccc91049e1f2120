/*
 * Fetches text or pictures in routines that wait for a web request and then report through
 * callbacks. Both downloads start at Get, but they end differently: DownloadJSON calls either its
 * success or its failure callback, while DownloadImage has one callback that also runs after a
 * failure. MoreApps relies on that to know when its pictures are in.
 */
#include "game/menus/FileDownloader.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Texture2D.h"

namespace {

// The request, or none (logged) when the app runs without platform services.
engine::WebRequestPtr Get(const std::string& aURL, engine::WebRequestKind aKind) {
  engine::PlatformServices* platform = engine::PlatformServices::Current();
  if (platform == nullptr) {
    engine::Log::Warning("FileDownloader: no web service for " + aURL);
    return nullptr;
  }
  return platform->web().Get(aURL, aKind);
}

std::shared_ptr<engine::Sprite> SpriteOf(const engine::ImagePixels& aPixels) {
  auto texture = std::make_shared<engine::Texture2D>(aPixels.width, aPixels.height);
  // Four bytes a pixel: a 64 by 32 picture needs 8192. When the count differs the copy is skipped,
  // so memcpy does not read past the pixels, and the sprite is still made.
  if (texture->width() * texture->height() * 4 == static_cast<int>(aPixels.rgba.size())) {
    std::memcpy(texture->GetRawTextureData(), aPixels.rgba.data(), aPixels.rgba.size());
    texture->Apply();
  }
  const auto size = engine::Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return engine::Sprite::Create(texture, engine::Rect{0, 0, size.x, size.y}, engine::Vector2{0.5f, 0.5f});
}

}  // namespace

nlohmann::ordered_json FileDownloader::ParseJson(const std::string& aText) {
  const nlohmann::ordered_json::parser_callback_t limitDepth = [](int aDepth, nlohmann::ordered_json::parse_event_t,
                                                                  nlohmann::ordered_json&) {
    // Throwing ends the whole parse, where returning false would drop just that element. A number
    // inside 32 nested arrays has depth 32 and passes; inside 33 it is refused.
    if (aDepth > kMaxJsonDepth) throw nlohmann::ordered_json::out_of_range::create(406, "nested too deeply", nullptr);
    return true;
  };
  try {
    return nlohmann::ordered_json::parse(aText, limitDepth);
  } catch (const nlohmann::ordered_json::exception&) {
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the co_await.
engine::Routine FileDownloader::DownloadJSON(std::string aURL, JsonCallback aCallback, FailedCallback aFailedCallback) {
  const engine::WebRequestPtr request = Get(aURL, engine::WebRequestKind::Text);
  const engine::AsyncOperationPtr transfer = request;
  co_await engine::WaitForAsync(transfer);
  std::string problem;
  nlohmann::ordered_json json;
  if (!request) {
    problem = "no request";
  } else if (!request->succeeded()) {
    problem = request->error();
  } else if (request->statusCode() >= 400) {
    problem = "HTTP " + std::to_string(request->statusCode());
  } else if (json = ParseJson(request->body()); json.is_discarded()) {
    problem = "the answer is not JSON";
  }
  if (!problem.empty()) {
    engine::Log::Warning("FileDownloader: " + aURL + ": " + problem);
    if (aFailedCallback) aFailedCallback();
    co_return;
  }
  // json lives in this routine, so a callback that needs it later must copy it, as BuildAppMenu
  // does.
  if (aCallback) aCallback(json);
}

engine::Routine FileDownloader::DownloadImage(std::string aURL, std::string aKey, ImageCallback aCallback) {
  const engine::WebRequestPtr request = Get(aURL, engine::WebRequestKind::Image);
  const engine::AsyncOperationPtr transfer = request;
  co_await engine::WaitForAsync(transfer);
  if (request && !request->succeeded()) engine::Log::Warning("FileDownloader: " + aURL + ": " + request->error());
  const ImageData data{aKey, SpriteOf(request ? request->image() : engine::PlaceholderImage())};
  if (aCallback) aCallback(data);
}
