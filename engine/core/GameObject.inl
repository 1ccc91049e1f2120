#pragma once
// Template members of GameObject; included from GameObject.h.

#include "engine/core/Component.h"

namespace engine {

// Live components of the running scenes in creation order (null where one was destroyed this frame).
const std::vector<Component*>& AllComponentsInCreationOrder();

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool aIncludeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(found, aIncludeInactive, true, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool aIncludeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(found, aIncludeInactive, false, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  std::vector<T*> typed;
  typed.reserve(found.size());
  for (Component* c : found) typed.push_back(dynamic_cast<T*>(c));
  return typed;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool aIncludeInactive) {
  std::vector<T*> found;
  for (Component* component : AllComponentsInCreationOrder()) {
    if (component == nullptr || !component->gameObject()) continue;
    if (!aIncludeInactive && !component->gameObject()->activeInHierarchy()) continue;
    if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
  }
  return found;
}

template <class T>
T* FindObjectOfType(bool aIncludeInactive) {
  for (Component* component : AllComponentsInCreationOrder()) {
    if (component == nullptr || !component->gameObject()) continue;
    if (!aIncludeInactive && !component->gameObject()->activeInHierarchy()) continue;
    if (auto* typed = dynamic_cast<T*>(component)) return typed;
  }
  return nullptr;
}

// The parent object of aObject, or null for a root (Transform is not complete here).
GameObject* ParentObjectOf(const GameObject* aObject);

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object != nullptr; object = ParentObjectOf(object)) {
    if (T* found = object->template GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
