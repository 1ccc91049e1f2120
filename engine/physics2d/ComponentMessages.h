#pragma once
// Delivery of physics and pointer messages to the components of one object.

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Calls aSend on every active, enabled component of aObject. The list is taken first and each component is
// checked again before its call, so a message that adds, switches off or destroys components is safe.
template <class Send>
void SendToComponents(GameObject* aObject, Send&& aSend) {
  if (aObject == nullptr || aObject->IsDestroyed()) return;
  std::vector<Ref<Component>> receivers;
  receivers.reserve(aObject->components().size());
  for (const auto& component : aObject->components()) receivers.emplace_back(component.get());
  for (const Ref<Component>& receiver : receivers) {
    if (Component* component = receiver.Get(); component != nullptr && component->isActiveAndEnabled()) {
      aSend(*component);
    }
  }
}

}  // namespace engine
