#pragma once
// The catch game's story events: letting Zorbit hide (he starts moving), opening or closing the game to
// steering and grabbing, and the narration that explains the steering mode in use.

#include <string>

#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

// Sets Zorbit hiding.
class CatchZorbitEnemyToggle : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(CatchZorbitEnemyToggle)
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Sets the catch controller's IntroComplete to value.
class CatchZorbitIntroToggle : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(CatchZorbitIntroToggle)
  static void Describe(engine::TypeBuilder<CatchZorbitIntroToggle>& t);
  bool value = false;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Plays gyroControls while gyroscope steering is on, touchControls otherwise, on channel with captions.
class PlayIntroGyroControls : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(PlayIntroGyroControls)
  static void Describe(engine::TypeBuilder<PlayIntroGyroControls>& t);
  Tarnwick::StoryTime::StoryTimeAudioClip gyroControls{this};
  Tarnwick::StoryTime::StoryTimeAudioClip touchControls{this};
  std::string channel;
  bool loop = false;
  float volume = 1.0f;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};
