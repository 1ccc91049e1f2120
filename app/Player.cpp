#include "app/Player.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Dump.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformSystem.h"

namespace gearlings {
namespace {

constexpr const char* kStartScene = "FriendshipStory";

std::filesystem::path DefaultContent() {
  if (const char* fromEnv = std::getenv("GEARLINGS_CONTENT"); fromEnv && *fromEnv) return fromEnv;
  return GEARLINGS_SOURCE_CONTENT;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The start-up scene, or while it does not exist yet, the first scene of the content by name.
std::string StartScene(const std::filesystem::path& aContent) {
  std::error_code error;
  if (std::filesystem::exists(aContent / "Scenes" / (std::string(kStartScene) + ".scene.json"), error)) {
    return kStartScene;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(aContent / "Scenes", error)) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = ".scene.json";
    if (file.size() > suffix.size() && file.ends_with(suffix)) names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names.empty() ? kStartScene : names.front();
}

// Options whose subsystems this build does not have yet: accepted, with one warning each.
void WarnAboutMissingServices(const Options& aOptions) {
  struct Pending {
    bool given;
    const char* option;
  };
  const Pending pending[] = {
      {!aOptions.screenshotDir.empty() || aOptions.screenshotEvery > 0, "--screenshot-dir/--screenshot-every"},
  };
  for (const Pending& p : pending) {
    if (p.given) engine::Log::Warning(std::string(p.option) + " is accepted but not supported by this build yet");
  }
}

}  // namespace

int RunPlayer(const Options& aOptions) {
  if (!aOptions.log.empty() && !engine::Log::OpenFile(aOptions.log)) {
    engine::Log::Error("Cannot open the log file '" + aOptions.log + "'");
    return 2;
  }
  const std::filesystem::path content = aOptions.content.empty() ? DefaultContent() : std::filesystem::path(aOptions.content);
  std::error_code error;
  if (!std::filesystem::is_directory(content / "Scenes", error)) {
    engine::Log::Error("No content at '" + content.string() + "' (it needs a Scenes folder)");
    return 2;
  }

  const bool headless = aOptions.headless || !HasDisplay();
  if (!headless) engine::Log::Warning("Windowed play is not supported by this build yet; running headless");
  WarnAboutMissingServices(aOptions);

  engine::Random::InitState(aOptions.seed);
  const std::string prefsPath = aOptions.prefs.empty() ? engine::Prefs::DefaultPath() : aOptions.prefs;
  engine::Prefs::Instance().Open(prefsPath);

  int status = 0;
  {
    engine::Runtime runtime;
    engine::InstallContent(runtime, content);
    engine::InstallAnim(runtime);
    engine::RegisterAudioTypes();
    engine::InstallAudio(runtime, {.headless = headless, .outFile = aOptions.audioOut});
    engine::RegisterInputTypes();
    engine::InstallInput(runtime, {.scriptFile = aOptions.input,
                                   .useSdl = !headless,
                                   .screenSize = {float(aOptions.width), float(aOptions.height)}});
    engine::PlatformConfig platform;
    platform.application.language = aOptions.language;
    platform.application.screenWidth = aOptions.width;
    platform.application.screenHeight = aOptions.height;
    engine::InstallPlatform(runtime, std::move(platform));
    const std::string scene = aOptions.scene.empty() ? StartScene(content) : aOptions.scene;
    engine::Log::Info("Starting scene '" + scene + "' from " + content.string());
    if (!runtime.LoadSceneNow(scene)) {
      status = 1;
    } else {
      const double dt = aOptions.dt.value_or(1.0 / 60.0);
      // Headless runs go until the app quits unless a frame count is given.
      for (uint64_t frame = 0; !runtime.quitRequested(); ++frame) {
        if (aOptions.frames && frame >= *aOptions.frames) break;
        runtime.Step(dt);
      }
      if (!aOptions.dump.empty() && !engine::WriteDump(runtime, aOptions.dump)) status = 1;
    }
    runtime.Shutdown();
  }
  engine::Prefs::Instance().Close();
  engine::Log::CloseFile();
  return status;
}

}  // namespace gearlings
