#pragma once
// Small helpers for input tests: a runtime with the input system, and scripts written to unique temporary files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine::test {

constexpr double kDt = 1.0 / 60.0;

// A script file named after the running test, removed when the object goes.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& aJson) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ =
        std::filesystem::temp_directory_path() / ("gearlings_input_" + name + "_" + std::to_string(getpid()) + ".json");
    std::ofstream(path_) << aJson;
  }
  ~ScriptFile() { std::filesystem::remove(path_); }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline std::string Phases() {
  std::string text;
  for (const Touch& touch : Input::touches()) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    if (!text.empty()) text += " ";
    text += std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)];
  }
  return text;
}

}  // namespace engine::test
