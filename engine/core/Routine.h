#pragma once
// Resumable routines on C++20 coroutines. A routine is a member coroutine of a component returning Routine:
//
//   Routine Blink::Flash() {
//     for (int i = 0; i < 3; ++i) { renderer->enabled = !renderer->enabled; co_await WaitForSeconds(0.25f); }
//   }
//   StartCoroutine(Flash());
//
// Starting one runs its first step at once. Waits: WaitForNextFrame, WaitForSeconds (game time; at time scale 0
// it never ends), WaitForSecondsRealtime, WaitForEndOfFrame, WaitUntil(predicate), WaitForAsync(operation),
// another Routine (runs nested, first step at once) and a RoutineHandle (waits until that routine ends).
// Resuming allocates nothing: the wait is recorded in the routine's slot and checked once per frame.
// Awaiters are plain structs with constructors: name a value in a local before awaiting anything built from
// temporaries, and never capture in a lambda that is itself a coroutine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineSlot;

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  explicit Routine(RoutineCoroutine aHandle) : handle_(aHandle) {}
  Routine(Routine&& aOther) noexcept : handle_(std::exchange(aOther.handle_, {})) {}
  Routine& operator=(Routine&& aOther) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  RoutineCoroutine Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested: its first step at once, the caller going on when it ends.
  struct Awaiter {
    RoutineCoroutine child;
    explicit Awaiter(RoutineCoroutine aChild) : child(aChild) {}
    Awaiter(Awaiter&& aOther) noexcept : child(std::exchange(aOther.child, {})) {}
    ~Awaiter();
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(RoutineCoroutine aParent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter(Release()); }

 private:
  RoutineCoroutine handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Predicate, Async, OtherRoutine };

// One running routine (with its nested children); the scheduler owns it.
struct RoutineSlot {
  RoutineCoroutine root;  // owned
  RoutineCoroutine leaf;  // the innermost routine that is suspended
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  uint64_t readyFrame = 0;   // never resumes before this frame
  int64_t untilMicros = 0;   // game or real clock
  std::function<bool()> predicate;
  AsyncOperationPtr operation;
  std::weak_ptr<RoutineSlot> other;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

// Identifies one started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineSlot> aSlot) : slot_(std::move(aSlot)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineSlot>& slot() const { return slot_; }

 private:
  std::weak_ptr<RoutineSlot> slot_;
};

struct RoutinePromise {
  RoutineSlot* slot = nullptr;
  std::coroutine_handle<> continuation;  // the routine that awaits this one

  Routine get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine aDone) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

// The waits. Each records itself in the routine's slot when the routine suspends.
struct WaitForNextFrame {
  WaitForNextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine aRoutine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(float aSeconds) : seconds(aSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine aRoutine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float aSeconds) : seconds(aSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine aRoutine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  WaitForEndOfFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine aRoutine) const noexcept;
  void await_resume() const noexcept {}
};

// Checked once per frame in the routine pass; holds at once, without suspending, when already true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> aPredicate) : predicate(std::move(aPredicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(RoutineCoroutine aRoutine);
  void await_resume() const noexcept {}
};

struct WaitForAsync {
  explicit WaitForAsync(AsyncOperationPtr aOperation) : operation(std::move(aOperation)) {}
  AsyncOperationPtr operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  void await_suspend(RoutineCoroutine aRoutine);
  void await_resume() const noexcept {}
};

struct WaitForRoutine {
  explicit WaitForRoutine(RoutineHandle aHandle) : handle(std::move(aHandle)) {}
  RoutineHandle handle;
  bool await_ready() const noexcept { return !handle.IsRunning(); }
  void await_suspend(RoutineCoroutine aRoutine) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitForRoutine operator co_await(RoutineHandle aHandle) { return WaitForRoutine(std::move(aHandle)); }

}  // namespace engine
