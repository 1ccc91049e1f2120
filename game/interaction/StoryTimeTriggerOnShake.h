#pragma once
// Sends its trigger string to the story in every frame in which the device is shaken (acceleration over 1.5 g).

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeActor.h"

namespace Tarnwick::StoryTime {

class StoryTimeTriggerOnShake : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeTriggerOnShake)
  static void Describe(engine::TypeBuilder<StoryTimeTriggerOnShake>& t);

  // Longest acceleration, in g, that does not count as a shake.
  static constexpr float kShakeThreshold = 1.5f;

  std::string trigger;
  // The actor on this object, found or added when the component is created.
  engine::Ref<StoryTimeActor> actor;

  void Awake() override;
  void Update() override;
};

}  // namespace Tarnwick::StoryTime
