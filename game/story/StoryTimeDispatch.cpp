/*
 * Keeps one controller per identifier for the whole program and hands trigger strings to them.
 * Controllers add themselves on Start; the references do not keep them alive, so each is tested
 * before use.
 */
#include "game/story/StoryTimeDispatch.h"

#include "game/story/StoryTimeController.h"

namespace Tarnwick::StoryTime {

StoryTimeDispatch& StoryTimeDispatch::GetInstance() {
  static StoryTimeDispatch instance;
  return instance;
}

void StoryTimeDispatch::RegisterController(StoryTimeController* aController) {
  if (aController == nullptr) return;
  // Erasing first lets a newcomer replace an earlier controller of the same identifier, since
  // emplace would keep the old entry.
  allControllers.erase(aController->identifier);
  allControllers.emplace(aController->identifier, engine::Ref<StoryTimeController>(aController));
}

void StoryTimeDispatch::Trigger(const std::string& aValue, bool aStopOnFirst) {
  for (auto& [identifier, controller] : allControllers) {
    StoryTimeController* target = controller.Get();
    if (target == nullptr) continue;
    target->Trigger(aValue);
    // Destroyed controllers were skipped above, so the first live one ends the search.
    if (aStopOnFirst) return;
  }
}

void StoryTimeDispatch::Trigger(const std::string& aValue, const std::string& aControllerID) {
  auto it = allControllers.find(aControllerID);
  if (it == allControllers.end()) return;
  if (StoryTimeController* target = it->second.Get()) target->Trigger(aValue);
}

}  // namespace Tarnwick::StoryTime
