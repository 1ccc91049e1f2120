/*
 * Tests saving pictures into an album folder, the permission needed for it, and finding the user's
 * pictures folder. Real files are written below a temporary root that the shared fixture empties
 * around each test, so a test can list everything a save left behind. Interrupted saves run in a
 * child process with a file size limit, and the parent then inspects the folder. Permission
 * answers arrive through Step, without real waiting.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Gallery.h"
#include "tests/support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Enough of a PNG for the gallery's check, followed by aSize bytes of pixels.
std::string PngBytes(size_t aSize, char aFill = 'p') {
  // The length is passed explicitly because the header contains zero bytes, and a plain C string
  // would end at the first of them. The result is 29 bytes longer than aSize.
  return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 29) +
         std::string(aSize, aFill);
}

using gearlings::testing::ReadFile;

// A missing folder gives an empty list, so callers need not care whether a failed save created the
// album. Sorting is needed because directory iteration has no fixed order.
std::vector<std::string> FileNames(const fs::path& aFolder) {
  std::vector<std::string> names;
  if (!fs::exists(aFolder)) return names;
  for (const auto& entry : fs::directory_iterator(aFolder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test an empty root folder. The name depends only on the process id, so tests in one
// process share it, and the constructor also clears what an earlier aborted run may have left.
class GalleryTest : public ::testing::Test {
 protected:
  GalleryTest() : root_(fs::path(::testing::TempDir()) / ("gallery_" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~GalleryTest() override { fs::remove_all(root_); }

  // Sets the pictures folder and leaves the rest at its defaults, under which saving is permitted.
  // Tests that need another permission change the returned copy.
  GalleryConfig Config() const {
    GalleryConfig config;
    config.picturesDirectory = (root_ / "Pictures").string();
    return config;
  }
  // Matches the album name "Screenshots" that the tests pass to SaveImage; the two must change
  // together.
  fs::path Album() const { return root_ / "Pictures" / "Screenshots"; }

  fs::path root_;
};

TEST_F(GalleryTest, SavesTheBytesIntoTheAlbumFolder) {
  DesktopGallery gallery(Config());
  const std::string bytes = PngBytes(1000);
  const std::string path = gallery.SaveImage(bytes, "Screenshots", "Bot_2048x1536_2024-03-05_14-07-09.png");
  EXPECT_EQ(path, (Album() / "Bot_2048x1536_2024-03-05_14-07-09.png").string());
  EXPECT_EQ(ReadFile(path), bytes);
  // The full listing also shows that no temporary file is left beside the picture.
  EXPECT_EQ(FileNames(Album()), std::vector<std::string>{"Bot_2048x1536_2024-03-05_14-07-09.png"});
}

// Numbering starts at 2 and goes before the extension. The different fill letters show which save
// each file came from, so an overwritten picture would be noticed.
TEST_F(GalleryTest, ANameTakenAlreadyGetsTheNextNumberAndTheOldPictureStays) {
  DesktopGallery gallery(Config());
  const std::string first = PngBytes(10, 'a');
  ASSERT_FALSE(gallery.SaveImage(first, "Screenshots", "Bot.png").empty());
  EXPECT_EQ(gallery.SaveImage(PngBytes(10, 'b'), "Screenshots", "Bot.png"), (Album() / "Bot_2.png").string());
  EXPECT_EQ(gallery.SaveImage(PngBytes(10, 'c'), "Screenshots", "Bot.png"), (Album() / "Bot_3.png").string());
  EXPECT_EQ(ReadFile(Album() / "Bot.png"), first);
  EXPECT_EQ(ReadFile(Album() / "Bot_3.png"), PngBytes(10, 'c'));
  EXPECT_EQ(FileNames(Album()), (std::vector<std::string>{"Bot.png", "Bot_2.png", "Bot_3.png"}));
}

// Arguments of a save that must be refused. Only the not_png row has bad bytes; the others carry a
// valid picture header, so their refusal must come from the album or the file name.
struct BadSave {
  const char* name;
  std::string album;
  std::string fileName;
  std::string bytes;
};

// GalleryTest already derives from the gtest base class, so the parameter comes in through the
// interface class rather than TestWithParam.
class GalleryRefusalTest : public GalleryTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(GalleryRefusalTest, WritesNothingAnywhere) {
  LogCapture log;
  DesktopGallery gallery(Config());
  const BadSave& save = GetParam();
  EXPECT_EQ(gallery.SaveImage(save.bytes, save.album, save.fileName), "");
  EXPECT_EQ(log.Count(LogLevel::Error, "Gallery: cannot save picture"), 1u);
  // Searches the whole root and not just the album, because an album of ".." would put the picture
  // directly in the root and "../escape.png" would put it in Pictures. Empty folders may remain.
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    EXPECT_TRUE(entry.is_directory()) << "left behind: " << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Names, GalleryRefusalTest,
                         ::testing::Values(BadSave{"parent_folder", "Screenshots", "../escape.png", PngBytes(4)},
                                           BadSave{"parent_itself", "Screenshots", "..", PngBytes(4)},
                                           BadSave{"sub_folder", "Screenshots", "a/b.png", PngBytes(4)},
                                           BadSave{"absolute", "Screenshots", "/tmp/abs.png", PngBytes(4)},
                                           BadSave{"hidden", "Screenshots", ".hidden.png", PngBytes(4)},
                                           BadSave{"backslash", "Screenshots", "a\\b.png", PngBytes(4)},
                                           BadSave{"control_character", "Screenshots", "a\nb.png", PngBytes(4)},
                                           BadSave{"nul_inside", "Screenshots", std::string("a\0b.png", 7),
                                                   PngBytes(4)},
                                           BadSave{"empty_name", "Screenshots", "", PngBytes(4)},
                                           BadSave{"too_long", "Screenshots", std::string(201, 'a'), PngBytes(4)},
                                           BadSave{"album_outside", "..", "x.png", PngBytes(4)},
                                           BadSave{"album_nested", "Screenshots/../..", "x.png", PngBytes(4)},
                                           BadSave{"album_empty", "", "x.png", PngBytes(4)},
                                           BadSave{"not_png", "Screenshots", "x.png", "GIF89a not a png"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Runs aSave in a child process whose files may grow to 4096 bytes at most, so the write stops part way.
// aKillOnLimit makes the child die by SIGKILL there, as a crash or power cut would; otherwise the write fails.
int SaveInLimitedChild(const GalleryConfig& aConfig, bool aKillOnLimit) {
  // The limit must not touch the test process: a lowered hard limit cannot normally be raised
  // again, and later tests write larger files.
  const pid_t child = fork();
  if (child == 0) {
    if (aKillOnLimit) {
      // The system sends SIGXFSZ when a write starts at the limit. Passing it on as SIGKILL ends
      // the process at once, with no destructor or error path to tidy up.
      signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
    } else {
      // With the signal ignored, the write returns an error instead, and the gallery's own failure
      // handling gets to run.
      signal(SIGXFSZ, SIG_IGN);
    }
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    DesktopGallery gallery(aConfig);
    // The picture has 65536 + 29 bytes, far more than the 4096 allowed, so the save cannot
    // complete.
    const bool saved = !gallery.SaveImage(PngBytes(64 * 1024), "Screenshots", "Bot.png").empty();
    // _exit skips the exit handlers and output buffers copied from the parent, which would
    // otherwise run or print twice. Code 3 stands for a save that reported failure.
    _exit(saved ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // This is the raw wait status, to be read with the WIF macros and not compared with an exit code
  // directly.
  return status;
}

TEST_F(GalleryTest, AWriterKilledPartWayLeavesNoPictureUnderTheName) {
  const int status = SaveInLimitedChild(Config(), true);
  // Asserted first because WTERMSIG has a meaning only for a child ended by a signal.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  const std::vector<std::string> left = FileNames(Album());
  ASSERT_EQ(left.size(), 1u) << "the cut-off temporary file";
  EXPECT_EQ(left.front().front(), '.') << "hidden from the gallery: " << left.front();
  // The file ends exactly at the limit, which proves that the child died in the middle of writing
  // and not before or after it.
  EXPECT_EQ(fs::file_size(Album() / left.front()), 4096u);

  // The next save takes the name and clears away what the dead writer left.
  DesktopGallery gallery(Config());
  const std::string whole = PngBytes(64 * 1024);
  EXPECT_EQ(gallery.SaveImage(whole, "Screenshots", "Bot.png"), (Album() / "Bot.png").string());
  EXPECT_EQ(ReadFile(Album() / "Bot.png"), whole);
  EXPECT_EQ(FileNames(Album()), std::vector<std::string>{"Bot.png"});
}

// Unlike the killed writer, this child survives the failed write, so it has to remove its own
// temporary file before it exits.
TEST_F(GalleryTest, AFailedWriteRemovesItsTemporaryFile) {
  const int status = SaveInLimitedChild(Config(), false);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the save reports the failure";
  EXPECT_TRUE(FileNames(Album()).empty());
}

// allowedAtStart is the state before any request, answeredAtOnce tells whether the request is done
// without a step, and granted is the final answer.
struct PermissionCase {
  const char* name;
  GalleryPermissionMode mode;
  bool allowedAtStart;
  bool answeredAtOnce;
  bool granted;
};

class GalleryPermissionTest : public GalleryTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(GalleryPermissionTest, AnswersAsConfigured) {
  const PermissionCase& permission = GetParam();
  GalleryConfig config = Config();
  config.permission = permission.mode;
  config.answerDelaySeconds = 0.5;
  DesktopGallery gallery(config);
  EXPECT_EQ(gallery.CheckPermission(), permission.allowedAtStart);

  // The same request object is watched throughout; stepping the gallery is what completes it.
  const GalleryPermissionRequestPtr request = gallery.RequestPermission();
  EXPECT_EQ(request->isDone(), permission.answeredAtOnce);
  // 29 steps make about 0.483 seconds, short of the 0.5 second delay, and the next step reaches
  // it. In Granted mode the request is done from the start.
  for (int frame = 0; frame < 29; ++frame) gallery.Step(1.0 / 60.0);
  EXPECT_EQ(request->isDone(), permission.answeredAtOnce) << "no answer before the delay";
  gallery.Step(1.0 / 60.0);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->granted(), permission.granted);
  EXPECT_EQ(gallery.CheckPermission(), permission.granted);
  // SaveImage must follow the permission itself: it returns an empty path exactly when the answer
  // was no.
  EXPECT_EQ(gallery.SaveImage(PngBytes(4), "Screenshots", "x.png").empty(), !permission.granted);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GalleryPermissionTest,
    ::testing::Values(PermissionCase{"granted", GalleryPermissionMode::Granted, true, true, true},
                      PermissionCase{"ask_then_grant", GalleryPermissionMode::AskThenGrant, false, false, true},
                      PermissionCase{"ask_then_deny", GalleryPermissionMode::AskThenDeny, false, false, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

struct XdgCase {
  const char* name;
  const char* userDirs;  // nullptr: no user-dirs.dirs file
  const char* expected;  // relative to the home folder unless it starts with '/'
};

class XdgPicturesTest : public GalleryTest, public ::testing::WithParamInterface<XdgCase> {};

TEST_P(XdgPicturesTest, FindsThePicturesFolder) {
  const fs::path home = root_ / "home";
  fs::create_directories(home / ".config");
  // The temporary stream closes at the end of the statement, so the file is completely written
  // before the lookup reads it.
  if (GetParam().userDirs != nullptr) std::ofstream(home / ".config" / "user-dirs.dirs") << GetParam().userDirs;
  const std::string expected = GetParam().expected;
  EXPECT_EQ(XdgPicturesDirectory(home.string(), ""), expected.front() == '/' ? expected : (home / expected).string());
}

// A missing file and a relative entry both fall back to Pictures in the home folder. $HOME stands
// for the home passed in by the test, so "$HOME/Bilder" becomes Bilder below that folder, while an
// absolute entry is used as it is.
INSTANTIATE_TEST_SUITE_P(Files, XdgPicturesTest,
                         ::testing::Values(XdgCase{"no_file", nullptr, "Pictures"},
                                           XdgCase{"home_relative",
                                                   "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                                   "Bilder"},
                                           XdgCase{"absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
                                           XdgCase{"relative_is_ignored", "XDG_PICTURES_DIR=\"photos\"\n", "Pictures"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace engine
