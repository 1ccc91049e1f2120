#pragma once
// What is being loaded right now, outermost first. Prefabs, templates and assets can name one another; a file
// that names itself, directly or through others, is refused with the chain instead of recursing until the
// stack runs out, and nesting deeper than kMaxLoadDepth is refused the same way.

#include <string>

namespace engine {

inline constexpr size_t kMaxLoadDepth = 32;

// Enters aFile (content-relative, with its ending) for the guard's lifetime, unless that would close a cycle or
// nest too deep; then entered() is false and error() says why, naming the chain.
class LoadGuard {
 public:
  explicit LoadGuard(const std::string& aFile);
  ~LoadGuard();
  LoadGuard(const LoadGuard&) = delete;
  LoadGuard& operator=(const LoadGuard&) = delete;

  bool entered() const { return entered_; }
  const std::string& error() const { return error_; }

 private:
  bool entered_ = false;
  std::string error_;
};

}  // namespace engine
