#pragma once
// Shared by the tests that play content through the player: a fresh folder per run for the log, the dump, the
// preferences and any screenshots, the run itself on the source tree's content, and readings of its log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/data/Json.h"
#include "tests/support/Files.h"

namespace gearlings::testing {

inline const std::string kSourceContent = GEARLINGS_SOURCE_DIR "/content";

class PlayerRun {
 public:
  // aName must be unique among the tests that run at the same time.
  explicit PlayerRun(const std::string& aName)
      : dir_(std::filesystem::temp_directory_path() / ("gearlings_run_" + aName + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~PlayerRun() { std::filesystem::remove_all(dir_); }

  // Plays aInput headless, in English, at a small screen size (the stories do not depend on it), writing the
  // log and the dump; no frame limit in aExtra means until the input's own "quit".
  int Play(const std::string& aInput, const std::vector<std::string>& aExtra) {
    std::vector<std::string> args = {"--input", aInput, "--language", "English"};
    args.insert(args.end(), aExtra.begin(), aExtra.end());
    return Run(args);
  }

  // Plays the source tree's content headless at a small screen size, writing the log, the dump and the
  // preferences in this run's folder; aArgs choose the rest (scene, input, language, frames).
  int Run(const std::vector<std::string>& aArgs) {
    std::vector<std::string> args = {"--headless",
                                     "--content",
                                     kSourceContent,
                                     "--window",
                                     "320x240",
                                     "--log",
                                     (dir_ / "log.tsv").string(),
                                     "--dump",
                                     (dir_ / "dump.json").string(),
                                     "--prefs",
                                     (dir_ / "prefs.sqlite3").string()};
    args.insert(args.end(), aArgs.begin(), aArgs.end());
    std::string error;
    const auto options = gearlings::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options ? gearlings::RunPlayer(*options) : -1;
  }

  std::string Log() const { return ReadFile(dir_ / "log.tsv"); }
  engine::Json Dump() const { return engine::Json::parse(ReadFile(dir_ / "dump.json")); }
  std::filesystem::path dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Log lines (FRAME, LEVEL, MESSAGE separated by tabs) at warning or error level.
inline std::vector<std::string> Complaints(const std::string& aLog) {
  std::vector<std::string> found;
  std::istringstream lines(aLog);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\twarning\t") != std::string::npos || line.find("\terror\t") != std::string::npos) {
      found.push_back(line);
    }
  }
  return found;
}

// The frame of the first info line with that message; -1 when there is none.
inline int FrameOf(const std::string& aLog, const std::string& aMessage) {
  std::istringstream lines(aLog);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && line.substr(tab) == "\tinfo\t" + aMessage) return std::stoi(line.substr(0, tab));
  }
  return -1;
}

// The first component of that type on the object at that path in a dump; null when there is none.
inline engine::Json FindComponent(const engine::Json& aDump, const std::string& aPath, const std::string& aType) {
  for (const auto& object : aDump["objects"]) {
    if (object["path"] != aPath) continue;
    for (const auto& component : object["components"]) {
      if (component["type"] == aType) return component;
    }
  }
  return nullptr;
}

// The object at that path is in the dump and active in the hierarchy.
inline bool HasObject(const engine::Json& aDump, const std::string& aPath) {
  for (const auto& object : aDump["objects"]) {
    if (object["path"] == aPath && object["activeInHierarchy"] == true) return true;
  }
  return false;
}

// The info messages that start with aPrefix, in order.
inline std::vector<std::string> InfoLinesStartingWith(const std::string& aLog, const std::string& aPrefix) {
  std::vector<std::string> found;
  std::istringstream lines(aLog);
  const std::string marker = "\tinfo\t" + aPrefix;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(marker);
    if (at != std::string::npos) found.push_back(line.substr(at + 6));
  }
  return found;
}

}  // namespace gearlings::testing
