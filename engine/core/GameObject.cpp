/*
 * Builds game objects and their components, switches them on and off, and finds them by type,
 * name, path or tag. Each object owns its components, while the current runtime takes ownership of
 * new objects and carries out activation, registration and destruction. Lookups walk the transform
 * tree depth first and pass over destroyed entries, because those stay in the lists for a while
 * after they die.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

GameObject* ParentObjectOf(const GameObject* aObject) {
  const Transform* parent = aObject->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

GameObject::GameObject(std::string aName) { name = std::move(aName); }

GameObject::~GameObject() { MarkDead(); }

GameObject* GameObject::Create(std::string aName, GameObject* aParent) {
  return Runtime::Current().AddGameObject(std::make_unique<GameObject>(std::move(aName)),
                                          aParent ? aParent->transform() : nullptr);
}

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool aActive) {
  if (destroyed_ || activeSelf_ == aActive) return;
  activeSelf_ = aActive;
  const Transform* parent = transform_->parent();
  // An object is active in the hierarchy only if its own flag and its parent's hierarchy state are
  // both on. Switching on a child of an inactive parent therefore gives false here: the flag is
  // stored, nothing is notified, and the runtime is not called.
  const bool nowActive = aActive && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
  if (nowActive == activeInHierarchy_) return;
  if (nowActive) {
    Runtime::Current().Activate(this);
  } else {
    Runtime::Current().Deactivate(this);
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> aComponent) {
  Component* component = aComponent.get();
  component->gameObject_ = this;
  component->name = name;
  components_.push_back(std::move(aComponent));
  Runtime& runtime = Runtime::Current();
  runtime.RegisterComponent(component);
  // While the runtime is constructing, the component is only registered, and Awake is not run from
  // here.
  if (!runtime.constructing() && activeInHierarchy_) {
    // Set before the call, so that a SetEnabled made inside Awake already passes its awoken check.
    component->awoken_ = true;
    component->Awake();
    // Awake can run any code, so it may have destroyed or disabled the component or deactivated
    // the object; each is checked again before the enable notice.
    if (!component->destroyed_ && component->IsEnabled() && activeInHierarchy_) runtime.NotifyEnable(component);
  }
  return component;
}

Component* GameObject::AddComponent(const TypeInfo& aType) {
  if (!aType.IsA("Component")) {
    Log::Error("'" + aType.name + "' is not a component type");
    return nullptr;
  }
  if (aType.IsA("Transform")) {
    Log::Error("An object has exactly one Transform; it cannot be added");
    return nullptr;
  }
  std::unique_ptr<Reflectable> made = aType.Create();
  auto* component = dynamic_cast<Component*>(made.get());
  if (component == nullptr) {
    Log::Error("Type '" + aType.name + "' cannot be created");
    return nullptr;
  }
  // Ownership moves to the Component pointer only after the cast has succeeded; on the failure
  // path above, the first owner still frees the instance.
  made.release();
  return Attach(std::unique_ptr<Component>(component));
}

Component* GameObject::GetComponent(std::string_view aTypeName) const {
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    const TypeInfo* type = component->GetType();
    if (type != nullptr && type->IsA(aTypeName)) return component.get();
  }
  return nullptr;
}

// Visits this object's components, then each child's subtree in order. An inactive object cuts off
// its whole subtree unless inactive ones are included. With aFirstOnly, aOut must start empty,
// because a non-empty list is what tells the callers up the recursion to stop.
void GameObject::CollectInChildren(std::vector<Component*>& aOut, bool aIncludeInactive, bool aFirstOnly,
                                   const std::function<bool(Component*)>& aMatch) const {
  if (destroyed_ || (!aIncludeInactive && !activeInHierarchy_)) return;
  for (const auto& component : components_) {
    if (component->destroyed_ || !aMatch(component.get())) continue;
    aOut.push_back(component.get());
    if (aFirstOnly) return;
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(aOut, aIncludeInactive, aFirstOnly, aMatch);
    if (aFirstOnly && !aOut.empty()) return;
  }
}

Component* GameObject::GetComponentInChildren(std::string_view aTypeName, bool aIncludeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(found, aIncludeInactive, true, [aTypeName](Component* aComponent) {
    const TypeInfo* type = aComponent->GetType();
    return type != nullptr && type->IsA(aTypeName);
  });
  return found.empty() ? nullptr : found.front();
}

namespace {
GameObject* FindByName(const std::vector<Transform*>& aLevel, std::string_view aName) {
  for (Transform* t : aLevel) {
    GameObject* object = t->gameObject();
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    if (object->name == aName) return object;
    // The subtree is searched before the next sibling, so a match deep under the first root wins
    // over a later root of the same name.
    if (GameObject* found = FindByName(t->children(), aName)) return found;
  }
  return nullptr;
}

void CollectTagged(const std::vector<Transform*>& aLevel, std::string_view aTag, std::vector<GameObject*>& aOut) {
  for (Transform* t : aLevel) {
    GameObject* object = t->gameObject();
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    if (object->tag == aTag) aOut.push_back(object);
    CollectTagged(t->children(), aTag, aOut);
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view aName) {
  Runtime& runtime = Runtime::Current();
  const size_t slash = aName.find('/');
  if (slash != std::string_view::npos) {
    // A path: its first name is a root, the rest a path below it.
    const std::string_view rootName = aName.substr(0, slash);
    for (Scene* scene : {&runtime.activeScene(), &runtime.dontDestroyScene()}) {
      for (Transform* root : scene->roots) {
        // Roots may share a name, so a root whose path leads nowhere or to an inactive object does
        // not end the search. For "A/B/C", each root named "A" is asked for "B/C".
        if (root->gameObject()->name != rootName) continue;
        Transform* found = root->Find(aName.substr(slash + 1));
        if (found && found->gameObject()->activeInHierarchy() && !found->gameObject()->IsDestroyed()) {
          return found->gameObject();
        }
      }
    }
    return nullptr;
  }
  if (GameObject* found = FindByName(runtime.activeScene().roots, aName)) return found;
  return FindByName(runtime.dontDestroyScene().roots, aName);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view aTag) {
  Runtime& runtime = Runtime::Current();
  std::vector<GameObject*> found;
  CollectTagged(runtime.activeScene().roots, aTag, found);
  CollectTagged(runtime.dontDestroyScene().roots, aTag, found);
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view aTag) {
  auto found = FindGameObjectsWithTag(aTag);
  return found.empty() ? nullptr : found.front();
}

std::string GameObject::Path() const {
  std::string path = name;
  // Walks upwards and puts each parent's name in front: for C under B under A, "C" becomes "B/C",
  // then "A/B/C".
  for (const Transform* t = transform_->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

void Destroy(Object* aObject, float aDelay) {
  if (aObject == nullptr) return;
  Runtime::Current().RequestDestroy(aObject, aDelay);
}

void DestroyImmediate(Object* aObject) {
  if (aObject == nullptr) return;
  Runtime& runtime = Runtime::Current();
  // The cast picks the matching DestroyNow overload; an object that is neither a game object nor a
  // component is left alone.
  if (auto* object = dynamic_cast<GameObject*>(aObject)) {
    runtime.DestroyNow(object);
  } else if (auto* component = dynamic_cast<Component*>(aObject)) {
    runtime.DestroyNow(component);
  }
}

void DontDestroyOnLoad(Object* aObject) {
  GameObject* object = dynamic_cast<GameObject*>(aObject);
  // A component stands for the object it sits on. A null argument also ends up here and leaves
  // through the check below.
  if (object == nullptr) {
    if (auto* component = dynamic_cast<Component*>(aObject)) object = component->gameObject();
  }
  if (object == nullptr || object->IsDestroyed()) return;
  Runtime& runtime = Runtime::Current();
  runtime.MoveRootToScene(object, runtime.dontDestroyScene());
}

}  // namespace engine
