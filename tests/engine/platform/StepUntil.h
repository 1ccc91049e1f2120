#pragma once
// Steps a frame-driven service until a condition holds, with a short sleep per frame, giving up after a bound so
// that no test can hang.

#include <chrono>
#include <thread>

namespace engine::test {

template <typename Step, typename Done>
bool StepUntil(Step&& aStep, Done&& aDone, std::chrono::milliseconds aBound = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + aBound;
  while (!aDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    aStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::test
