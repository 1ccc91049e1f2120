#pragma once
// The robot selection screen: remembers each robot's resting picture when the screen starts, restores them when
// another robot is chosen, and on Next publishes the choice and loads the next scene two seconds later.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

class BotSelectionBot;

class BotSelectionController : public engine::Behaviour {
 public:
  ENGINE_TYPE(BotSelectionController)
  static void Describe(engine::TypeBuilder<BotSelectionController>& t);
  static constexpr float kAdvanceSeconds = 2.0f;

  // The six robots, in this order.
  engine::Ref<engine::GameObject> vessik;
  engine::Ref<engine::GameObject> crankel;
  engine::Ref<engine::GameObject> tormund;
  engine::Ref<engine::GameObject> fizzwick;
  engine::Ref<engine::GameObject> dorrin;
  engine::Ref<engine::GameObject> nimbrel;
  engine::Ref<engine::GameObject> TransitionObject;  // its animator fades the screen out
  std::string sceneTrans;   // the scene to load
  std::string selectedBot;  // the robot chosen on this screen

  // Vessik keeps the picture it was authored with; the others first take their standard picture.
  void Start() override;
  // Publishes selectedBot as BotSelection::currentBot, starts the fade and (re)starts the two-second wait
  // before aSceneName loads: a second press within the wait restarts it, so only the last scene loads, once.
  void SceneTransition(std::string aSceneName);
  // Every robot gets its remembered picture back, slightly transparent.
  void ResetToPrev();

 private:
  engine::Routine AdvanceAfterWait();
  template <class Visit>
  void ForEachBot(Visit&& aVisit);
  engine::RoutineHandle advance_;
};
