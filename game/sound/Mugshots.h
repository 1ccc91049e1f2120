#pragma once
// The speaker portraits beside the captions: nine portrait objects, each with an Animator, one per speaker of
// the caption files (index 8 for every speaker not in the table), one of them on show at a time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace Tarnwick::StoryTime {

class Mugshots : public engine::Behaviour {
 public:
  ENGINE_TYPE(Mugshots)
  static void Describe(engine::TypeBuilder<Mugshots>& t);

  // Index of the portrait for every speaker not in the table.
  static constexpr int kOtherSpeaker = 8;

  std::vector<engine::Ref<engine::GameObject>> mugshots;
  int32_t activeMug = -1;  // the portrait on show; -1 for none

  // The portrait index of a speaker name of the caption files.
  static int PortraitIndex(std::string_view aSpeaker);
  // Switches every portrait off and portrait aIndex on (a set without that portrait shows none, with a warning).
  void Show(int aIndex);
  // Sets the trigger "HoldTalk" on the animator of the portrait on show.
  void PauseAnim();
  // Sets the boolean "HoldTalk" to false and then the trigger "Restart" on the portrait on show.
  void RestartAnim();

 private:
  engine::Animator* ActiveAnimator() const;
};

}  // namespace Tarnwick::StoryTime
