/*
 * Finds the scene's chapter record by tag, for callers that need its neighbouring scenes.
 */
#include "game/menus/SceneIdentifier.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_TYPE(SceneIdentifier, "SceneIdentifier", engine::Behaviour)

void SceneIdentifier::Describe(engine::TypeBuilder<SceneIdentifier>& t) {
  t.Field("actNumber", &SceneIdentifier::actNumber);
  t.Field("prevScene", &SceneIdentifier::prevScene);
  t.Field("nextScene", &SceneIdentifier::nextScene);
}

SceneIdentifier* SceneIdentifier::Find() {
  engine::GameObject* object = engine::GameObject::FindWithTag(kTag);
  // Null both when no object has the tag and when the tagged one lacks this component.
  return object ? object->GetComponent<SceneIdentifier>() : nullptr;
}
