// The grown-ups' side of the title menu through the player with scripted input: the gate's verdicts, the back
// key's order, and the narration switch kept for the next run, heard in its audio output.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/data/Json.h"
#include "tests/support/Files.h"
#include "tests/support/Wav.h"

using namespace gearlings;

namespace {

using gearlings::testing::ReadFile;

// The test name and process id keep tests running side by side out of each other's files. Calling
// it again with the same name returns the same directory with its contents, and callers remove it
// themselves at the end.
std::filesystem::path TempDir(const std::string& aName) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("gearlings_grownups_" + std::string(test->name()) + "_" + aName + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs the player on the app's content (or aContent) from aScene; the log, and the dump's own switch of every
// object by path.
struct PlayerRun {
  // Stays -1 when the options could not be parsed and the player did not run.
  int status = -1;
  std::string log;
  std::map<std::string, bool> active;
  uint64_t lastFrame = 0;
};

// Every run in one aDir uses the same prefs.sqlite3, so settings carry over from one Play to the
// next. The input, log and dump paths are reused as well, which is why the results are read into
// the returned value before another run.
PlayerRun Play(const std::filesystem::path& aDir, const std::string& aScene, const std::string& aScript,
               const std::vector<std::string>& aMore = {},
               const std::string& aContent = GEARLINGS_SOURCE_DIR "/content") {
  // The temporary stream closes at the end of this statement, so the script is completely on disk
  // before the player opens it.
  std::ofstream(aDir / "input.json") << aScript;
  std::vector<std::string> args = {"--headless",
                                   "--window",
                                   "512x384",
                                   "--content",
                                   aContent,
                                   "--scene",
                                   aScene,
                                   "--input",
                                   (aDir / "input.json").string(),
                                   "--log",
                                   (aDir / "log.tsv").string(),
                                   "--dump",
                                   (aDir / "dump.json").string(),
                                   "--prefs",
                                   (aDir / "prefs.sqlite3").string()};
  args.insert(args.end(), aMore.begin(), aMore.end());
  std::string error;
  auto options = ParseOptions(args, error);
  PlayerRun run;
  if (!options) {
    // ADD_FAILURE rather than an ASSERT, because a fatal assertion needs a function returning
    // void.
    ADD_FAILURE() << error;
    return run;
  }
  run.status = RunPlayer(*options);
  run.log = ReadFile(aDir / "log.tsv");
  const auto dump = engine::Json::parse(ReadFile(aDir / "dump.json"));
  run.lastFrame = dump["frame"].get<uint64_t>();
  // Keyed by path, so of several objects with the same path only the last one's switch is kept.
  for (const auto& object : dump["objects"]) run.active[object["path"].get<std::string>()] = object["active"];
  return run;
}

// Taps, one every few frames from aFrame on, then a quit well after.
std::string Taps(const std::vector<std::string>& aNames, const std::string& aThen = "") {
  // For {"SettingsButton", "Escape"} the tap comes at frame 40, the key goes down at 48 and up at
  // 49, and the quit follows at 56 + 40 = 96.
  std::string events;
  int frame = 40;
  for (const std::string& name : aNames) {
    // "Escape" is a key and not an object to tap, so it becomes a press and a release one frame
    // later.
    if (name == "Escape") {
      events += R"({"frame": )" + std::to_string(frame) + R"(, "keyDown": "Escape"}, {"frame": )" +
                std::to_string(frame + 1) + R"(, "keyUp": "Escape"},)";
    } else {
      events += R"({"frame": )" + std::to_string(frame) + R"(, "tap": ")" + name + R"("},)";
    }
    // The check button gets a longer pause before the next input. With SettingsButton and
    // Year("1980"), the digits fall on frames 48 to 72, the check on 80 and whatever follows on
    // 160.
    frame += name == "CheckButton" ? 80 : 8;
  }
  // Each event above ends in a comma and the quit closes the list, so a non-empty aThen must end
  // in a comma too.
  return R"({"events": [)" + events + aThen + R"({"frame": )" + std::to_string(frame + 40) + R"(, "quit": true}]})";
}

// "1980" becomes Digit1, Digit9, Digit8, Digit0, CheckButton.
std::vector<std::string> Year(const std::string& aYear) {
  std::vector<std::string> taps;
  for (char digit : aYear) taps.push_back(std::string("Digit") + digit);
  taps.push_back("CheckButton");
  return taps;
}

// Joins tap lists in order. A bare brace list cannot be an operand of +, which is why the tests
// spell out std::vector<std::string>{...}.
std::vector<std::string> operator+(std::vector<std::string> aLeft, const std::vector<std::string>& aRight) {
  aLeft.insert(aLeft.end(), aRight.begin(), aRight.end());
  return aLeft;
}

TEST(GrownUpsPlayer, TheSettingsButtonOpensTheGateWhoseVerdictDecidesWhatFollows) {
  const auto dir = TempDir("gate");
  // gate and settings are the switches expected in the dump once the taps are done.
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    bool gate;
    bool settings;
  };
  const std::vector<Case> cases = {
      {"the gate opens", {"SettingsButton"}, true, false},
      {"a child's year fails", std::vector<std::string>{"SettingsButton"} + Year("2020"), false, false},
      {"a grown-up's year opens the parent's page", std::vector<std::string>{"SettingsButton"} + Year("1980"), false,
       true},
      {"closing the page",
       std::vector<std::string>{"SettingsButton"} + Year("1980") + std::vector<std::string>{"SettingsCloseButton"},
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share dir and with it the preferences, but each one starts the player again at the
    // title menu.
    const PlayerRun run = Play(dir, "TitleMenu", Taps(c.taps));
    EXPECT_EQ(run.status, 0);
    // at() throws on an unknown path, so a renamed page fails the test instead of passing as
    // inactive.
    EXPECT_EQ(run.active.at("ParentalGate"), c.gate);
    EXPECT_EQ(run.active.at("SettingsPage"), c.settings);
    EXPECT_EQ(run.log.find("FriendshipStory"), std::string::npos) << "nothing under the pages was pressed";
  }
  std::filesystem::remove_all(dir);
}

// Escape closes the topmost page first and quits only from the bare title menu.
TEST(GrownUpsPlayer, EscapeClosesThePagesInTurnAndQuitsFromTheTitleMenu) {
  const auto dir = TempDir("back");
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    bool gate;
    bool settings;
    bool quits;
  };
  // The common start of the cases on the parent's page: open the gate and pass it with a
  // grown-up's year.
  const std::vector<std::string> open = std::vector<std::string>{"SettingsButton"} + Year("1980");
  const std::vector<Case> cases = {
      {"the gate", {"SettingsButton", "Escape"}, false, false, false},
      {"the parent's page", open + std::vector<std::string>{"Escape"}, false, false, false},
      {"the credits over the parent's page, both at once", open + std::vector<std::string>{"Credits", "Escape"}, false,
       false, false},
      {"the activities", {"ActivitiesButton", "Escape"}, false, false, true},
      {"the title menu", {"Escape"}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayerRun run = Play(dir, "TitleMenu", Taps(c.taps), {"--frames", "2000"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.active.at("ParentalGate"), c.gate);
    EXPECT_EQ(run.active.at("SettingsPage"), c.settings);
    EXPECT_EQ(run.active.at("ActivitiesPanel"), false);
    // The script ends each run with a quit of its own, so a finished run proves nothing about
    // Escape; the log line tells the two apart. Comparing with c.quits also fails a case where
    // Escape leaves the app too early.
    EXPECT_EQ(run.log.find("Leaving App") != std::string::npos, c.quits);
  }
  std::filesystem::remove_all(dir);
}

// Writes a mono sine as a float WAV; 0.8 seconds make 0.8 * 48000 = 38400 samples. The ASSERT
// leaves only this helper, so the calling test goes on after a failure.
void WriteTone(const std::filesystem::path& aFile, double aSeconds, double aHertz, float aAmplitude) {
  constexpr int kRate = 48000;
  std::vector<float> samples(static_cast<size_t>(aSeconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = aAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * aHertz * i / kRate));
  }
  SF_INFO info{0, kRate, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0, 0};
  SNDFILE* file = sf_open(aFile.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

// The parent switches narration off on the settings page (the scripted run of content/Demo/Gate.input.json); the
// next run of a narrated scene with the same preferences plays its music but not its line, and still waits the
// line's time.
TEST(GrownUpsPlayer, NarrationSwitchedOffOnTheSettingsPageStaysOffInTheNextRun) {
  const auto dir = TempDir("narration");
  const auto content = dir / "content";
  // The fixture is copied so that the generated tones can be added without changing the source
  // tree.
  std::filesystem::copy(GEARLINGS_FIXTURES "/menus", content, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(content / "Audio");
  WriteTone(content / "Audio" / "music.wav", 4.0, 220.0, 0.4f);
  WriteTone(content / "Audio" / "line.wav", 0.8, 880.0, 0.4f);
  // Both recordings go through this one lambda, so the preferences in dir are all that is meant to
  // differ between them. The log check applies to the muted run too, which shows that the scene
  // still waits for a line nobody hears.
  const auto narrated = [&](const std::string& aName) {
    const auto out = dir / (aName + ".wav");
    const PlayerRun run = Play(dir, "Narrated", R"({"events": [{"frame": 120, "quit": true}]})",
                               {"--audio-out", out.string()}, content.string());
    EXPECT_NE(run.log.find("info\tthe line is over"), std::string::npos) << run.log;
    return gearlings::testing::ReadWav(out);
  };
  const auto before = narrated("before");

  // Has to run between the two recordings: it writes the switch into the preferences that the
  // second one reads.
  const PlayerRun settings = Play(dir, "TitleMenu", ReadFile(GEARLINGS_SOURCE_DIR "/content/Demo/Gate.input.json"));
  EXPECT_NE(settings.log.find("Settings: Narration off"), std::string::npos) << settings.log;
  EXPECT_FALSE(settings.active.at("SettingsPage")) << "the demo closes the page";

  const auto after = narrated("after");
  // The music's level before the line starts, used as the measure for the comparisons below.
  const double music = before.Rms(0.1, 0.45);
  // Stops here on a silent recording; with a level of 0 the EXPECT_NEAR checks would accept
  // silence as correct.
  ASSERT_GT(music, 0.05);
  // Two tones of equal level and different pitch add in power, giving about 1.41 times the RMS of
  // one. The factor 1.3 leaves room for a line that does not fill the whole window.
  EXPECT_GT(before.Rms(0.6, 1.2), 1.3 * music) << "music and the line together";
  EXPECT_NEAR(after.Rms(0.6, 1.2), music, 0.1 * music) << "the music alone where the line was";
  // The opening must match as well, so that muting the narration is shown to leave the music's own
  // level alone.
  EXPECT_NEAR(after.Rms(0.1, 0.45), music, 0.1 * music);
  std::filesystem::remove_all(dir);
}

}  // namespace
