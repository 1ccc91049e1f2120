/*
 * Static front for the current runtime's scenes, so a runtime must exist before SceneManager is
 * used. LoadScene only records a name, and the active scene stays as it is until the frame's end.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> objects;
  objects.reserve(roots.size());
  for (Transform* root : roots) objects.push_back(root->gameObject());
  return objects;
}

void SceneManager::LoadScene(const std::string& aName) { Runtime::Current().RequestSceneLoad(aName); }

Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

void SceneManager::PreloadScene(const std::string& aName) {
  const SceneLoader& loader = Runtime::Current().sceneLoader();
  // Does nothing if the loader has no preload function or doesn't know the scene.
  if (loader.preload && SceneExists(aName)) loader.preload(aName);
}

bool SceneManager::SceneExists(const std::string& aName) {
  const SceneLoader& loader = Runtime::Current().sceneLoader();
  return loader.exists && loader.exists(aName);
}

}  // namespace engine
