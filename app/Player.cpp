/*
 * Carries a run from its options to an exit status. RunPlayer opens the log, checks the content
 * folder, settles between window and headless, seeds the random draws and opens the preferences,
 * all before an engine exists. RunScenes then opens a PlayerSession, lets RunFrames step its
 * runtime, and writes the dump while the session is still alive. The order matters: services are
 * installed before they are connected, types are registered before the first scene loads, and the
 * session ends before the preferences and the log close. Status 2 means that a file or folder
 * needed for the setup could not be used, 1 that the run itself failed.
 */
#include "app/Player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/Wiring.h"
#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Dump.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "game/actions/ActionTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/Plays.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/colouring/ColouringTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/PublisherSite.h"
#include "game/minigames/MiniGameTypes.h"
#include "game/race/RaceTypes.h"
#include "game/sound/SoundTypes.h"
#include "game/startup/StartupTypes.h"
#include "game/story/StoryTimeTypes.h"

namespace gearlings {
namespace {

constexpr const char* kStartScene = "Splash";
constexpr const char* kIconFile = "Sprites/gearlings_icon.png";

// A variable that is set but empty counts as no display.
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
    // The strict size test leaves out a file named just ".scene.json", whose scene name would be
    // empty.
    if (file.size() > suffix.size() && file.ends_with(suffix))
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  // Directory order is unspecified; sorting gives the same fallback scene for the same content.
  std::sort(names.begin(), names.end());
  // With no scene found, the usual name is returned all the same, and the load in Open decides the
  // outcome.
  return names.empty() ? kStartScene : names.front();
}

// The content's icon on the window; a missing icon leaves the desktop's default.
void SetWindowIcon(engine::RenderSystem& aRender, const std::filesystem::path& aContent) {
  std::error_code error;
  const std::filesystem::path file = aContent / kIconFile;
  if (!std::filesystem::exists(file, error)) return;
  if (const auto icon = engine::Texture2D::LoadFile(file)) aRender.SetWindowIcon(*icon);
}

// Steps frames until the app quits or the frame count is reached. Headless frames take the fixed --dt; windowed
// frames take the real time since the last one, at most 1/15 s so that a stall never jumps the story ahead.
// With aFrameTimes, each step's wall time goes there as "FRAME<TAB>MILLISECONDS" (screenshots not counted).
int RunFrames(engine::Runtime& aRuntime, engine::RenderSystem& aRender, const Options& aOptions, bool aHeadless,
              std::ostream* aFrameTimes) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (!aHeadless) {
    // start is captured by value because the runtime keeps this function after RunFrames has
    // returned.
    aRuntime.SetRealtimeSource([start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
  }
  const double fixedDt = aOptions.dt.value_or(1.0 / 60.0);
  auto last = Clock::now();
  for (uint64_t frame = 0; !aRuntime.quitRequested(); ++frame) {
    // Tested before the step, so N frames means exactly N steps unless the app quits or a
    // screenshot fails first.
    if (aOptions.frames && frame >= *aOptions.frames) break;
    double dt = fixedDt;
    // A window with --dt skips the pacing as well as the measuring: it takes the fixed time and
    // does not sleep here.
    if (!aHeadless && !aOptions.dt) {
      // Without vsync the loop paces itself to 60 frames a second.
      const auto due = last + std::chrono::microseconds(16667);
      // When the last step already took a full period, due has passed and there is no sleep.
      if (Clock::now() < due) std::this_thread::sleep_until(due);
      const auto now = Clock::now();
      // After a 2 s stall dt is about 0.067. The rest of that time is dropped, not caught up
      // later, because last moves all the way to now.
      dt = std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 15.0);
      last = now;
    }
    const auto stepStart = Clock::now();
    aRuntime.Step(dt);
    // Read after the step, so it is the number of the frame just finished; the time row and the
    // screenshot both use it.
    const uint64_t stepped = aRuntime.clock().frameCount;
    if (aFrameTimes) {
      *aFrameTimes << stepped << '\t' << std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count()
                   << '\n';
    }
    // A list of frames replaces the interval. The max keeps the modulo from dividing by zero:
    // without --screenshot-every the interval is 0, becomes 1, and each frame is taken.
    const bool shot = aOptions.screenshotAt.empty()
                          ? stepped % std::max<uint64_t>(aOptions.screenshotEvery, 1) == 0
                          : std::find(aOptions.screenshotAt.begin(), aOptions.screenshotAt.end(), stepped) !=
                                aOptions.screenshotAt.end();
    if (!aOptions.screenshotDir.empty() && shot) {
      // 32 bytes hold the longest name: 6 for the prefix, 20 digits for the largest 64-bit number,
      // 4 for the suffix and 1 for the terminator make 31.
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(stepped));
      if (!aRender.SaveScreenshot(std::filesystem::path(aOptions.screenshotDir) / name)) return 1;
    }
  }
  return 0;
}

}  // namespace

