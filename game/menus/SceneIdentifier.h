#pragma once
// Which chapter a story scene is and its neighbours in the chain; one per story scene, tagged "SceneIdentifier".

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class SceneIdentifier : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneIdentifier)
  static void Describe(engine::TypeBuilder<SceneIdentifier>& t);
  static constexpr const char* kTag = "SceneIdentifier";

  // 0-based number of this scene's chapter.
  int32_t actNumber = 0;
  std::string prevScene;
  std::string nextScene;

  // The identifier of the current scene, or null.
  static SceneIdentifier* Find();
};
