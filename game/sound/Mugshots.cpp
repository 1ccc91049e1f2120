/*
 * Shows one character portrait at a time and controls the animation of the one on show.
 * PortraitIndex turns a speaker's name into a position in mugshots, Show activates that portrait
 * and records it in activeMug, and PauseAnim and RestartAnim act on the recorded portrait.
 */
#include "game/sound/Mugshots.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(Mugshots, "Tarnwick.StoryTime.Mugshots", engine::Behaviour)

void Mugshots::Describe(engine::TypeBuilder<Mugshots>& t) {
  t.Field("mugshots", &Mugshots::mugshots);
  t.Field("activeMug", &Mugshots::activeMug);
  t.Operation("PauseAnim", &Mugshots::PauseAnim);
  t.Operation("RestartAnim", &Mugshots::RestartAnim);
}

int Mugshots::PortraitIndex(std::string_view aSpeaker) {
  // The order has to match the portraits in mugshots: "Vessik" gives 1. Names are compared
  // exactly, including case.
  static constexpr std::array<std::string_view, kOtherSpeaker> kSpeakers = {"Jorvel",   "Vessik", "Crankel", "Tormund",
                                                                            "Fizzwick", "Dorrin", "Nimbrel", "Harrow"};
  for (size_t i = 0; i < kSpeakers.size(); ++i) {
    if (kSpeakers[i] == aSpeaker) return static_cast<int>(i);
  }
  return kOtherSpeaker;
}

void Mugshots::Show(int aIndex) {
  // Hiding comes before the index check, so a bad index leaves no portrait on show.
  for (const engine::Ref<engine::GameObject>& portrait : mugshots) {
    if (portrait) portrait->SetActive(false);
  }
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= mugshots.size() || !mugshots[aIndex]) {
    activeMug = -1;
    engine::Log::Warning("Mugshots on '" + gameObject()->name + "' has no portrait " + std::to_string(aIndex));
    return;
  }
  mugshots[aIndex]->SetActive(true);
  activeMug = aIndex;
}

// Returns null when no usable portrait is recorded, which turns pausing and restarting into
// no-ops.
engine::Animator* Mugshots::ActiveAnimator() const {
  if (activeMug < 0 || static_cast<size_t>(activeMug) >= mugshots.size() || !mugshots[activeMug]) return nullptr;
  return mugshots[activeMug]->GetComponent<engine::Animator>();
}

void Mugshots::PauseAnim() {
  if (engine::Animator* animator = ActiveAnimator()) animator->SetTrigger("HoldTalk");
}

void Mugshots::RestartAnim() {
  if (engine::Animator* animator = ActiveAnimator()) {
    animator->SetBool("HoldTalk", false);
    animator->SetTrigger("Restart");
  }
}

}  // namespace Tarnwick::StoryTime