std::filesystem::path DefaultContent() {
  // The variable wins without a look at the folder; RunPlayer checks the result for a Scenes
  // folder.
  if (const char* fromEnv = std::getenv("GEARLINGS_CONTENT"); fromEnv && *fromEnv) return fromEnv;
  std::error_code error;
  // On Linux this link names the running binary. For /usr/bin/gearlings the two parent steps give
  // /usr, so /usr/share/gearlings/content is tried. If the link cannot be read or that folder has
  // no Scenes, the path fixed at build time is used.
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = binary.parent_path().parent_path() / "share" / "gearlings" / "content";
    if (std::filesystem::is_directory(installed / "Scenes", error)) return installed;
  }
  return GEARLINGS_SOURCE_CONTENT;
}

// Also runs after Open has failed part of the way, so Shutdown has to cope with a runtime that
// holds only some services.
PlayerSession::~PlayerSession() { runtime_.Shutdown(); }

// Builds the engine in the order of its dependencies. On false the session may hold a partly built
// engine. render_ stays null when rendering did not open, so render() may be called only after
// Open has returned true.
bool PlayerSession::Open(const Options& aOptions, const std::filesystem::path& aContent, bool aHeadless) {
  engine::Runtime& runtime = runtime_;
  engine::InstallContent(runtime, aContent);
  engine::InstallPrefs(runtime);
  // A window size of 0 stands for no --window; the picture's size is passed either way.
  engine::RenderSystem& render =
      engine::InstallRender(runtime, {.width = aOptions.width,
                                      .height = aOptions.height,
                                      .headless = aHeadless,
                                      .windowWidth = aOptions.windowGiven ? aOptions.width : 0,
                                      .windowHeight = aOptions.windowGiven ? aOptions.height : 0});
  if (!render.isOpen()) return false;
  render_ = &render;
  const bool headless = render.headless();  // a window that could not open falls back to headless
  headless_ = headless;
  if (!headless) SetWindowIcon(render, aContent);
  // Comes after rendering, because SDL input is wanted only with a real window and the screen size
  // is the one rendering reports.
  engine::InputSystem& input =
      engine::InstallInput(runtime, {.scriptFile = aOptions.input,
                                     .useSdl = !headless,
                                     .deskGyro = aOptions.deskGyro,
                                     .screenSize = {float(render.width()), float(render.height())}});
  engine::RegisterInputTypes();
  if (aOptions.autopilot) {
    // A scene given on its own is played to its end; the chain is played round from the start.
    const bool oneScene = !aOptions.scene.empty() && !aOptions.playthroughs;
    input.AddBackend(std::make_unique<autopilot::Autopilot>(
        runtime,
        autopilot::AutopilotSettings{
            .seed = aOptions.seed, .playthroughs = aOptions.playthroughs.value_or(1), .oneScene = oneScene},
        autopilot::MakePlays()));
  }
  engine::InstallPhysics2D(runtime);
  engine::InstallPhysics3D(runtime);
  engine::InstallAnim(runtime);
  engine::RegisterAudioTypes();
  engine::InstallAudio(runtime, {.headless = headless, .outFile = aOptions.audioOut});
  engine::PlatformConfig platform;
  platform.application.language = aOptions.language;
  platform.application.screenWidth = render.width();
  platform.application.screenHeight = render.height();
  platform.application.androidApiLevel = aOptions.androidApi;
  // On the desktop the content folder is the expansion data.
  platform.expansionDownloader.folder = aContent.string();
  platform.expansionDownloader.mainFilePresent = !aOptions.expansionMissing;
  // Without answers on the command line the configuration's own default stays in place.
  if (!aOptions.permissionAnswers.empty()) platform.permissionPlugin.answers = aOptions.permissionAnswers;
  engine::InstallPlatform(runtime, std::move(platform));
  // Relies on the rendering, input and physics services installed above, and installs the UI
  // itself.
  ConnectServices(runtime, render, input);
  Tarnwick::StoryTime::RegisterStoryTimeTypes();
  Tarnwick::StoryTime::RegisterInteractionTypes();
  Tarnwick::StoryTime::RegisterActionTypes();
  Tarnwick::StoryTime::RegisterSoundTypes();
  RegisterMenuTypes();
  PublisherSite::SetBaseUrl(aOptions.publisherUrl);
  Tarnwick::StoryTime::RegisterMiniGameTypes();
  RegisterCatchGameTypes();
  RegisterColouringTypes();
  Tarnwick::StoryTime::RegisterRaceTypes();
  RegisterStartupTypes();

  const std::string scene = aOptions.scene.empty() ? StartScene(aContent) : aOptions.scene;
  engine::Log::Info("Starting scene '" + scene + "' from " + aContent.string());
  if (!runtime.LoadSceneNow(scene)) return false;
  render.UploadShown();
  return true;
}

