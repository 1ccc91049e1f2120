/*
 * Builds the publisher's addresses from one shared base string, which SetBaseUrl replaces and
 * later calls to Url and FeedbackMail read.
 */
#include "game/menus/PublisherSite.h"

#include "engine/platform/PlatformServices.h"

namespace {

// Created on first use, so it is ready whichever caller comes first.
std::string& Base() {
  static std::string base(PublisherSite::kDefaultBaseUrl);
  return base;
}

}  // namespace

const std::string& PublisherSite::BaseUrl() { return Base(); }

void PublisherSite::SetBaseUrl(std::string aUrl) {
  while (!aUrl.empty() && aUrl.back() == '/') aUrl.pop_back();
  Base() = aUrl.empty() ? std::string(kDefaultBaseUrl) : std::move(aUrl);
}

std::string PublisherSite::Url(std::string_view aPath) { return Base() + std::string(aPath); }

std::string PublisherSite::FeedbackMail() {
  std::string_view host = Base();
  if (const size_t scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
  // The scheme has to be gone by now, or its colon would end the host. With none of these
  // characters present, the whole rest is kept.
  host = host.substr(0, host.find_first_of("/:?#"));
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  return "mailto:support@" + std::string(host);
}

void PublisherSite::Open(const std::string& aUrl) {
  if (engine::PlatformServices* platform = engine::PlatformServices::Current()) {
    platform->application().OpenURL(aUrl);
  }
}
