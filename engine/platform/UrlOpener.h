#pragma once
// What hands an already checked address to the system's browser, mail program or store. Application owns one;
// tests give it a recording opener so that nothing is launched.

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands aUrl on; false (with a logged warning) when that could not be started.
  virtual bool Open(const std::string& aUrl) = 0;
  // Once per frame: tidies up after earlier Opens.
  virtual void Step() {}
};

// Starts a program given by absolute path with the address as its one argument: posix_spawn, no shell and no
// search of PATH, standard input from /dev/null. The started processes are reaped in Step without waiting.
class ProgramUrlOpener : public UrlOpener {
 public:
  static constexpr const char* kXdgOpen = "/usr/bin/xdg-open";

  explicit ProgramUrlOpener(std::string aProgram = kXdgOpen) : program_(std::move(aProgram)) {}
  ~ProgramUrlOpener() override;

  bool Open(const std::string& aUrl) override;
  void Step() override;
  // Processes started and not yet reaped.
  size_t runningCount() const { return running_.size(); }

 private:
  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace engine
