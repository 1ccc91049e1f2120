#pragma once
// Copies of hierarchies and records through the type registry: stored fields are copied, run-time fields come
// from the constructor, and references that point inside the copied hierarchy are remapped to the copy.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// A copy of aOriginal and everything below it, under aParent (null: a root of the active scene). The copy's
// objects get their lifecycle calls as new objects do (Awake/OnEnable now when active, Start next frame).
GameObject* Instantiate(GameObject* aOriginal, Transform* aParent = nullptr, bool aWorldPositionStays = false);
inline GameObject* Instantiate(GameObject* aOriginal, GameObject* aParent) {
  return Instantiate(aOriginal, aParent ? aParent->transform() : nullptr);
}
// The copy of aOriginal's object, returned as the copy of that component.
template <class T>
T* Instantiate(T* aOriginal) requires std::is_base_of_v<Component, T> {
  if (aOriginal == nullptr) return nullptr;
  GameObject* copy = Instantiate(aOriginal->gameObject());
  if (copy == nullptr) return nullptr;
  const auto& components = aOriginal->gameObject()->components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == aOriginal) return dynamic_cast<T*>(copy->components()[i].get());
  }
  return nullptr;
}

// The topmost object of the hierarchy that carries aObject. Prefab templates hang under the runtime's inactive
// holder of templates, which belongs to no template's hierarchy: for them this is the template's own root.
GameObject* HierarchyRoot(GameObject* aObject);

// A field-wise copy of one record (stored fields copied, the rest fresh); null if the type is unregistered.
std::unique_ptr<Reflectable> CopyRecord(const Reflectable& aSource);
template <class T>
std::unique_ptr<T> CopyRecordAs(const T& aSource) {
  std::unique_ptr<Reflectable> copy = CopyRecord(aSource);
  T* typed = dynamic_cast<T*>(copy.get());
  if (typed) copy.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace engine
