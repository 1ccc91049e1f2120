#pragma once
// Incidental voice lines (encouragement, hints, reactions) grouped in named categories. A category keeps the
// lines that may be played in this scene, chosen once when the scene's controller is created: the chosen
// robot's own lines, or with useVOFromOtherBots the lines of every other robot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"

class AncillaryVOController;

// One line: the robot that speaks it (a robot identifier of PlayerPrefKeys) and its clip.
class AncillaryVO : public engine::Reflectable {
 public:
  ENGINE_TYPE(AncillaryVO)
  static void Describe(engine::TypeBuilder<AncillaryVO>& t);
  std::string currentBot;
  std::shared_ptr<engine::AudioClip> voLine;
};

class AncillaryVOCategory : public engine::Reflectable {
 public:
  ENGINE_TYPE(AncillaryVOCategory)
  static void Describe(engine::TypeBuilder<AncillaryVOCategory>& t);

  std::string categoryName;
  bool useVOFromOtherBots = false;
  bool enableCaptions = true;
  int32_t priorityLevel = 0;  // higher interrupts lower
  std::vector<AncillaryVO> listOfVos;
  // Run-time: the lines of listOfVos eligible in this scene, in order (they point into listOfVos).
  std::vector<const AncillaryVO*> possibleVOCalls;

  // Builds possibleVOCalls from BotSelection::currentBot as it is now.
  void AssembleVOCategory();
  // A random eligible line other than aController's last one, recorded on aController as playing; none (with
  // a log line) while a line of at least this priority plays, when no other line is left, or when the chosen
  // line has no clip (then nothing counts as playing).
  std::shared_ptr<engine::AudioClip> CallRandomVO(AncillaryVOController& aController);
};
