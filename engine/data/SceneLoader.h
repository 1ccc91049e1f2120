#pragma once
// Reading scene and prefab files (content/Scenes/NAME.scene.json, content/Prefabs/NAME.prefab.json) into objects.
// Every flaw is logged with the file and the place in it, and the rest of the file still loads.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/Serialization.h"

namespace engine {

class Runtime;
class GameObject;

// Installs the content folder's scene loader and asset housekeeping on a runtime.
void InstallContent(Runtime& aRuntime, const std::filesystem::path& aContentRoot);

// Loads the objects of a scene file into the active scene (without lifecycle calls: the caller activates them).
// Returns the number of errors found.
int LoadSceneFile(const std::filesystem::path& aFile);
// Loads objects from an "objects" array; roots go under aParent (null: scene roots). Returns the first root.
GameObject* LoadObjects(JsonValue aObjects, LoadContext& aContext, GameObject* aParent);

// The asset paths a scene names: those in its file, in the prefabs, animations and controllers it names (and so
// on down), and in its story scripts (Resources/StoryTime/*_SCENE_*.json). Read as text, not built: a list for
// loading ahead, which may hold a path that is never loaded.
std::vector<std::string> SceneAssetPaths(const std::string& aScene);

// Forgets the prefab files read so far (they are kept for the run), so that they are read afresh; installing
// content does this.
void ForgetPrefabFiles();

// Instantiates a prefab file into the active scene with lifecycle calls; null (with an error) if it is missing.
GameObject* InstantiatePrefab(const std::string& aPath, GameObject* aParent = nullptr);

}  // namespace engine
