#pragma once
// The player's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gearlings {

struct Options {
  std::string content;  // empty: the source tree's content/
  std::string scene;    // empty: the start-up scene
  bool headless = false;
  bool headlessGiven = false;
  std::optional<uint64_t> frames;
  std::optional<double> dt;
  uint64_t seed = 0;
  std::string input;
  bool deskGyro = false;  // a window's desk stand-ins include a gyroscope (the arrow keys)
  std::string screenshotDir;
  uint64_t screenshotEvery = 0;
  std::vector<uint64_t> screenshotAt;  // only these frames (when given, instead of every N)
  std::string log;
  std::string prefs;
  std::string language;
  int width = 2048;  // the picture; a window opens at this size only when --window was given
  int height = 1536;
  bool windowGiven = false;
  std::string dump;
  std::string audioOut;
  std::string frameTimes;  // one line per frame: the frame number and the milliseconds it took
  // How the desktop stands in for an Android device at start-up: its API level, a main expansion file that is
  // missing, and the permission plug-in's answers in turn.
  int androidApi = 0;
  bool expansionMissing = false;
  std::vector<std::string> permissionAnswers;
  std::string publisherUrl;         // empty: the placeholder address, which answers nothing
  bool autopilot = false;           // the app plays itself (game/autopilot)
  std::optional<int> playthroughs;  // rounds of the chain the autopilot plays (default 1, or the --scene alone)
  bool help = false;
};

// Parses argv; on a bad option fills aError and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& aArgs, std::string& aError);
std::string UsageText();

}  // namespace gearlings
