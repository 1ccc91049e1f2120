/*
 * Sends messages with control characters through the log's file output and compares the whole file
 * with the expected lines. Frame number and stderr switch belong to the process, so both are set
 * again afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/Files.h"

namespace engine {
namespace {

// Each message stays on one FRAME<TAB>LEVEL<TAB>MESSAGE line whatever characters it holds, and reads back as
// it was written.
TEST(LogFileTest, ControlCharactersInAMessageAreEscapedOnItsLine) {
  struct Case {
    std::string message;
    std::string line;
  };
  // The backslash is escaped as well, so a typed backslash and n stay distinct from a real
  // newline; UTF-8 bytes pass unchanged.
  const std::vector<Case> cases{
      {"plain words", "plain words"},
      {"a\tb", "a\\tb"},
      {"first\nsecond\r\n", "first\\nsecond\\r\\n"},
      {"C:\\content\\n", "C:\\\\content\\\\n"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"bell\x07", "bell\\x07"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  // The process id keeps test processes running side by side off each other's file.
  const auto file = std::filesystem::temp_directory_path() / ("gearlings_log_" + std::to_string(getpid()) + ".tsv");
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Log::SetStderrEnabled(false);
  Log::SetFrame(4);
  std::string expected;
  for (const Case& test : cases) {
    Log::Warning(test.message);
    expected += "4\twarning\t" + test.line + "\n";
  }
  Log::CloseFile();
  Log::SetStderrEnabled(true);
  Log::SetFrame(0);
  EXPECT_EQ(gearlings::testing::ReadFile(file), expected);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
