/*
 * Looks up the actor once on waking and, when a finger is lifted here, has that actor trigger the
 * stored string.
 */
#include "game/interaction/StoryTimeTriggerOnClick.h"

#include "game/interaction/FindOrAddActor.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeTriggerOnClick, "Tarnwick.StoryTime.StoryTimeTriggerOnClick", StoryTimeInteractable)

void StoryTimeTriggerOnClick::Describe(engine::TypeBuilder<StoryTimeTriggerOnClick>& t) {
  t.Field("myActor", &StoryTimeTriggerOnClick::myActor);
  t.Field("aValue", &StoryTimeTriggerOnClick::aValue);
}

void StoryTimeTriggerOnClick::Awake() { myActor = FindOrAddActor(*this); }

void StoryTimeTriggerOnClick::MouseUpAction(engine::Vector2 /*aPosition*/) {
  // Without an actor the release is ignored.
  if (myActor) myActor->TriggerString(aValue);
}

}  // namespace Tarnwick::StoryTime
