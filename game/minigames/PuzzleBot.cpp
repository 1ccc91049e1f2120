/*
 * Picks one of the robot's lines at random and hands it to the sound manager, with a warning when
 * too few are set.
 */
#include "game/minigames/PuzzleBot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(PuzzleBot, "PuzzleBot", engine::Behaviour)

void PuzzleBot::Describe(engine::TypeBuilder<PuzzleBot>& t) {
  t.Field("voSet", &PuzzleBot::voSet);
  t.Operation("PlayBotVO", &PuzzleBot::PlayBotVO);
}

void PuzzleBot::PlayBotVO() {
  const size_t count = std::min(voSet.size(), kLines);
  if (voSet.size() < kLines) {
    engine::Log::Warning("PuzzleBot on '" + gameObject()->name + "' has " + std::to_string(voSet.size()) +
                         " lines instead of 3");
  }
  // An empty set has already been warned about and leaves nothing to draw from.
  if (count == 0) return;
  // The upper bound is left out, so three lines give 0, 1 or 2.
  const std::shared_ptr<engine::AudioClip>& line = voSet[engine::Random::Range(0, static_cast<int>(count))];
  if (!line) return;
  if (auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance())
    manager->PlaySound(line, "vo", false, 1.0f, true);
}
