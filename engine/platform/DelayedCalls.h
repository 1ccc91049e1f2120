#pragma once
// Answers that the desktop stand-ins give "later": each call waits a number of seconds of frame time and then
// runs inside Step, so it reaches the caller from the frame loop, never from another thread or the asking call.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class DelayedCalls {
 public:
  // Runs aCall in the first Step after at least aDelaySeconds of stepped time (0: the next Step).
  void Add(double aDelaySeconds, std::function<void()> aCall);
  // Advances the clock by aDeltaSeconds and runs every call that is due, in the order they were added. Calls
  // added while it runs wait for a later Step.
  void Step(double aDeltaSeconds);

 private:
  // The clock counts whole microseconds so that sixty steps of 1/60 s make exactly one second.
  struct Pending {
    int64_t dueAt = 0;
    std::function<void()> call;
  };
  int64_t now_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace engine
