/*
 * Drives scripted routines through a Runtime stepped by a fixed 1/60 s and compares the notes they
 * leave, each stamped with the frame it was written in. A table covers the waits that time or
 * frame count alone can end. The fixture cases cover what ends or refuses a routine from outside:
 * a stopped handle, an inactive or destroyed owner, an exception. Routines start at frame 0,
 * before the first step, so a note made before any wait carries @0 and the first step's notes
 * carry @1.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/data/CoreTypes.h"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60.0;

// Runs scripted routines and notes, per step, the frame it reached.
class Runner : public Behaviour {
 public:
  std::vector<std::string> notes;

  void Note(const std::string& aWhat) { notes.push_back(aWhat + "@" + std::to_string(Time::frameCount())); }

  Routine Seconds(float aSeconds) {
    Note("start");
    co_await WaitForSeconds(aSeconds);
    Note("done");
  }
  Routine Realtime(float aSeconds) {
    Note("start");
    co_await WaitForSecondsRealtime(aSeconds);
    Note("done");
  }
  Routine Frames(int aCount) {
    for (int i = 0; i < aCount; ++i) {
      Note("tick");
      co_await WaitForNextFrame();
    }
    Note("done");
  }
  // Started by Outer, which resumes only once this has finished; the table expects both closing
  // notes in frame 1, so handing back costs no extra frame.
  Routine Inner() {
    Note("inner");
    co_await WaitForNextFrame();
    Note("inner-done");
  }
  Routine Outer() {
    Note("outer");
    co_await Inner();
    Note("outer-done");
  }
  // The lambda copies the pointer, not the flag, so the caller's bool must live until the wait is
  // over.
  Routine Until(const bool* aFlag) {
    co_await WaitUntil([aFlag] { return *aFlag; });
    Note("flag");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    Note("end");
  }
  Routine Async(AsyncOperationPtr aOperation) {
    co_await WaitForAsync(aOperation);
    Note("async");
  }
  // Waits once before throwing, so the exception comes out while the runtime resumes the routine
  // inside a step, not out of StartCoroutine.
  Routine Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("broken step");
  }
};

struct RoutineCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of characters
  // gtest accepts there.
  const char* name;
  float timeScale;
  // A function, not a ready routine, because the table is built before any Runner exists.
  std::function<RoutineHandle(Runner&)> start;
  // Steps to run. Cases that finish get more than they need, so a late or repeated note would show
  // up in the comparison.
  int frames;
  std::vector<std::string> expected;
};

class RoutineTableTest : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(RoutineTableTest, ResumesOnTheExpectedFrames) {
  const RoutineCase& c = GetParam();
  Runtime runtime;
  auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  Time::SetTimeScale(c.timeScale);
  c.start(*runner);
  for (int i = 0; i < c.frames; ++i) runtime.Step(kDt);
  EXPECT_EQ(runner->notes, c.expected);
}

// One second is 60 steps of 1/60 s, hence done@60, and 0.1 s is 6 steps, hence done@6. The
// realtime wait adds up unscaled step lengths rather than reading a clock, or this quick loop
// would not reach its end at frame 6. With time scale 0, 30 steps make 0.5 s unscaled, well past
// the 0.1 s asked for, yet the scaled wait must still be pending.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTableTest,
    ::testing::Values(
        RoutineCase{"ZeroSecondsNextFrame", 1.0f, [](Runner& r) { return r.StartCoroutine(r.Seconds(0)); }, 3,
                    {"start@0", "done@1"}},
        RoutineCase{"OneSecondIsSixtyFrames", 1.0f, [](Runner& r) { return r.StartCoroutine(r.Seconds(1)); }, 61,
                    {"start@0", "done@60"}},
        RoutineCase{"TimeScaleZeroNeverEnds", 0.0f, [](Runner& r) { return r.StartCoroutine(r.Seconds(0.1f)); }, 30,
                    {"start@0"}},
        RoutineCase{"RealtimeDuringTimeScaleZero", 0.0f,
                    [](Runner& r) { return r.StartCoroutine(r.Realtime(0.1f)); }, 30, {"start@0", "done@6"}},
        RoutineCase{"NestedRoutineRunsAtOnce", 1.0f, [](Runner& r) { return r.StartCoroutine(r.Outer()); }, 3,
                    {"outer@0", "inner@0", "inner-done@1", "outer-done@1"}},
        RoutineCase{"FramesCountOnePerFrame", 1.0f, [](Runner& r) { return r.StartCoroutine(r.Frames(2)); }, 5,
                    {"tick@0", "tick@1", "done@2"}},
        RoutineCase{"EndOfFrameSameFrame", 1.0f, [](Runner& r) { return r.StartCoroutine(r.EndOfFrame()); }, 2,
                    {"end@1"}}),
    [](const ::testing::TestParamInfo<RoutineCase>& aInfo) { return aInfo.param.name; });

// Members are initialised in the order declared: the runtime must exist before the object is
// created, and the object before its component is added. Destruction runs in reverse, so the
// runtime goes last.
class RoutineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  GameObject* object = GameObject::Create("Runner");
  Runner* runner = object->AddComponent<Runner>();
};
}  // namespace

TEST_F(RoutineTest, StopByHandleEndsWithoutResuming) {
  RoutineHandle handle = runner->StartCoroutine(runner->Frames(5));
  runtime.Step(kDt);
  EXPECT_TRUE(handle.IsRunning());
  runner->StopCoroutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  // Without the stop this step would add tick@2.
  runtime.Step(kDt);
  EXPECT_EQ(runner->notes, (std::vector<std::string>{"tick@0", "tick@1"}));
}

TEST_F(RoutineTest, OwnerDeactivatedOrDestroyedEndsItsRoutines) {
  RoutineHandle first = runner->StartCoroutine(runner->Outer());
  object->SetActive(false);
  EXPECT_FALSE(first.IsRunning());
  // Reactivating the owner must not revive the first routine; the running count of zero at the end
  // covers both.
  object->SetActive(true);
  RoutineHandle second = runner->StartCoroutine(runner->Frames(5));
  Destroy(object);
  runtime.Step(kDt);
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartOne) {
  object->SetActive(false);
  // Frames notes a tick before its first wait, so empty notes prove that merely calling it runs
  // none of its body.
  EXPECT_FALSE(runner->StartCoroutine(runner->Frames(1)).IsRunning());
  EXPECT_TRUE(runner->notes.empty());
}

TEST_F(RoutineTest, PredicateAsyncAndOtherRoutineWaits) {
  bool flag = false;
  auto operation = std::make_shared<AsyncOperation>();
  runner->StartCoroutine(runner->Until(&flag));
  runner->StartCoroutine(runner->Async(operation));
  runtime.Step(kDt);
  // Step 1 found neither condition met. Both are met between the steps, so both routines resume in
  // frame 2, in the order they were started.
  flag = true;
  operation->Complete();
  runtime.Step(kDt);
  EXPECT_EQ(runner->notes, (std::vector<std::string>{"flag@2", "async@2"}));
}

TEST_F(RoutineTest, AnExceptionStopsOnlyThatRoutine) {
  runner->StartCoroutine(runner->Throws());
  RoutineHandle other = runner->StartCoroutine(runner->Frames(3));
  runtime.Step(kDt);
  runtime.Step(kDt);
  // The thrower ended in step 1. Frames(3) has noted frames 0, 1 and 2 by now and needs a third
  // step to finish, so it is the one still counted.
  EXPECT_TRUE(other.IsRunning());
  EXPECT_EQ(runtime.routines().runningCount(), 1u);
}