namespace {

// Installs every engine service on a fresh runtime, loads the first scene and plays it.
int RunScenes(const Options& aOptions, const std::filesystem::path& aContent, bool aHeadless) {
  // Destroyed on return, after the dump below is written, so the dump still sees the live objects.
  PlayerSession session;
  if (!session.Open(aOptions, aContent, aHeadless)) return 1;
  std::ofstream frameTimes;
  // Opened before the first step, so that a bad path is reported before the frames are played.
  if (!aOptions.frameTimes.empty()) {
    frameTimes.open(aOptions.frameTimes);
    if (!frameTimes) {
      engine::Log::Error("Cannot open the frame-times file '" + aOptions.frameTimes + "'");
      return 2;
    }
  }
  int status = RunFrames(session.runtime(), session.render(), aOptions, session.headless(),
                         frameTimes.is_open() ? &frameTimes : nullptr);
  const auto* input = session.runtime().FindSystem<engine::InputSystem>();
  // Without --autopilot there is no such backend and pilot is null. A pilot that gave up makes the
  // status 1 even when the frame loop returned 0.
  if (const auto* pilot = input ? input->FindBackend<autopilot::Autopilot>() : nullptr; pilot && pilot->failed()) {
    status = 1;
  }
  // status is not looked at first, so a failed run leaves a dump too.
  if (!aOptions.dump.empty() && !engine::WriteDump(session.runtime(), aOptions.dump)) status = 1;
  return status;
}

}  // namespace

int RunPlayer(const Options& aOptions) {
  // Comes first so that the errors below can reach the file.
  if (!aOptions.log.empty() && !engine::Log::OpenFile(aOptions.log)) {
    engine::Log::Error("Cannot open the log file '" + aOptions.log + "'");
    return 2;
  }
  const std::filesystem::path content =
      aOptions.content.empty() ? DefaultContent() : std::filesystem::path(aOptions.content);
  std::error_code error;
  if (!std::filesystem::is_directory(content / "Scenes", error)) {
    engine::Log::Error("No content at '" + content.string() + "' (it needs a Scenes folder)");
    return 2;
  }

  const bool headless = aOptions.headless || !HasDisplay();
  // SDL must not look for a display or a sound card in a headless run.
  if (headless) {
    // The 1 replaces a driver already named in the environment. Both variables must be set before
    // Open installs rendering, input and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (!aOptions.screenshotDir.empty()) std::filesystem::create_directories(aOptions.screenshotDir, error);

  // Seeded before the scene loads, so that draws made while loading also repeat with the same
  // --seed.
  engine::Random::InitState(aOptions.seed);
  const std::string prefsPath = aOptions.prefs.empty() ? engine::Prefs::DefaultPath() : aOptions.prefs;
  engine::Prefs::Instance().Open(prefsPath);

  const int status = RunScenes(aOptions, content, headless);
  // RunScenes has destroyed the session by now, so its shutdown ran with the preferences and the
  // log still open.
  engine::Prefs::Instance().Close();
  engine::Log::CloseFile();
  return status;
}

}  // namespace gearlings
