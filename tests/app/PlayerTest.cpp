/*
 * Runs the player inside the test process: argument lists go through ParseOptions, and the options
 * it yields go to RunPlayer. What comes back is judged by the return value and by the files the
 * run leaves behind: log, state dump, frame times and screenshots. Each run is given a preferences
 * file in a temporary folder, so it does not touch the user's own. That folder is named after the
 * process, so the tests of one process share it and remove what they used at their end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/data/Json.h"
#include "tests/support/Files.h"

using namespace gearlings;

namespace {
using gearlings::testing::ReadFile;

// Gives the same path on every call within a process, and an existing folder is no error, so a
// test may call it whether or not an earlier one has cleaned up.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("gearlings_player_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

// The scene holds an unknown field and an unknown component type, yet the run ends with 0: both
// are logged as errors, and the objects still turn up in the dump.
TEST(PlayerTest, RunsAHeadlessSceneWritesTheLogAndTheDump) {
  const auto dir = TempDir();
  std::string error;
  auto options = ParseOptions(
      {"--headless", "--content", GEARLINGS_FIXTURES "/app", "--scene", "Playground", "--frames", "3", "--log",
       (dir / "log.tsv").string(), "--dump", (dir / "dump.json").string(), "--prefs", (dir / "prefs.sqlite3").string()},
      error);
  // An assertion, because the options are dereferenced next; on failure the parser's reason is
  // printed.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(RunPlayer(*options), 0);

  const std::string log = ReadFile(dir / "log.tsv");
  // A log line is frame number, level and text, parted by tabs. Frame 0 places the error at
  // loading, before the first step, and the newline in the expected text pins the end of the
  // message.
  EXPECT_NE(
      log.find("0\terror\tScenes/Playground.scene.json: objects[1 'Hero'].components[0]: unknown field 'wobble' of "
               "Transform\n"),
      std::string::npos)
      << log;
  EXPECT_NE(log.find("0\terror\tScenes/Playground.scene.json: objects[1 'Hero'].components[1]: unknown component type "
                     "'Gizmo'\n"),
            std::string::npos)
      << log;

  const auto dump = engine::Json::parse(ReadFile(dir / "dump.json"));
  // The dump shows the state after the last of the three frames asked for.
  EXPECT_EQ(dump["frame"], 3);
  // An assertion, because the checks below index objects up to 2.
  ASSERT_EQ(dump["objects"].size(), 3u);
  EXPECT_EQ(dump["objects"][1]["path"], "Hero");
  // The Transform with the unknown field still has its scale: one bad field does not cost the
  // others.
  EXPECT_EQ(dump["objects"][1]["components"][0]["localScale"], engine::Json::array({2.0, 2.0, 2.0}));
  EXPECT_EQ(dump["objects"][2]["path"], "Hero/Pal");
  // Inactive objects are dumped too, with their state.
  EXPECT_EQ(dump["objects"][2]["active"], false);
  std::filesystem::remove_all(dir);
}

TEST(PlayerTest, BadOptionsAreRefusedWithAReason) {
  // The reason is matched as part of the error text. "5," is refused like "5,x", because the empty
  // entry after the comma is no frame number. A well-formed "--playthroughs 2" is refused as well,
  // since it needs another option beside it.
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--dt", "0"}, "--dt takes seconds"},
      {{"--window", "800"}, "--window takes WIDTHxHEIGHT"},
      {{"--scene"}, "--scene needs a value"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--screenshot-at", "5,x"}, "--screenshot-at takes frame numbers"},
      {{"--screenshot-at", "5,"}, "--screenshot-at takes frame numbers"},
      {{"--autopilot", "--playthroughs", "0"}, "--playthroughs takes a count from 1"},
      {{"--playthroughs", "2"}, "--playthroughs is the autopilot's: it needs --autopilot"},
      {{"--autopilot", "--playthroughs", "two"}, "--playthroughs takes a count from 1"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so that a reason left by the one before cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  auto options = ParseOptions({"--window", "640x480", "--dt", "0.02"}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->width, 640);
  EXPECT_DOUBLE_EQ(*options->dt, 0.02);
}

TEST(PlayerTest, FrameTimesAndScreenshotsOfChosenFrames) {
  // A subfolder of its own, so screenshots of other runs cannot be taken for this one's.
  const auto dir = TempDir() / "chosen";
  std::string error;
  auto options =
      ParseOptions({"--headless", "--content", GEARLINGS_FIXTURES "/app", "--scene", "Playground", "--frames", "4",
                    "--window", "64x48", "--prefs", (dir / "prefs.sqlite3").string(), "--screenshot-dir", dir.string(),
                    "--screenshot-at", "1,3", "--frame-times", (dir / "times.tsv").string()},
                   error);
  ASSERT_TRUE(options) << error;
  // TempDir makes only the parent. This folder has to exist before the run, which puts its
  // preferences, screenshots and frame times there; parsing the options does not need it.
  std::filesystem::create_directories(dir);
  EXPECT_EQ(RunPlayer(*options), 0);
  // Frames count from 1 and are padded to six digits in the name. The absence of 2 and 4 shows
  // that just the listed frames are written.
  EXPECT_TRUE(std::filesystem::exists(dir / "frame_000001.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "frame_000002.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "frame_000003.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "frame_000004.png"));
  // One line per frame: its number and a time in milliseconds.
  std::istringstream lines(ReadFile(dir / "times.tsv"));
  int count = 0;
  // The count goes up after the body, so the first line is checked with count 0 and must carry
  // frame number 1.
  for (std::string line; std::getline(lines, line); ++count) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, tab), std::to_string(count + 1));
    // std::stod throws when no number follows the tab, which fails the test too.
    EXPECT_GE(std::stod(line.substr(tab + 1)), 0.0);
  }
  // Without this an empty file would pass, as the loop would not run at all.
  EXPECT_EQ(count, 4);
  std::filesystem::remove_all(dir);
}

TEST(PlayerTest, MissingSceneEndsWithAFailureStatus) {
  const auto dir = TempDir();
  std::string error;
  auto options = ParseOptions({"--headless", "--content", GEARLINGS_FIXTURES "/app", "--scene", "Nowhere", "--frames",
                               "1", "--prefs", (dir / "prefs.sqlite3").string()},
                              error);
  ASSERT_TRUE(options);
  // The parser accepts a scene name without looking for the scene; that it is missing shows when
  // the player runs, as status 1.
  EXPECT_EQ(RunPlayer(*options), 1);
  std::filesystem::remove_all(dir);
}

// The click wait passes on a release of the pointer, or of the select press: the remote's button, Return or the
// keypad's Enter, all scripted here as they would come from a window.
TEST(PlayerTest, AStorySceneRunsFromTheCommandLineWithItsLinesOnTheirFrames) {
  const auto dir = TempDir();
  const struct {
    const char* name;
    std::string script;
  } presses[] = {
      {"the mouse", ReadFile(GEARLINGS_FIXTURES "/app/Story.input.json")},
      {"Return", R"({"events": [{"frame": 40, "keyDown": "Return"}, {"frame": 41, "keyUp": "Return"}]})"},
      {"keypad Enter",
       R"({"events": [{"frame": 40, "keyDown": "KeypadEnter"}, {"frame": 41, "keyUp": "KeypadEnter"}]})"},
      {"the remote",
       R"({"events": [{"frame": 40, "keyDown": "JoystickButton14"}, {"frame": 41, "keyUp": "JoystickButton14"}]})"},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    const auto script = dir / "press.input.json";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the player reads it. Each round replaces the script of the last.
    std::ofstream(script) << press.script;
    std::string error;
    auto options = ParseOptions(
        {"--headless", "--content", GEARLINGS_FIXTURES "/app", "--scene", "Story", "--input", script.string(),
         "--frames", "50", "--log", (dir / "log.tsv").string(), "--prefs", (dir / "prefs.sqlite3").string()},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(RunPlayer(*options), 0);
    // Actions run at once; half a second is thirty frames of 1/60 s; the release at frame 41 passes the click wait
    // in that frame; the next sequence starts a frame after the last ends, and the next scene a frame after that.
    // Each scene load says so, at the end of the frame that asked for it.
    EXPECT_EQ(ReadFile(dir / "log.tsv"), "0\tinfo\tStarting scene 'Story' from " GEARLINGS_FIXTURES
                                         "/app\n"
                                         "0\tinfo\tLoaded scene 'Story'\n"
                                         "1\tinfo\tonce upon a time\n"
                                         "30\tinfo\thalf a second later\n"
                                         "41\tinfo\tthe child tapped\n"
                                         "42\tinfo\tthe next sequence\n"
                                         "42\tinfo\tLoaded scene 'StoryEnd'\n"
                                         "43\tinfo\tthe next scene\n");
  }
  std::filesystem::remove_all(dir);
}
