/*
 * Looks a scene object up by name in two passes.
 */
#include "game/minigames/SceneLookup.h"

#include "engine/core/Transform.h"

engine::GameObject* FindIncludingInactive(std::string_view aName) {
  if (engine::GameObject* active = engine::GameObject::Find(aName)) return active;
  // Hidden objects are reached only here, so an active namesake wins.
  for (engine::Transform* candidate : engine::FindObjectsOfType<engine::Transform>(true)) {
    if (candidate->gameObject()->name == aName) return candidate->gameObject();
  }
  return nullptr;
}
