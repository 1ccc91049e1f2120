#pragma once
// The story script asset: one timeline's events in order, loaded from
// content/Resources/StoryTime/<name>.json as {"scriptEvents": [EVENT or null, ...]}. A null entry, or one that
// cannot be read, stays in the list as a broken (null) event so that branch indices keep their meaning.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

class StoryTimeScriptData : public engine::Asset {
 public:
  ENGINE_TYPE(StoryTimeScriptData)
  static void Describe(engine::TypeBuilder<StoryTimeScriptData>& t);

  std::vector<std::unique_ptr<StoryTimeEvent>> scriptEvents;
};

// The timeline editor's layout; loadable, never read at run time.
class StoryTimeSequenceEditorSaveData : public engine::Asset {
 public:
  ENGINE_TYPE(StoryTimeSequenceEditorSaveData)
  static void Describe(engine::TypeBuilder<StoryTimeSequenceEditorSaveData>& t);

  std::vector<engine::Vector2> nodePositions;
  std::vector<std::unique_ptr<StoryTimeEvent>> editorEvents;
  engine::Vector2 cameraPosition{0.0f, 0.0f};
  std::vector<std::string> branchSubNodeGuids;
  std::vector<engine::Vector2> branchSubNodeEditorPositions;
  std::vector<int32_t> branchSubNodeScriptPositions;
};

// Makes both asset types loadable from .json files (idempotent).
void RegisterStoryTimeScriptLoaders();

}  // namespace Tarnwick::StoryTime
