#pragma once
// Scenes hold the root objects loaded from one scene file. Besides the active scene there is the scene of
// objects kept across loads ("DontDestroyOnLoad").

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Transform;
class GameObject;

class Scene {
 public:
  explicit Scene(std::string aName) : name(std::move(aName)) {}
  std::string name;
  std::vector<Transform*> roots;  // in sibling order
  std::vector<GameObject*> GetRootGameObjects() const;
};

// Loads scene files by name. Loads requested during a frame happen at its end.
class SceneManager {
 public:
  // Requests the load; it happens at the end of this frame (the last request of a frame wins).
  static void LoadScene(const std::string& aName);
  static Scene& GetActiveScene();
  // True if the content has a scene of that name.
  static bool SceneExists(const std::string& aName);
  // A hint that the scene will be loaded soon: its pictures and sounds start decoding on a worker thread, and its
  // load takes them from there. What the load does, and the frame it happens in, stay the same.
  static void PreloadScene(const std::string& aName);
};

// How the runtime turns a scene name into objects; the data layer installs the file loader.
struct SceneLoader {
  std::function<bool(const std::string& aName)> exists;
  // Creates the scene's objects without lifecycle calls; the runtime awakes them afterwards.
  std::function<void(const std::string& aName)> load;
  // Optional: starts loading what the scene uses ahead of its load.
  std::function<void(const std::string& aName)> preload;
};

}  // namespace engine
