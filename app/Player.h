#pragma once
// The player: sets up the engine for a run from the options and steps frames until the app quits.

#include <filesystem>

#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace engine {
class RenderSystem;
}

namespace gearlings {

// Returns the process exit status.
int RunPlayer(const Options& aOptions);

// One run's engine: every service installed from the options and the first scene loaded. The player steps it
// until the app quits; tests that drive a real window step it themselves.
class PlayerSession {
 public:
  PlayerSession() = default;
  // Ends the run (OnApplicationQuit, then everything is destroyed).
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  // False (logged) when nothing can be drawn or the first scene does not load. A window that cannot open falls
  // back to headless.
  bool Open(const Options& aOptions, const std::filesystem::path& aContent, bool aHeadless);
  engine::Runtime& runtime() { return runtime_; }
  engine::RenderSystem& render() { return *render_; }
  bool headless() const { return headless_; }

 private:
  engine::Runtime runtime_;
  engine::RenderSystem* render_ = nullptr;
  bool headless_ = true;
};

// The content folder a run uses without --content: $GEARLINGS_CONTENT, else the installed content beside the
// binary (PREFIX/share/gearlings/content for PREFIX/bin/gearlings), else the source tree's.
std::filesystem::path DefaultContent();

}  // namespace gearlings
