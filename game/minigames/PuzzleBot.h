#pragma once
// The robot of the transform puzzle: PlayBotVO (bound in the scene) says one of its lines at random on "vo".

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class PuzzleBot : public engine::Behaviour {
 public:
  ENGINE_TYPE(PuzzleBot)
  static void Describe(engine::TypeBuilder<PuzzleBot>& t);
  static constexpr size_t kLines = 3;

  std::vector<std::shared_ptr<engine::AudioClip>> voSet;  // three lines

  // Plays one of the first three lines, each as likely; with fewer, one of those there are (and a warning).
  void PlayBotVO();
};
