/*
 * Saves pictures in steps that each end in a logged error and an empty path on failure:
 * permission, names and PNG header are checked before the disk is touched, then the album is
 * opened, a temporary file is written and flushed, and a hard link gives it its final name. Work
 * inside the album goes through its open descriptor, not through a path. Permission answers travel
 * separately, through delayed calls that Step delivers.
 */
#include "engine/platform/Gallery.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ImageDecode.h"

namespace engine {
namespace {

// Leaves room for what is added to a name (dot, process id, count, ".part" or a number) within the
// 255 bytes that Linux file systems commonly allow.
constexpr size_t kMaxFileNameBytes = 200;
constexpr int kMaxNameAttempts = 1000;

// Closes a descriptor when the scope ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int aFd) : fd_(aFd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether that worked (close can report a late write error).
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number again, which might
    // by then belong to another file.
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Errno() { return std::strerror(errno); }

std::string HomeDirectory() {
  // A relative HOME is passed over for the user database; with neither, the result is empty.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

// Opens aName inside aParent as a folder, creating it first when missing; a symbolic link is not followed.
int OpenOrCreateFolder(int aParent, const std::string& aName) {
  // EEXIST also covers a file or link of that name; the open below then fails because of
  // O_DIRECTORY and O_NOFOLLOW.
  if (mkdirat(aParent, aName.c_str(), 0755) != 0 && errno != EEXIST) return -1;
  return openat(aParent, aName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// write may take only part of the bytes, so the loop drops what was written and goes on. An
// interrupted call is repeated; a result of zero counts as failure, which prevents an endless
// loop.
bool WriteAll(int aFd, std::string_view aBytes) {
  while (!aBytes.empty()) {
    const ssize_t written = write(aFd, aBytes.data(), aBytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    aBytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Temporary files are named ".<file name>.<writer's process id>.<count>.part".
std::string TemporaryName(std::string_view aFileName) {
  static int counter = 0;
  // For example ".cat.png.4242.1.part". The leading dot keeps it apart from picture names, which
  // may not start with one.
  return "." + std::string(aFileName) + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + ".part";
}

// The process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t TemporaryWriter(std::string_view aName) {
  static constexpr std::string_view kSuffix = ".part";
  if (aName.size() <= kSuffix.size() || aName.front() != '.' || !aName.ends_with(kSuffix)) return 0;
  aName.remove_suffix(kSuffix.size());
  // Searches from the right because the picture's name may hold dots itself: ".cat.png.4242.1"
  // splits at the last two dots and yields 4242.
  const size_t countDot = aName.rfind('.');
  if (countDot == std::string_view::npos || countDot == 0) return 0;
  const size_t pidDot = aName.rfind('.', countDot - 1);
  if (pidDot == std::string_view::npos || pidDot == 0) return 0;
  const std::string_view pid = aName.substr(pidDot + 1, countDot - pidDot - 1);
  // Nine digits at most, so the conversion cannot overflow.
  if (pid.empty() || pid.size() > 9 ||
      !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes temporary files whose writer died before it could name its picture (a crash or a kill). Files of a
// writer that still runs are left alone.
void RemoveAbandonedTemporaries(int aFolder) {
  // closedir closes the descriptor it was given, so the listing gets a duplicate and the caller's
  // stays open.
  const int listFd = dup(aFolder);
  if (listFd < 0) return;
  DIR* list = fdopendir(listFd);
  if (list == nullptr) {
    close(listFd);
    return;
  }
  std::vector<std::string> abandoned;
  while (const dirent* entry = readdir(list)) {
    const pid_t writer = TemporaryWriter(entry->d_name);
    // Signal 0 sends nothing and only tests for the process. ESRCH means it is gone; a process of
    // another user fails with EPERM instead, and its file stays.
    if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH) abandoned.emplace_back(entry->d_name);
  }
  closedir(list);
  // Deleted after the listing is closed, so readdir does not walk a folder that is changing.
  for (const std::string& name : abandoned) unlinkat(aFolder, name.c_str(), 0);
}

// "name.png" with attempt 2 becomes "name_2.png".
std::string NumberedName(std::string_view aFileName, int aAttempt) {
  if (aAttempt == 1) return std::string(aFileName);
  const size_t dot = aFileName.rfind('.');
  // The number goes before the last dot, so "a.b.png" becomes "a.b_2.png"; a name without a dot
  // gets it at the end.
  const size_t stem = dot == std::string_view::npos || dot == 0 ? aFileName.size() : dot;
  return std::string(aFileName.substr(0, stem)) + "_" + std::to_string(aAttempt) + std::string(aFileName.substr(stem));
}

}  // namespace

void GalleryPermissionRequest::Answer(bool aGranted) {
  if (isDone()) return;
  // Set before Complete, so whoever reacts to completion reads the final answer.
  granted_ = aGranted;
  Complete();
}

DesktopGallery::DesktopGallery(GalleryConfig aConfig)
    : config_(std::move(aConfig)), granted_(config_.permission == GalleryPermissionMode::Granted) {
  if (config_.picturesDirectory.empty()) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    config_.picturesDirectory = XdgPicturesDirectory(HomeDirectory(), configHome != nullptr ? configHome : "");
  }
}

GalleryPermissionRequestPtr DesktopGallery::RequestPermission() {
  auto request = std::make_shared<GalleryPermissionRequest>();
  if (granted_) {
    request->Answer(true);
    return request;
  }
  const bool grant = config_.permission == GalleryPermissionMode::AskThenGrant;
  // The captured pointer keeps the request alive until it is answered, even if the caller drops
  // it. granted_ changes before the answer, so CheckPermission already agrees when the request
  // completes.
  answers_.Add(config_.answerDelaySeconds, [this, request, grant] {
    if (grant) granted_ = true;
    request->Answer(grant);
  });
  return request;
}

std::string DesktopGallery::SaveImage(std::string_view aPngBytes, std::string_view aAlbum, std::string_view aFileName) {
  const auto fail = [&](const std::string& aReason) {
    // The name is cut because this may run before its length has been checked.
    Log::Error("Gallery: cannot save picture '" + std::string(aFileName.substr(0, kMaxFileNameBytes)) +
               "': " + aReason);
    return std::string();
  };
  if (!granted_) return fail("no permission to write pictures");
  if (std::string problem = FindFileNameProblem(aAlbum); !problem.empty()) return fail("album name " + problem);
  if (std::string problem = FindFileNameProblem(aFileName); !problem.empty()) return fail("file name " + problem);
  const std::optional<ImageHeader> header = ReadImageHeader(aPngBytes);
  if (!header || header->format != ImageFormat::Png) return fail("the bytes are not a PNG picture");
  if (config_.picturesDirectory.empty() || config_.picturesDirectory.front() != '/') {
    return fail("there is no pictures folder");
  }

  // Creates just the last folder of the path; a missing parent is an error.
  if (mkdir(config_.picturesDirectory.c_str(), 0755) != 0 && errno != EEXIST) {
    return fail("cannot create " + config_.picturesDirectory + ": " + Errno());
  }
  const FileDescriptor pictures(open(config_.picturesDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (pictures.get() < 0) return fail("cannot open " + config_.picturesDirectory + ": " + Errno());
  const std::string album(aAlbum);
  const FileDescriptor folder(OpenOrCreateFolder(pictures.get(), album));
  if (folder.get() < 0) return fail("cannot open album " + album + ": " + Errno());

  // The picture goes to a hidden temporary file first and gets its name only once it is whole on disk, so a
  // crash or a full disk leaves no half picture under a gallery name.
  RemoveAbandonedTemporaries(folder.get());
  const std::string temporary = TemporaryName(aFileName);
  FileDescriptor file(
      openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) return fail("cannot create a file in album " + album + ": " + Errno());
  // Callers build the reason, including Errno(), before this runs, so unlinkat cannot overwrite
  // the error being reported.
  const auto discard = [&](const std::string& aReason) {
    unlinkat(folder.get(), temporary.c_str(), 0);
    return fail(aReason);
  };
  if (!WriteAll(file.get(), aPngBytes)) return discard("writing failed: " + Errno());
  if (fsync(file.get()) != 0) return discard("flushing failed: " + Errno());
  // Closed by hand because the destructor would ignore a failure.
  if (!file.Close()) return discard("closing failed: " + Errno());

  // linkat never replaces an existing name; a taken name moves on to the next numbered one.
  std::string finalName;
  // If "cat.png" is taken, the second attempt tries "cat_2.png". Only a taken name moves on; any
  // other error ends the save.
  for (int attempt = 1; attempt <= kMaxNameAttempts && finalName.empty(); ++attempt) {
    const std::string candidate = NumberedName(aFileName, attempt);
    if (linkat(folder.get(), temporary.c_str(), folder.get(), candidate.c_str(), 0) == 0) {
      finalName = candidate;
    } else if (errno != EEXIST) {
      return discard("naming the picture failed: " + Errno());
    }
  }
  if (finalName.empty()) return discard("every numbered name is taken");
  // The link made a second name for the same file, so removing the temporary one leaves the
  // picture in place.
  unlinkat(folder.get(), temporary.c_str(), 0);
  fsync(folder.get());  // makes the new name itself survive a power cut
  const std::string path = config_.picturesDirectory + "/" + album + "/" + finalName;
  Log::Info("Gallery: saved picture " + path);
  return path;
}

std::string XdgPicturesDirectory(const std::string& aHome, const std::string& aConfigHome) {
  if (aHome.empty()) return {};
  const std::string fallback = aHome + "/Pictures";
  const std::string configHome = aConfigHome.empty() || aConfigHome.front() != '/' ? aHome + "/.config" : aConfigHome;
  std::ifstream dirs(configHome + "/user-dirs.dirs");
  // Lines look like XDG_PICTURES_DIR="$HOME/Pictures": a path relative to $HOME or an absolute path.
  static constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::string line;
  while (std::getline(dirs, line)) {
    // The size check rejects a line that is just the key, whose own opening quote would otherwise
    // pass as the closing one.
    if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    const std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // substr(5) keeps the slash: "$HOME/Bilder" with home "/home/u" gives "/home/u/Bilder". A bare
    // "$HOME/" fits neither form and is skipped.
    if (value.rfind("$HOME/", 0) == 0 && value.size() > 6) return aHome + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return fallback;
}

std::string FindFileNameProblem(std::string_view aName) {
  if (aName.empty()) return "is empty";
  if (aName.size() > kMaxFileNameBytes) return "is longer than " + std::to_string(kMaxFileNameBytes) + " bytes";
  if (aName.front() == '.') return "starts with '.'";
  const bool badCharacter = std::any_of(aName.begin(), aName.end(), [](char c) {
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed and count as
    // control characters.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (badCharacter) return "holds a slash, backslash or control character";
  return {};
}

}  // namespace engine
