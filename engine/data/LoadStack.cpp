/*
 * Keeps one shared stack of the files being loaded. A guard pushes its file when made and pops the
 * top when destroyed, so guards must end in the reverse order of their entry.
 */
#include "engine/data/LoadStack.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>& Stack() {
  static std::vector<std::string> stack;
  return stack;
}

std::string Chain(const std::vector<std::string>& aStack, size_t aFrom, const std::string& aLast) {
  std::string chain;
  for (size_t i = aFrom; i < aStack.size(); ++i) chain += aStack[i] + " -> ";
  return chain + aLast;
}

}  // namespace

LoadGuard::LoadGuard(const std::string& aFile) {
  std::vector<std::string>& stack = Stack();
  if (auto it = std::find(stack.begin(), stack.end(), aFile); it != stack.end()) {
    // With a, b and c loading, entering b reports b -> c -> b: the chain starts at the earlier
    // entry of the file.
    error_ = "cycle " + Chain(stack, static_cast<size_t>(it - stack.begin()), aFile) + ": not loaded again";
    return;
  }
  if (stack.size() >= kMaxLoadDepth) {
    error_ = "nested more than " + std::to_string(kMaxLoadDepth) + " deep (" + stack.front() + " -> ... -> " +
             stack.back() + " -> " + aFile + "): not loaded";
    return;
  }
  stack.push_back(aFile);
  entered_ = true;
}

LoadGuard::~LoadGuard() {
  // A refused guard pushed nothing; popping for it would remove another load's entry.
  if (entered_) Stack().pop_back();
}

}  // namespace engine
