// Hostile and careless content (tests/fixtures/hostile, written by its make.py) played by the real player and
// checked by the real checker, each in a process of its own with its address space capped at about 4 GB: the
// player ends normally, the checker fails, both name the file at fault, and the rest of the scene loads.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ while Clang answers through __has_feature, so both have to be
// asked. Spawn chooses its kind of memory cap by this constant.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// ulimit counts in units of 1024 bytes and setrlimit in bytes: 4,000,000 × 1024 = 4,096,000,000,
// just under 4 GiB.
constexpr rlim_t kAddressSpace = 4'000'000ull * 1024;  // ulimit -v 4000000

struct Finished {
  int status = -1;  // the exit status; -1 when the process did not exit normally
  std::string out;
};

// Runs aArgs with standard output and error in one file. AddressSanitizer reserves far more address space than
// any cap allows, so under it the same bound is its resident-memory limit instead.
Finished Spawn(const std::vector<std::string>& aArgs, const fs::path& aOutput) {
  // The cap and the environment are set in the child, between fork and exec: they carry over into
  // the program it becomes and leave the test process as it was.
  const pid_t child = fork();
  if (child == 0) {
    // One open file serves both streams: the two descriptors share its write position, so errors
    // follow ordinary output instead of overwriting it.
    const int fd = open(aOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    if (kAddressSanitizer) {
      // Leak detection is off because a leak report at exit would change the exit status that the
      // test compares.
      setenv("ASAN_OPTIONS", "hard_rss_limit_mb=4000:detect_leaks=0", 1);
    } else {
      // Soft and hard limit are equal, so an unprivileged program cannot raise its own cap again.
      const rlimit limit{kAddressSpace, kAddressSpace};
      setrlimit(RLIMIT_AS, &limit);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    // The pointers borrow from aArgs, which outlives the call. execv wants them non-const and the
    // list ended by a null pointer.
    for (const std::string& arg : aArgs) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, and 127 matches neither status the test expects (0 and 1).
    _exit(127);
  }
  int status = 0;
  // Waiting first means the output file is complete when it is read.
  waitpid(child, &status, 0);
  // A program ended by a signal, such as an abort on a failed allocation, gives -1 and so fails
  // the status check of player and checker alike.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, gearlings::testing::ReadFile(aOutput)};
}

// Counts the lines that begin with aStart; the same text further along a line does not count.
// "[error] a\nx\n[error] b" is tested at 0, 10 and 12 and gives 2. A final newline adds no empty
// line, since the loop stops at the end of the text.
size_t CountLines(const std::string& aText, const std::string& aStart) {
  size_t count = 0;
  for (size_t at = 0; at < aText.size();) {
    const size_t end = aText.find('\n', at);
    if (aText.compare(at, aStart.size(), aStart) == 0) ++count;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

struct Case {
  std::string name;     // the fixture folder
  std::string file;     // the file both name
  std::string message;  // what the error says
  // An exact count, so a fault reported twice, or one that sets off further errors, fails the
  // test.
  size_t playerErrors = 1;
};

// GoogleTest finds this by argument lookup and prints the fixture name in place of the raw bytes
// of the struct.
void PrintTo(const Case& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class HostileContent : public ::testing::TestWithParam<Case> {};

TEST_P(HostileContent, PlayerCarriesOnAndTheCheckerFailsNamingTheFile) {
  const Case& test = GetParam();
  const fs::path content = fs::path(GEARLINGS_FIXTURES) / "hostile" / test.name;
  // Case name and process id together keep the folders of parallel test processes apart.
  const fs::path dir = fs::temp_directory_path() / ("gearlings_hostile_" + test.name + "_" + std::to_string(getpid()));
  fs::create_directories(dir);

  const Finished player = Spawn({GEARLINGS_PLAYER, "--headless", "--content", content.string(), "--scene", "Main",
                            "--frames", "5", "--window", "320x240", "--prefs", (dir / "prefs.sqlite3").string(),
                            "--dump", (dir / "dump.json").string()},
                           dir / "player.txt");
  EXPECT_EQ(player.status, 0) << player.out;
  EXPECT_EQ(CountLines(player.out, "[error]"), test.playerErrors) << player.out;
  EXPECT_NE(player.out.find(test.file), std::string::npos) << player.out;
  EXPECT_NE(player.out.find(test.message), std::string::npos) << player.out;
  // The dump is written by the player itself, so this object's name in it shows that the scene was
  // loaded past the faulty part.
  EXPECT_NE(gearlings::testing::ReadFile(dir / "dump.json").find("\"Survivor\""), std::string::npos);

  const Finished lint = Spawn({GEARLINGS_LINT, content.string()}, dir / "lint.txt");
  // Status 1 means the checker ran to its end and found errors; a crash would give -1.
  EXPECT_EQ(lint.status, 1) << lint.out;
  EXPECT_NE(lint.out.find(test.file), std::string::npos) << lint.out;
  EXPECT_NE(lint.out.find(test.message), std::string::npos) << lint.out;
  fs::remove_all(dir);
}

// The last argument names each test after its fixture folder, so folder names must be unique and
// hold only letters, digits and underscores. The file is matched as a substring of the output,
// which lets "many_colliders" give the scene's name, "Main", where the others give a path.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostileContent,
    ::testing::Values(
        Case{"prefab_self", "Prefabs/Loop.prefab.json", "prefab cycle Prefabs/Loop.prefab.json -> Prefabs/Loop.prefab.json"},
        Case{"prefab_mutual", "Prefabs/Pong.prefab.json",
             "cycle Prefabs/Ping.prefab.json -> Prefabs/Pong.prefab.json -> Prefabs/Ping.prefab.json"},
        Case{"template_self", "Prefabs/Director.prefab.json",
             "cycle Prefabs/Director.prefab.json -> Prefabs/Director.prefab.json"},
        Case{"clip_event_self", "Animations/Blink.anim.json",
             "asset cycle Animations/Blink.anim.json -> Animations/Blink.anim.json"},
        Case{"deep_prefabs", "Prefabs/Level31.prefab.json", "prefab nested more than 32 deep"},
        Case{"prefab_outside", "Scenes/Main.scene.json", "prefab path '../Prefabs/Outside' leaves the content folder",
             2},
        Case{"flac_eight_channels", "Audio/boom.flac", "longer than 10 minutes"},
        Case{"flac_mono", "Audio/hum.flac", "longer than 10 minutes"},
        Case{"bmp_named_png", "Sprites/wall.png", "not a PNG or JPEG image"},
        Case{"svg_named_png", "Sprites/sky.png", "not a PNG or JPEG image"},
        Case{"png_16384", "Sprites/field.png", "image of 16384x16384 exceeds the limit of 8192x8192"},
        Case{"many_colliders", "Main", "more than 1024 active 2D colliders"},
        Case{"number_in_scene", "Scenes/Main.scene.json", "sortingOrder: expected a whole number"},
        Case{"number_in_enum", "Scenes/Main.scene.json", "alignment: TextAnchor number 3000000000"},
        Case{"jump_value", "Resources/StoryTime/Steps_Main_s1_Timeline.json", "jumpTo.value: expected a whole number"},
        Case{"percentage", "Resources/StoryTime/Steps_Main_s1_Timeline.json",
             "percentageToBranch: expected a whole number"},
        Case{"pref_value", "Resources/StoryTime/Steps_Main_s1_Timeline.json", "value: expected a whole number"},
        Case{"missing_script", "Resources/StoryTime/Steps_Main_s1_Timeline.json", "is missing"},
        Case{"tiny_loop", "Animations/Flicker.anim.json", "length: shorter than a millisecond"}),
    [](const ::testing::TestParamInfo<Case>& aInfo) { return aInfo.param.name; });

}  // namespace
