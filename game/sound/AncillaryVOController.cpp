/*
 * Picks incidental voice lines and limits which may interrupt which. Awake filters each category
 * once; later CallAncillaryVO asks the controller for a category, which draws a random line and
 * records it on the controller. That shared record (playing flag, priority, remaining length, last
 * line) spans all categories, and Update clears the flag when the length has run out. The
 * controller only keeps the time; the sound manager does the playing.
 */
#include "game/sound/AncillaryVOController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/sound/CallAncillaryVO.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "game/startup/BotSelection.h"

ENGINE_DEFINE_TYPE(AncillaryVO, "AncillaryVO", void)
ENGINE_DEFINE_TYPE(AncillaryVOCategory, "AncillaryVOCategory", void)
ENGINE_DEFINE_TYPE(AncillaryVOController, "AncillaryVOController", engine::Behaviour)
ENGINE_DEFINE_TYPE(CallAncillaryVO, "CallAncillaryVO", Tarnwick::StoryTime::StoryTimeAction)

namespace {

// The first category of that name in aCategories, or null.
template <class Categories>
auto* FindCategory(Categories& aCategories, const std::string& aCategoryName) {
  auto found = std::find_if(aCategories.begin(), aCategories.end(),
                            [&](const AncillaryVOCategory& aCategory) { return aCategory.categoryName == aCategoryName; });
  // The pointer leads into the container itself, so it holds only until the container's elements
  // move.
  return found == aCategories.end() ? nullptr : &*found;
}

}  // namespace

void AncillaryVO::Describe(engine::TypeBuilder<AncillaryVO>& t) {
  t.Field("currentBot", &AncillaryVO::currentBot);
  t.Field("voLine", &AncillaryVO::voLine);
}

void AncillaryVOCategory::Describe(engine::TypeBuilder<AncillaryVOCategory>& t) {
  t.Field("categoryName", &AncillaryVOCategory::categoryName);
  t.Field("useVOFromOtherBots", &AncillaryVOCategory::useVOFromOtherBots);
  t.Field("enableCaptions", &AncillaryVOCategory::enableCaptions);
  t.Field("priorityLevel", &AncillaryVOCategory::priorityLevel);
  t.Field("listOfVos", &AncillaryVOCategory::listOfVos);
}

void AncillaryVOCategory::AssembleVOCategory() {
  possibleVOCalls.clear();
  for (const AncillaryVO& line : listOfVos) {
    // The comparison works as an exclusive or: with useVOFromOtherBots off, lines of the current
    // robot pass; with it on, exactly the others do.
    if ((line.currentBot == BotSelection::currentBot) != useVOFromOtherBots) possibleVOCalls.push_back(&line);
  }
}

std::shared_ptr<engine::AudioClip> AncillaryVOCategory::CallRandomVO(AncillaryVOController& aController) {
  // Only a strictly higher priority interrupts: while a line of priority 2 plays, a category of 2
  // is refused and one of 3 goes ahead.
  if (aController.isPlayingVO && aController.currentPriority >= priorityLevel) {
    engine::Log::Info(AncillaryVOController::kAlreadyPlaying);
    return nullptr;
  }
  // Works on a copy, because the last line is excluded for this draw only and must stay eligible
  // for later ones.
  std::vector<const AncillaryVO*> candidates = possibleVOCalls;
  // A category whose single eligible line was the last one played yields nothing until a line from
  // another category replaces it as the last.
  if (aController.lastPlayedVO != nullptr) std::erase(candidates, aController.lastPlayedVO);
  if (candidates.empty()) {
    engine::Log::Info(AncillaryVOController::kEmptyList);
    return nullptr;
  }
  // The upper bound is the size itself, so the index is valid only because Range leaves that bound
  // out; the empty case has returned above.
  const AncillaryVO* chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  // Recorded before the clip test, so a line without a clip is also left out of the next draw.
  aController.lastPlayedVO = chosen;
  if (!chosen->voLine) {
    // A line authored without its clip plays nothing; it must not hold the gate shut for the lines after it.
    engine::Log::Warning("Incidental line of '" + chosen->currentBot + "' in category '" + categoryName +
                         "' has no clip");
    aController.isPlayingVO = false;
    return nullptr;
  }
  aController.isPlayingVO = true;
  aController.currentPriority = priorityLevel;
  // Update counts this down to decide when the line is over; nothing asks the audio channel.
  aController.audioLength = chosen->voLine->length();
  return chosen->voLine;
}

void AncillaryVOController::Describe(engine::TypeBuilder<AncillaryVOController>& t) {
  t.Field("categories", &AncillaryVOController::categories);
  t.Field("isPlayingVO", &AncillaryVOController::isPlayingVO);
  t.Field("currentPriority", &AncillaryVOController::currentPriority);
  t.Field("audioLength", &AncillaryVOController::audioLength);
}

void AncillaryVOController::Awake() {
  instance = this;
  // The filtered lists point into listOfVos, so they must be assembled again if those lists or the
  // current robot change.
  AssembleAllCategories();
}

void AncillaryVOController::Update() {
  if (!isPlayingVO) return;
  audioLength -= engine::Time::deltaTime();
  // currentPriority keeps its old value, which does no harm because CallRandomVO looks at it only
  // while isPlayingVO is set.
  if (audioLength <= 0.0f) isPlayingVO = false;
}

void AncillaryVOController::AssembleAllCategories() {
  for (AncillaryVOCategory& category : categories) category.AssembleVOCategory();
}

std::shared_ptr<engine::AudioClip> AncillaryVOController::CallCategory(const std::string& aCategoryName) {
  if (AncillaryVOCategory* category = FindCategory(categories, aCategoryName)) return category->CallRandomVO(*this);
  engine::Log::Info(kNoCategory);
  return nullptr;
}

bool AncillaryVOController::CheckCategoryCaptions(const std::string& aCategoryName) const {
  const AncillaryVOCategory* category = FindCategory(categories, aCategoryName);
  // An unknown category reads as captions off.
  return category != nullptr && category->enableCaptions;
}

void CallAncillaryVO::Describe(engine::TypeBuilder<CallAncillaryVO>& t) {
  t.Field("ancillaryVOController", &CallAncillaryVO::ancillaryVOController);
  t.Field("ancillaryCategory", &CallAncillaryVO::ancillaryCategory);
  t.Field("channel", &CallAncillaryVO::channel);
  t.Field("loop", &CallAncillaryVO::loop);
  t.Field("volume", &CallAncillaryVO::volume);
}

void CallAncillaryVO::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* holder = ancillaryVOController.GetData();
  controller = holder ? holder->GetComponent<AncillaryVOController>() : nullptr;
  if (!controller) return;
  // A returned clip is already recorded as playing, so asking for one without playing it would
  // hold back later lines of equal or lower priority.
  std::shared_ptr<engine::AudioClip> clip = controller->CallCategory(ancillaryCategory);
  const bool captions = controller->CheckCategoryCaptions(ancillaryCategory);
  // Null covers an unknown category, a refused priority, no line left and a missing clip; the
  // controller has logged which.
  if (!clip) return;
  if (auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance())
    manager->PlaySound(std::move(clip), channel, loop, volume, captions);
}
