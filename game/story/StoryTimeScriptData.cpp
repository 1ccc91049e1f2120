/*
 * Turns JSON files into story script assets and editor layout assets.
 * RegisterStoryTimeScriptLoaders hands the asset system one LoadRecordFile instance per type; when
 * an asset is loaded, that function parses the file and fills the fields which the type's Describe
 * lists. The Describe methods therefore fix the file format: a member missing from them is not
 * filled from the file.
 */
#include "game/story/StoryTimeScriptData.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeScriptData, "Tarnwick.StoryTime.StoryTimeScriptData", void)
ENGINE_DEFINE_TYPE(StoryTimeSequenceEditorSaveData, "Tarnwick.StoryTime.StoryTimeSequenceEditorSaveData", void)

void StoryTimeScriptData::Describe(engine::TypeBuilder<StoryTimeScriptData>& t) {
  // The string is the key in the JSON file, so changing it orphans existing scripts.
  t.Field("scriptEvents", &StoryTimeScriptData::scriptEvents);
}

void StoryTimeSequenceEditorSaveData::Describe(engine::TypeBuilder<StoryTimeSequenceEditorSaveData>& t) {
  t.Field("nodePositions", &StoryTimeSequenceEditorSaveData::nodePositions);
  t.Field("editorEvents", &StoryTimeSequenceEditorSaveData::editorEvents);
  t.Field("cameraPosition", &StoryTimeSequenceEditorSaveData::cameraPosition);
  t.Field("branchSubNodeGuids", &StoryTimeSequenceEditorSaveData::branchSubNodeGuids);
  t.Field("branchSubNodeEditorPositions", &StoryTimeSequenceEditorSaveData::branchSubNodeEditorPositions);
  t.Field("branchSubNodeScriptPositions", &StoryTimeSequenceEditorSaveData::branchSubNodeScriptPositions);
}

namespace {

// Reads a JSON object file into the described fields of a new T; flaws are logged with the file and place,
// and whatever could be read is kept. Null only when the file is not a JSON object.
template <class T>
std::shared_ptr<T> LoadRecordFile(const std::filesystem::path& aFile) {
  // Declared before root and kept until LoadFields is done, because simdjson elements point into
  // memory the parser owns.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  const std::string file = aFile.string();
  // Loading and parsing share one error code, so a missing file and malformed JSON both end here.
  if (auto error = parser.load(file).get(root); error) {
    engine::Log::Error(file + ": cannot read: " + simdjson::error_message(error));
    return nullptr;
  }
  if (!root.is_object()) {
    engine::Log::Error(file + ": expected an object, found " + engine::JsonTypeName(root));
    return nullptr;
  }
  // Built before the fields are read, so a flawed field costs only itself and the asset is still
  // returned.
  auto made = std::make_shared<T>();
  engine::LoadContext context(file);
  engine::LoadFields(*made, T::StaticType(), root, context);
  return made;
}

}  // namespace

void RegisterStoryTimeScriptLoaders() {
  // Both types use the same extension, so the asset type asked for, as in
  // Load<StoryTimeScriptData>, tells the loaders apart.
  engine::Assets::RegisterLoader<StoryTimeScriptData>({".json"}, &LoadRecordFile<StoryTimeScriptData>);
  engine::Assets::RegisterLoader<StoryTimeSequenceEditorSaveData>({".json"},
                                                                  &LoadRecordFile<StoryTimeSequenceEditorSaveData>);
}

}  // namespace Tarnwick::StoryTime
