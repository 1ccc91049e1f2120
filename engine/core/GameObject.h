#pragma once
// A named, tagged node of a scene; owns its components, the first of which is always its Transform.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class TypeInfo;

class GameObject : public Object {
 public:
  // Use GameObject::Create: objects belong to the running scene.
  explicit GameObject(std::string aName);
  ~GameObject() override;
  static const TypeInfo& StaticType();
  const TypeInfo* GetType() const override;
  static void Describe(TypeBuilder<GameObject>& t);

  // A new active object in the active scene, under aParent when given.
  static GameObject* Create(std::string aName = "GameObject", GameObject* aParent = nullptr);

  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake (first time), OnEnable/OnDisable through the hierarchy; deactivating ends the routines of
  // every component below.
  void SetActive(bool aActive);
  bool CompareTag(std::string_view aTag) const { return tag == aTag; }

  template <class T>
  T* AddComponent();
  // Adds a component of a registered type; null (with an error) if the type is not a component.
  Component* AddComponent(const TypeInfo& aType);

  template <class T>
  T* GetComponent() const;
  // The first component whose registered type, or one of its bases, has that name.
  Component* GetComponent(std::string_view aTypeName) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool aIncludeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentInChildren(std::string_view aTypeName, bool aIncludeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The active object with that name ("A/B" for a path from a root), or null.
  static GameObject* Find(std::string_view aName);
  static GameObject* FindWithTag(std::string_view aTag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view aTag);

  bool IsDestroyed() const { return destroyed_; }
  // "Parent/Child" from the root.
  std::string Path() const;

 private:
  friend class Runtime;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> aComponent);
  // Components below (and on) this object that match, depth first in sibling order; stops at the first when
  // aFirstOnly.
  void CollectInChildren(std::vector<Component*>& aOut, bool aIncludeInactive, bool aFirstOnly,
                         const std::function<bool(Component*)>& aMatch) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;         // destroyed; memory released at the end of the frame
  size_t storeIndex_ = 0;          // slot in the runtime's ownership list
};

// Destruction: Destroy waits for the end of the frame (or aDelay seconds of game time); DestroyImmediate
// runs OnDisable/OnDestroy and clears references now (the memory goes at the end of the frame).
void Destroy(Object* aObject, float aDelay = 0.0f);
void DestroyImmediate(Object* aObject);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(Object* aObject);

// Every live component of type T (only on active objects unless asked), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool aIncludeInactive = false);
template <class T>
T* FindObjectOfType(bool aIncludeInactive = false);

}  // namespace engine

#include "engine/core/GameObject.inl"
