#pragma once
// Work that finishes on a later frame (asset release, scene load, web request). A routine waits on one
// with `co_await WaitForAsync(op)`; producers call Complete() when the work is over.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float aProgress) { progress_ = aProgress; }

  // Marks the work finished and runs the completion callbacks once, in the order they were added.
  void Complete();
  // Runs at once when the operation is already done.
  void OnCompleted(std::function<void()> aCallback);

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

inline void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback();
}

inline void AsyncOperation::OnCompleted(std::function<void()> aCallback) {
  if (done_) {
    aCallback();
  } else {
    callbacks_.push_back(std::move(aCallback));
  }
}

}  // namespace engine
