/*
 * Starts a program for each address and collects its exit status later, so the caller does not
 * wait for it to end. Open spawns the process and records its id in running_; Step polls those ids
 * and drops the ones that are finished. A true result from Open therefore says only that the
 * process was started, and a failure inside the program shows up as a warning from a later Step.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

ProgramUrlOpener::~ProgramUrlOpener() {
  // The opener is a short-lived launcher; reap what has ended and leave the rest to init when the app exits.
  Step();
}

bool ProgramUrlOpener::Open(const std::string& aUrl) {
  if (program_.empty() || program_.front() != '/') {
    Log::Warning("Cannot open URL: the opener program '" + program_ + "' is not an absolute path");
    return false;
  }
  if (access(program_.c_str(), X_OK) != 0) {
    Log::Warning("Cannot open URL: " + program_ + " is missing or not executable");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // argv[0] is the program's own name; the address is always one argument, whatever characters it holds.
  std::string name = program_.substr(program_.rfind('/') + 1);
  // argv needs writable char pointers, hence the local copies of both strings.
  std::string argument = aUrl;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (error != 0) {
    Log::Warning("Cannot open URL: starting " + program_ + " failed: " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void ProgramUrlOpener::Step() {
  running_.erase(
      std::remove_if(running_.begin(), running_.end(),
                     [this](pid_t aPid) {
                       int status = 0;
                       // With WNOHANG, 0 means the child is still running and its id is kept. The
                       // child's own id means it has now been reaped, and a negative result means
                       // it cannot be waited for; both drop the entry. status is read only in the
                       // reaped case.
                       const pid_t result = waitpid(aPid, &status, WNOHANG);
                       if (result == aPid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                         Log::Warning(program_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
                       }
                       return result == aPid || result < 0;
                     }),
      running_.end());
}

}  // namespace engine
