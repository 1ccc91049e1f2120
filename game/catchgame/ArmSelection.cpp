/*
 * Turns on one robot's left and right arm objects when the scene starts. Start hands the current
 * robot's key to GetSelectedBotArms, which looks it up in a small table and activates the two
 * objects it finds. Nothing here switches arms off, so they must start inactive, and a second call
 * with another key leaves both pairs showing.
 */
#include "game/catchgame/ArmSelection.h"

#include "engine/core/GameObject.h"
#include "game/startup/BotSelection.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(ArmSelection, "ArmSelection", engine::Behaviour)

void ArmSelection::Describe(engine::TypeBuilder<ArmSelection>& t) {
  t.Field("vessikLeft", &ArmSelection::vessikLeft);
  t.Field("vessikRight", &ArmSelection::vessikRight);
  t.Field("tormundLeft", &ArmSelection::tormundLeft);
  t.Field("tormundRight", &ArmSelection::tormundRight);
  t.Field("dorrinLeft", &ArmSelection::dorrinLeft);
  t.Field("dorrinRight", &ArmSelection::dorrinRight);
  t.Field("fizzwickLeft", &ArmSelection::fizzwickLeft);
  t.Field("fizzwickRight", &ArmSelection::fizzwickRight);
  t.Field("nimbrelLeft", &ArmSelection::nimbrelLeft);
  t.Field("nimbrelRight", &ArmSelection::nimbrelRight);
}

void ArmSelection::Start() { GetSelectedBotArms(BotSelection::currentBot); }

void ArmSelection::GetSelectedBotArms(std::string_view aKey) {
  // The rows hold pointers to members, which are applied to this object only in the last loop.
  // Fizzwick has no row because his pair is the default below.
  const struct {
    std::string_view key;
    engine::Ref<engine::GameObject> ArmSelection::*left;
    engine::Ref<engine::GameObject> ArmSelection::*right;
  } pairs[] = {{PlayerPrefKeys::tormundKey, &ArmSelection::tormundLeft, &ArmSelection::tormundRight},
               {PlayerPrefKeys::dorrinKey, &ArmSelection::dorrinLeft, &ArmSelection::dorrinRight},
               {PlayerPrefKeys::vessikKey, &ArmSelection::vessikLeft, &ArmSelection::vessikRight},
               {PlayerPrefKeys::nimbrelKey, &ArmSelection::nimbrelLeft, &ArmSelection::nimbrelRight}};
  auto left = &ArmSelection::fizzwickLeft;
  auto right = &ArmSelection::fizzwickRight;
  for (const auto& pair : pairs) {
    if (pair.key == aKey) {
      left = pair.left;
      right = pair.right;
    }
  }
  // Each arm is tested on its own, so a missing left one does not keep the right one hidden.
  for (auto arm : {left, right}) {
    if (engine::GameObject* shown = (this->*arm).Get()) shown->SetActive(true);
  }
}
