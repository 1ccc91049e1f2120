#pragma once
// Events that choose the index of the next event.

#include <cstdint>
#include <string>

#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

class StoryTimeBranch : public StoryTimeEvent {
 public:
  ENGINE_TYPE(StoryTimeBranch)

  // A branch target: an index into the script's events; a negative value means the next event in order.
  class BranchTo : public engine::Reflectable {
   public:
    ENGINE_TYPE(BranchTo)
    static void Describe(engine::TypeBuilder<BranchTo>& t);
    BranchTo() = default;
    BranchTo(int32_t aValue, std::string aLabel) : value(aValue), label(std::move(aLabel)) {}

    int32_t value = 0;
    std::string label;       // the authoring tool's caption of the link
    std::string branchGuid;  // the authoring tool's identifier of the link
    const std::string& GetGuid() const { return branchGuid; }
  };

  // "Null", -1: go on with the next event.
  static const BranchTo noBranch;

  StoryTimeBranch() : StoryTimeEvent(EventType::Branch) {}
  // Called when the sequence reaches the branch; the result picks the next event.
  virtual BranchTo Evaluate() { return noBranch; }
};

}  // namespace Tarnwick::StoryTime
