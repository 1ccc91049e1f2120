#pragma once
// Application services: opening links outside the app, quitting, focus, and the facts the app asks about the
// device (system language, platform, operating system, memory, screen size).

#include <memory>
#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

inline constexpr int kDefaultScreenWidth = 2048;
inline constexpr int kDefaultScreenHeight = 1536;

// How the desktop stands in for the device; the app fills it from its command line.
struct ApplicationConfig {
  std::string language;      // --language: a listed name ("French") or a locale; empty reads the user's locale
  std::string platformName;  // empty: SDL's name for this system ("Linux")
  int androidApiLevel = 0;   // above 0, the OS description carries " / API-<level>" as Android's does
  int systemMemoryMB = 0;    // above 0, replaces the measured memory
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
};

class Application {
 public:
  // aOpener hands checked links on; none means the system's xdg-open.
  explicit Application(ApplicationConfig aConfig = {}, std::unique_ptr<UrlOpener> aOpener = nullptr);

  // Opens an https, http or mailto address in the system's browser or mail program. Any other scheme, or an
  // address with spaces, control characters, no host or too many characters, is refused with a warning and
  // never reaches the opener. True when the opener was started.
  bool OpenURL(const std::string& aUrl);
  // Once per frame: lets the opener tidy up after started programs.
  void Step();

  // Asks the frame loop to end after the current frame.
  void Quit() { quitRequested_ = true; }
  bool isQuitRequested() const { return quitRequested_; }
  // The input backend reports focus changes; true when the focus actually changed.
  bool SetFocus(bool aFocused);
  bool isFocused() const { return focused_; }

  // Read once at start: a change of the device language shows at the next start of the app.
  const std::string& systemLanguage() const { return systemLanguage_; }
  const std::string& platform() const { return platform_; }
  const std::string& operatingSystem() const { return operatingSystem_; }
  // Physical memory in megabytes.
  int systemMemorySize() const { return systemMemoryMB_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The app sets the window's or the headless screen's size in pixels.
  void SetScreenSize(int aWidth, int aHeight);

 private:
  std::unique_ptr<UrlOpener> opener_;
  std::string systemLanguage_;
  std::string platform_;
  std::string operatingSystem_;
  int systemMemoryMB_ = 0;
  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  bool quitRequested_ = false;
  bool focused_ = true;
};

}  // namespace engine
