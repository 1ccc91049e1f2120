#pragma once
// The loading relay: LoadingPrep names the scene to go on to; the loading scene waits a second and goes there.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class LoadingPrep : public engine::Behaviour {
 public:
  ENGINE_TYPE(LoadingPrep)
  static void Describe(engine::TypeBuilder<LoadingPrep>& t);
  std::string toName = "None";
  // Stores toName under "Loading".
  void Start() override;
};

class LoadingScene : public engine::Behaviour {
 public:
  ENGINE_TYPE(LoadingScene)
  void Start() override;
  // After 1 second, the stored scene unless it is "None" or was never stored.
  engine::Routine LoadingWait();
};
