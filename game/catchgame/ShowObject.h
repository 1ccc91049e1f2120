#pragma once
// Shows or hides a scene object that the scene may have left unset.

#include "engine/core/GameObject.h"

inline void ShowObject(const engine::Ref<engine::GameObject>& aObject, bool aShown) {
  if (aObject) aObject->SetActive(aShown);
}
