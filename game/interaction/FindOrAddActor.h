#pragma once
// The actor lookup shared by the components that send trigger strings: they take the actor on their own object
// when they are created, adding one when there is none.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/story/StoryTimeActor.h"

namespace Tarnwick::StoryTime {

inline StoryTimeActor* FindOrAddActor(engine::Component& aComponent) {
  engine::GameObject* object = aComponent.gameObject();
  StoryTimeActor* actor = object->GetComponent<StoryTimeActor>();
  return actor != nullptr ? actor : object->AddComponent<StoryTimeActor>();
}

}  // namespace Tarnwick::StoryTime
