#pragma once
// A button that fades out and starts a scene two seconds later.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class StartButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(StartButton)
  static void Describe(engine::TypeBuilder<StartButton>& t);

  // An object with an animation controller whose flag "FadeIn" fades the screen out.
  engine::Ref<engine::GameObject> TransitionObject;
  std::string sceneTrans;

  // Starts the fade and (again) the wait, stopping the music.
  void StartGame(const std::string& aSceneName);
  engine::Routine AdvanceToNext();

 private:
  engine::RoutineHandle advance_;
};
