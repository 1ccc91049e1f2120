#pragma once
// The arms that close on Zorbit in a grab are those of the hero robot the child chose: a left and a right arm
// object per robot, all hidden in the scene, of which the chosen pair is shown when the scene starts. Any other
// choice, or none, shows Fizzwick's.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class ArmSelection : public engine::Behaviour {
 public:
  ENGINE_TYPE(ArmSelection)
  static void Describe(engine::TypeBuilder<ArmSelection>& t);

  engine::Ref<engine::GameObject> vessikLeft, vessikRight;
  engine::Ref<engine::GameObject> tormundLeft, tormundRight;
  engine::Ref<engine::GameObject> dorrinLeft, dorrinRight;
  engine::Ref<engine::GameObject> fizzwickLeft, fizzwickRight;
  engine::Ref<engine::GameObject> nimbrelLeft, nimbrelRight;

  // Shows the arms of BotSelection::currentBot.
  void Start() override;
  // Shows the pair of arms for a robot identifier of PlayerPrefKeys.
  void GetSelectedBotArms(std::string_view aKey);
};
