#pragma once
// The scene's incidental voice lines. Story actions ask for a category by name; the controller plays one of
// its lines unless a line of equal or higher priority is still playing, and never the line it chose last (in
// any category). A line counts as playing for its clip's length of game time, whatever its sound source does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/sound/AncillaryVO.h"

class AncillaryVOController : public engine::Behaviour {
 public:
  ENGINE_TYPE(AncillaryVOController)
  static void Describe(engine::TypeBuilder<AncillaryVOController>& t);
  static constexpr const char* kNoCategory = "NO CATEGORY WAS FOUND OR THERE WERE NO POSSIBLE VOs IN CATEGORY!!!";
  static constexpr const char* kAlreadyPlaying = "Audio already playing. Ignoring VO call.";
  static constexpr const char* kEmptyList = "LIST OF POSSIBLE VOs IS EMPTY!!!";

  // The controller of the current scene: the last one created.
  static inline engine::Ref<AncillaryVOController> instance;

  // Categories in order; the first of a name wins. Not to be resized once the controller is created, since
  // the eligible lists point into them.
  std::vector<AncillaryVOCategory> categories;
  bool isPlayingVO = false;
  int32_t currentPriority = 0;
  float audioLength = 0.0f;                     // seconds left of the playing line
  const AncillaryVO* lastPlayedVO = nullptr;  // the line chosen last, by any category

  // Becomes instance and assembles every category.
  void Awake() override;
  // The countdown of the playing line, in scaled frame time.
  void Update() override;
  void AssembleAllCategories();
  // A line of the first category named aCategoryName (see AncillaryVOCategory::CallRandomVO); none, with a
  // log line, when there is no such category.
  std::shared_ptr<engine::AudioClip> CallCategory(const std::string& aCategoryName);
  // Whether plays of that category show captions; false when there is no such category.
  bool CheckCategoryCaptions(const std::string& aCategoryName) const;
};
