/*
 * Runs coroutines in steps, one slot per started routine. Start makes the slot and runs the first
 * step; a wait that suspends records its condition in the slot, and Resume later steps the slots
 * whose condition holds, with end-of-frame waits served in a pass of their own. Nested routines
 * share the slot of their root, and its leaf is the one to resume. Finished, stopped and failed
 * routines all end in Kill, which frees the coroutine frames; Sweep then drops their slots from
 * the list.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& aOther) noexcept {
  if (this != &aOther) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(aOther.handle_, {});
  }
  return *this;
}

// Frees a routine that was neither started nor awaited; after Release the handle is empty and the
// new holder frees it.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The awaiter lives in the parent's frame, so destroying a suspended parent destroys the child
// too, level by level.
Routine::Awaiter::~Awaiter() {
  if (child) child.destroy();
}

// The child joins the parent's slot and becomes its leaf. Returning its handle makes the child run
// at once, without a trip through the scheduler.
std::coroutine_handle<> Routine::Awaiter::await_suspend(RoutineCoroutine aParent) noexcept {
  RoutineSlot* slot = aParent.promise().slot;
  child.promise().slot = slot;
  child.promise().continuation = aParent;
  slot->leaf = child;
  return child;
}

// A nested routine that ends hands control straight back to its parent, now the leaf again. A root
// marks the slot finished instead, and RunStep then kills it. After a stop request the parent is
// not resumed: control falls back to RunStep.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine aDone) noexcept {
  RoutinePromise& promise = aDone.promise();
  RoutineSlot* slot = promise.slot;
  if (promise.continuation && !slot->stopRequested) {
    slot->leaf = RoutineCoroutine::from_address(promise.continuation.address());
    return promise.continuation;
  }
  if (!promise.continuation) slot->finished = true;
  return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
  // The final suspend comes next and sees this flag, so an exception in a nested routine ends the
  // whole chain; the awaiting parents get no chance to catch it.
  if (slot) slot->stopRequested = true;
}

namespace {
RoutineSlot& SlotOf(RoutineCoroutine aRoutine) {
  RoutineSlot& slot = *aRoutine.promise().slot;
  slot.leaf = aRoutine;
  return slot;
}
RoutineScheduler& Scheduler() { return Runtime::Current().routines(); }
// Rounds to the nearest microsecond for waits of zero or more: 0.25 s gives 250000.
int64_t Micros(float aSeconds) { return static_cast<int64_t>(static_cast<double>(aSeconds) * 1e6 + 0.5); }
}  // namespace

void WaitForNextFrame::await_suspend(RoutineCoroutine aRoutine) const noexcept {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::NextFrame;
  slot.readyFrame = Scheduler().frame() + 1;
}

void WaitForSeconds::await_suspend(RoutineCoroutine aRoutine) const noexcept {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::GameTime;
  // Even a wait of 0 seconds lasts until the next frame.
  slot.readyFrame = Scheduler().frame() + 1;
  slot.untilMicros = Scheduler().gameMicros() + Micros(seconds);
}

void WaitForSecondsRealtime::await_suspend(RoutineCoroutine aRoutine) const noexcept {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::RealTime;
  slot.readyFrame = Scheduler().frame() + 1;
  slot.untilMicros = Scheduler().realMicros() + Micros(seconds);
}

void WaitForEndOfFrame::await_suspend(RoutineCoroutine aRoutine) const noexcept {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::EndOfFrame;
  // Asked during the end-of-frame pass itself: the next frame's end.
  slot.readyFrame = Scheduler().frame() + (Scheduler().inEndOfFramePass_ ? 1 : 0);
}

void WaitUntil::await_suspend(RoutineCoroutine aRoutine) {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::Predicate;
  slot.readyFrame = Scheduler().frame() + 1;
  // Moved into the slot, where IsReady calls it; the awaiter has no further use for it after
  // await_ready.
  slot.predicate = std::move(predicate);
}

void WaitForAsync::await_suspend(RoutineCoroutine aRoutine) {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::Async;
  // No frame limit: the routine may go on in this same frame if the operation is done when a pass
  // reaches it.
  slot.readyFrame = 0;
  slot.operation = std::move(operation);
}

void WaitForRoutine::await_suspend(RoutineCoroutine aRoutine) const noexcept {
  RoutineSlot& slot = SlotOf(aRoutine);
  slot.wait = WaitKind::OtherRoutine;
  slot.readyFrame = 0;
  // A weak link: once the other slot is gone, IsReady counts that routine as ended.
  slot.other = handle.slot();
}

bool RoutineHandle::IsRunning() const {
  auto slot = slot_.lock();
  // A killed slot can stay in the list until the next Sweep, so a successful lock alone does not
  // mean running.
  return slot && !slot->finished;
}

// ---------------------------------------------------------------------------------------------------------------
// Scheduler

RoutineScheduler::~RoutineScheduler() {
  // A slot does not free its coroutine by itself. Kill also lowers the owner's count, so owners of
  // unfinished routines must still exist here.
  for (auto& slot : slots_) Kill(*slot);
}

uint64_t RoutineScheduler::frame() const { return runtime_.clock().frameCount; }
int64_t RoutineScheduler::gameMicros() const { return runtime_.clock().gameMicros; }
int64_t RoutineScheduler::realMicros() const { return runtime_.clock().unscaledMicros; }

size_t RoutineScheduler::runningCount() const {
  size_t count = 0;
  for (const auto& slot : slots_) count += slot->finished ? 0 : 1;
  return count;
}

RoutineHandle RoutineScheduler::Start(Component* aOwner, Routine aRoutine) {
  if (!aRoutine.valid()) return {};
  auto slot = std::make_shared<RoutineSlot>();
  slot->root = aRoutine.Release();
  slot->leaf = slot->root;
  slot->owner = aOwner;
  if (aOwner != nullptr) ++aOwner->routineCount_;
  slot->root.promise().slot = slot.get();
  // Listed before the first step, so that a StopAll called from within that step finds it.
  slots_.push_back(slot);
  RunStep(slot);
  return RoutineHandle(slot);
}

void RoutineScheduler::RunStep(const std::shared_ptr<RoutineSlot>& aSlot) {
  RoutineSlot& slot = *aSlot;
  slot.wait = WaitKind::None;
  slot.running = true;
  slot.leaf.resume();
  slot.running = false;
  // Carries out a stop that Kill had to put off while the routine was running.
  if (slot.stopRequested || slot.finished) Kill(slot);
}

void RoutineScheduler::Kill(RoutineSlot& aSlot) {
  if (aSlot.running) {
    // It is on the stack right now; it is destroyed as soon as it suspends.
    aSlot.stopRequested = true;
    return;
  }
  if (aSlot.root) {
    // Destroying the root destroys every nested routine it is awaiting.
    aSlot.root.destroy();
    aSlot.root = {};
    aSlot.leaf = {};
  }
  // Killing a slot again is harmless to the count: the owner is cleared below, so it is lowered
  // once.
  aSlot.finished = true;
  if (aSlot.owner != nullptr) --aSlot.owner->routineCount_;
  aSlot.owner = nullptr;
  aSlot.predicate = nullptr;
  aSlot.operation.reset();
  // The slot stays listed for now, because Resume or StopAll may be walking the list by index.
  sweepNeeded_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& aHandle) {
  if (auto slot = aHandle.slot().lock()) Kill(*slot);
}

void RoutineScheduler::StopAll(Component* aOwner) {
  if (aOwner == nullptr || aOwner->routineCount_ == 0) return;
  // By index: a dying routine's destructors may start others.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]->owner == aOwner && !slots_[i]->finished) Kill(*slots_[i]);
  }
}

bool RoutineScheduler::IsReady(RoutineSlot& aSlot, bool aEndOfFrame) const {
  if (aSlot.finished || aSlot.stopRequested || aSlot.running) return false;
  // Each pass takes its own kind of wait: end-of-frame waits in the end-of-frame pass, the others
  // in the normal one.
  if ((aSlot.wait == WaitKind::EndOfFrame) != aEndOfFrame) return false;
  if (frame() < aSlot.readyFrame) return false;
  switch (aSlot.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame: return true;
    case WaitKind::GameTime: return gameMicros() >= aSlot.untilMicros;
    case WaitKind::RealTime: return realMicros() >= aSlot.untilMicros;
    // Reached after the cheaper checks, so the predicate is not called for stopped routines or
    // before the ready frame.
    case WaitKind::Predicate: return aSlot.predicate && aSlot.predicate();
    case WaitKind::Async: return !aSlot.operation || aSlot.operation->isDone();
    case WaitKind::OtherRoutine: {
      auto other = aSlot.other.lock();
      return !other || other->finished;
    }
  }
  return false;
}

void RoutineScheduler::Resume(bool aEndOfFrame) {
  inEndOfFramePass_ = aEndOfFrame;
  // Routines started during the pass run their first step inside Start; the pass only visits older ones.
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!IsReady(*slots_[i], aEndOfFrame)) continue;
    // This copy keeps the slot alive and the reference valid if the step starts routines and the
    // list reallocates.
    std::shared_ptr<RoutineSlot> slot = slots_[i];
    // Cleared before the step, since the routine may record its next wait in these same fields.
    slot->predicate = nullptr;
    slot->operation.reset();
    RunStep(slot);
  }
  inEndOfFramePass_ = false;
  // Sweeping waits until the loop is over, as removing slots earlier would shift the indexes.
  if (sweepNeeded_) Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(slots_, [](const std::shared_ptr<RoutineSlot>& aSlot) { return aSlot->finished; });
  sweepNeeded_ = false;
}

}  // namespace engine
