#pragma once
// Shared by the mini-game tests: a runtime on the mini-game fixtures with the mini-game types registered,
// objects made in code on an empty scene, and plain sprites of a given size.

#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/minigames/MiniGameTypes.h"

namespace minigametest {

inline constexpr double kDt = 1.0 / 60.0;

// A runtime with an empty scene "Empty" loaded; the scenes "Road" and "Hills" exist to be loaded.
inline void Install(engine::Runtime& aRuntime) {
  Tarnwick::StoryTime::RegisterMiniGameTypes();
  engine::InstallContent(aRuntime, std::string(GEARLINGS_FIXTURES) + "/minigames");
  engine::InstallAnim(aRuntime);
  aRuntime.LoadSceneNow("Empty");
}

// A sprite aWidth × aHeight world units (100 pixels a unit), pivot at its centre.
inline std::shared_ptr<engine::Sprite> PlainSprite(float aWidth, float aHeight) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, aWidth * 100.0f, aHeight * 100.0f}, {0.5f, 0.5f});
}

inline void StepFrames(engine::Runtime& aRuntime, int aCount) {
  for (int i = 0; i < aCount; ++i) aRuntime.Step(kDt);
}

}  // namespace minigametest
