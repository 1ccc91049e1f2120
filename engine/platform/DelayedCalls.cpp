/*
 * Keeps a list of calls stamped with a due time on a clock that Step advances.
 */
#include "engine/platform/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Zero, negative and NaN give 0; the cap keeps the product within 64 bits.
int64_t Microseconds(double aSeconds) { return aSeconds > 0.0 ? std::llround(std::min(aSeconds, 1e9) * 1e6) : 0; }

}  // namespace

void DelayedCalls::Add(double aDelaySeconds, std::function<void()> aCall) {
  pending_.push_back(Pending{now_ + Microseconds(aDelaySeconds), std::move(aCall)});
}

void DelayedCalls::Step(double aDeltaSeconds) {
  now_ += Microseconds(aDeltaSeconds);
  std::vector<Pending> due;
  std::vector<Pending> waiting;
  for (Pending& pending : pending_) (pending.dueAt <= now_ ? due : waiting).push_back(std::move(pending));
  // Must happen before the calls run: one that calls Add then appends to the new list.
  pending_ = std::move(waiting);
  for (Pending& pending : due) pending.call();
}

}  // namespace engine
