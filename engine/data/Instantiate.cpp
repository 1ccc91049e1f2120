/*
 * Copies object hierarchies in two passes. The first builds the objects and components and records
 * each source with its copy in the context's remap table; the second copies component fields with
 * that table complete. Placement and parenting follow, and activation comes last.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct CopiedObject {
  GameObject* source;
  GameObject* copy;
};

// Recurses depth first and adds each object to aOut before its children, so the first entry is the
// top of the copy. Local values are taken over as they are, which keeps every child in place
// relative to its parent.
void CopyStructure(GameObject* aSource, Transform* aParent, CopyContext& aContext, std::vector<CopiedObject>& aOut) {
  GameObject* copy = GameObject::Create(aSource->name, aParent ? aParent->gameObject() : nullptr);
  copy->tag = aSource->tag;
  copy->layer = aSource->layer;
  copy->SetActive(aSource->activeSelf());
  Transform* from = aSource->transform();
  Transform* to = copy->transform();
  to->localPosition = from->localPosition;
  to->localRotation = from->localRotation;
  to->localScale = from->localScale;
  aContext.remap[aSource] = copy;
  aContext.remap[from] = to;
  for (const auto& component : aSource->components()) {
    // The copy already has its Transform, filled in above; adding another would duplicate it.
    if (component.get() == from || component->IsDestroyed()) continue;
    const TypeInfo* type = component->GetType();
    if (type == nullptr) {
      Log::Error("Instantiate: '" + aSource->name + "' has a component of an unregistered type; it is not copied");
      continue;
    }
    Component* made = copy->AddComponent(*type);
    // Only components that were really made enter the table, so the field pass skips the rest.
    if (made) aContext.remap[component.get()] = made;
  }
  aOut.push_back({aSource, copy});
  for (Transform* child : from->children()) CopyStructure(child->gameObject(), to, aContext, aOut);
}

}  // namespace

GameObject* Instantiate(GameObject* aOriginal, Transform* aParent, bool aWorldPositionStays) {
  if (aOriginal == nullptr || aOriginal->IsDestroyed()) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  Runtime& runtime = Runtime::Current();
  CopyContext context;
  std::vector<CopiedObject> copied;
  runtime.BeginConstruction();
  CopyStructure(aOriginal, nullptr, context, copied);
  GameObject* root = copied.front().copy;
  root->name = aOriginal->name + "(Clone)";
  // Fields once every copy exists, so that references inside the hierarchy can be remapped.
  for (const auto& [source, copy] : context.remap) {
    const auto* sourceComponent = dynamic_cast<const Component*>(source);
    // Objects and Transforms are in the table for remapping only; their values were set by
    // CopyStructure. GetType() below is not null, since components without a type never got in.
    if (sourceComponent == nullptr || dynamic_cast<const Transform*>(source) != nullptr) continue;
    CopyFields(*copy, *sourceComponent, *sourceComponent->GetType(), context);
  }
  if (aParent != nullptr) {
    if (aWorldPositionStays) {
      // The copy has no parent yet, so world values are set first and SetParent then preserves
      // them.
      root->transform()->SetPosition(aOriginal->transform()->position());
      root->transform()->SetRotation(aOriginal->transform()->rotation());
    }
    root->transform()->SetParent(aParent, aWorldPositionStays);
  } else {
    // A root copy sits where the original is in the world.
    root->transform()->localPosition = aOriginal->transform()->position();
    root->transform()->localRotation = aOriginal->transform()->rotation();
  }
  runtime.EndConstruction();
  runtime.ActivateConstructed(root);
  return root;
}

// Climbs to the topmost ancestor, but stops below a root of the template scene: for root A, child
// B and grandchild C there, C gives B. A itself has no parent and gives A.
GameObject* HierarchyRoot(GameObject* aObject) {
  const Scene* templates = &Runtime::Current().templateScene();
  Transform* top = aObject->transform();
  while (Transform* parent = top->parent()) {
    if (parent->parent() == nullptr && parent->gameObject()->scene() == templates) break;
    top = parent;
  }
  return top->gameObject();
}

std::unique_ptr<Reflectable> CopyRecord(const Reflectable& aSource) {
  CopyContext context;
  return CopyPolymorphic(aSource, context);
}

}  // namespace engine
