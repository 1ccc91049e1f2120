#pragma once
// The catch scene's controller: the remote's menu input is off while the game runs (the arrows steer the view
// instead of moving through menus) and on again once the scene is left.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class SceneControllerCatchZorbit : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerCatchZorbit)
  void Start() override;
  void OnDestroy() override;
};
