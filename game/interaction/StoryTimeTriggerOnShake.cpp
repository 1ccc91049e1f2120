/*
 * Compares each frame's acceleration with a threshold and passes the string to the actor looked up
 * on waking.
 */
#include "game/interaction/StoryTimeTriggerOnShake.h"

#include "engine/input/Input.h"
#include "game/interaction/FindOrAddActor.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeTriggerOnShake, "Tarnwick.StoryTime.StoryTimeTriggerOnShake", engine::Behaviour)

void StoryTimeTriggerOnShake::Describe(engine::TypeBuilder<StoryTimeTriggerOnShake>& t) {
  t.Field("trigger", &StoryTimeTriggerOnShake::trigger);
  t.Field("actor", &StoryTimeTriggerOnShake::actor);
}

void StoryTimeTriggerOnShake::Awake() { actor = FindOrAddActor(*this); }

void StoryTimeTriggerOnShake::Update() {
  // The length covers all axes: (0.9, 0.9, 0.9) gives about 1.56 and sends, while exactly 1.5 does
  // not.
  if (actor && glm::length(engine::Input::acceleration()) > kShakeThreshold) actor->TriggerString(trigger);
}

}  // namespace Tarnwick::StoryTime
