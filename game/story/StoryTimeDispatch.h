#pragma once
// The process-wide router of trigger strings to story controllers: every registered controller, or the one
// registered under an identifier. Entries are only replaced, never removed; sends skip controllers that no
// longer exist.

#include <map>
#include <string>

#include "engine/core/Object.h"

namespace Tarnwick::StoryTime {

class StoryTimeController;

class StoryTimeDispatch {
 public:
  // The one dispatch of the process, created on first use.
  static StoryTimeDispatch& GetInstance();

  std::map<std::string, engine::Ref<StoryTimeController>> allControllers;

  // Adds the controller under its identifier, replacing whichever controller held it.
  void RegisterController(StoryTimeController* aController);
  // Every registered controller that still exists gets aValue, in identifier order; with aStopOnFirst only the
  // first one. Controllers must not register while a send is under way.
  void Trigger(const std::string& aValue, bool aStopOnFirst);
  // The controller registered under aControllerID gets aValue, if it still exists.
  void Trigger(const std::string& aValue, const std::string& aControllerID);
  // Keeps a literal identifier from choosing the bool overload.
  void Trigger(const std::string& aValue, const char* aControllerID) { Trigger(aValue, std::string(aControllerID)); }

 private:
  StoryTimeDispatch() = default;
};

}  // namespace Tarnwick::StoryTime
