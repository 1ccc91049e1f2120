/*
 * Answers where the story goes next by looking up the published robot choice in a small table of
 * key and target pairs and returning a copy of the matching target.
 */
#include "game/minigames/BotSelectionBranch.h"

#include <utility>

#include "game/startup/BotSelection.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(BotSelectionBranch, "BotSelectionBranch", Tarnwick::StoryTime::StoryTimeBranch)

void BotSelectionBranch::Describe(engine::TypeBuilder<BotSelectionBranch>& t) {
  t.Field("vessik", &BotSelectionBranch::vessik);
  t.Field("fizzwick", &BotSelectionBranch::fizzwick);
  t.Field("dorrin", &BotSelectionBranch::dorrin);
  t.Field("tormund", &BotSelectionBranch::tormund);
  t.Field("crankel", &BotSelectionBranch::crankel);
  t.Field("nimbrel", &BotSelectionBranch::nimbrel);
}

BotSelectionBranch::BranchTo BotSelectionBranch::Evaluate() {
  // The pairs point at this object's own fields, so no target is copied until one matches. A new
  // robot needs a row here besides its field and Describe entry; without the row its choice falls
  // through to noBranch.
  const std::pair<std::string_view, const BranchTo*> targets[] = {
      {PlayerPrefKeys::vessikKey, &vessik}, {PlayerPrefKeys::fizzwickKey, &fizzwick},
      {PlayerPrefKeys::dorrinKey, &dorrin}, {PlayerPrefKeys::tormundKey, &tormund},
      {PlayerPrefKeys::crankelKey, &crankel}, {PlayerPrefKeys::nimbrelKey, &nimbrel}};
  for (const auto& [key, target] : targets) {
    if (BotSelection::currentBot == key) return *target;
  }
  return noBranch;
}
