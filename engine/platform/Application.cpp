/*
 * The constructor settles the device facts, with a configured value taking precedence over a
 * measured one, and the getters then return the stored results. Screen size, focus and the quit
 * request are what changes later. Links pass a check here before the opener sees them, and Step
 * passes the frame tick on to that opener.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Url.h"

namespace engine {
namespace {

std::string DescribeOperatingSystem(int aAndroidApiLevel) {
  std::string description = "Unknown OS";
  utsname names{};
  // If uname fails, "Unknown OS" stays and the API suffix can still follow it.
  if (uname(&names) == 0) description = std::string(names.sysname) + " " + names.release + " " + names.machine;
  if (aAndroidApiLevel > 0) description += " / API-" + std::to_string(aAndroidApiLevel);
  return description;
}

int MeasureMemoryMB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts blocks of mem_unit bytes, so the product is widened first: 2097152 blocks of
  // 4096 bytes give 8192 MB.
  const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  return static_cast<int>(bytes / (1024ULL * 1024ULL));
}

}  // namespace

Application::Application(ApplicationConfig aConfig, std::unique_ptr<UrlOpener> aOpener)
    : opener_(aOpener ? std::move(aOpener) : std::make_unique<ProgramUrlOpener>()),
      systemLanguage_(ResolveSystemLanguage(
          aConfig.language, aConfig.language.empty() ? PreferredLocales() : std::vector<std::string>{})),
      platform_(aConfig.platformName.empty() ? SDL_GetPlatform() : aConfig.platformName),
      operatingSystem_(DescribeOperatingSystem(aConfig.androidApiLevel)),
      systemMemoryMB_(aConfig.systemMemoryMB > 0 ? aConfig.systemMemoryMB : MeasureMemoryMB()) {
  // Going through the setter means a zero or negative configured size is logged and the default
  // size stays.
  SetScreenSize(aConfig.screenWidth, aConfig.screenHeight);
}

bool Application::OpenURL(const std::string& aUrl) {
  if (std::string problem = FindUrlProblem(aUrl, {"https", "http", "mailto"}); !problem.empty()) {
    Log::Warning("OpenURL refused " + UrlForLog(aUrl) + ": " + problem);
    return false;
  }
  return opener_->Open(aUrl);
}

void Application::Step() { opener_->Step(); }

bool Application::SetFocus(bool aFocused) {
  // Focus starts as true, so a first report of true is no change and returns false.
  if (focused_ == aFocused) return false;
  focused_ = aFocused;
  return true;
}

void Application::SetScreenSize(int aWidth, int aHeight) {
  if (aWidth <= 0 || aHeight <= 0) {
    Log::Warning("Ignoring screen size " + std::to_string(aWidth) + "x" + std::to_string(aHeight));
    return;
  }
  screenWidth_ = aWidth;
  screenHeight_ = aHeight;
}

}  // namespace engine
