#pragma once
// Shared by the story tests: a runtime on the story fixtures and the info lines of a log capture by frame.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "game/story/StoryTimeTypes.h"

namespace storytest {

inline constexpr double kDt = 1.0 / 60.0;

inline std::string FixtureDir() { return std::string(GEARLINGS_FIXTURES) + "/story"; }

// A runtime reading the story fixtures, with the story types registered.
inline void Install(engine::Runtime& aRuntime) {
  Tarnwick::StoryTime::RegisterStoryTimeTypes();
  engine::InstallContent(aRuntime, FixtureDir());
}

using FrameLine = std::pair<uint64_t, std::string>;

inline std::vector<FrameLine> InfoLines(const engine::LogCapture& aCapture) {
  std::vector<FrameLine> lines;
  for (const engine::LogEntry& entry : aCapture.Entries()) {
    if (entry.level == engine::LogLevel::Info) lines.emplace_back(entry.frame, entry.message);
  }
  return lines;
}

inline void StepFrames(engine::Runtime& aRuntime, int aCount) {
  for (int i = 0; i < aCount; ++i) aRuntime.Step(kDt);
}

}  // namespace storytest
