#pragma once
// Runs the catch game around Zorbit's movement and the view steering: the points, the releases with their
// three-second cooldown, the speed factor that slowly falls while the child hunts, and a narration hint every
// secondsTillVoCall seconds. The story hears "OnTap" on a grab, "OnRelease" on every release, and "OnFind" or
// "OnSide" for the hints; the third point shows onComplete instead of releasing him.

#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/StoryTimeController.h"

class CatchZorbitController : public engine::Behaviour {
 public:
  ENGINE_TYPE(CatchZorbitController)
  static void Describe(engine::TypeBuilder<CatchZorbitController>& t);

  static inline engine::Ref<CatchZorbitController> instance;

  static constexpr const char* onTapString = "OnTap";
  static constexpr const char* onReleaseString = "OnRelease";
  static constexpr const char* voFindString = "OnFind";
  static constexpr const char* voSideString = "OnSide";
  static constexpr int32_t kPointsToWin = 3;
  // The factor stops falling at the first value at or below this.
  static constexpr float kDifficultyFloor = 0.4f;
  static constexpr float kDifficultyStep = 0.01f;
  static constexpr float kCooldownSeconds = 3.0f;

  // Zorbit's speed factor while gyroscope steering is on, and while it is off.
  float maxDifficultyModifier = 1.0f;
  float trackingDifficultyModifier = 1.0f;
  engine::Ref<engine::GameObject> onComplete;
  std::shared_ptr<engine::AudioClip> normalMusic;
  engine::Ref<engine::AudioSource> musPlayer;
  float secondsTillVoCall = 0.0f;
  engine::Ref<engine::Animator> botArms;
  engine::Ref<engine::SpriteRenderer> zorbitRenderer;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> onTapController;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> onReleaseController;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> voFindCalls;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> voSideCalls;
  // Steering and grabbing are allowed only while true.
  bool introComplete = false;
  float difficultyModifier = 1.0f;
  float counter = 0.0f;          // seconds since the last decay step
  float currentCallTime = 0.0f;  // seconds since the last hint
  int32_t playerPoints = 0;

  bool IntroComplete() const { return introComplete; }
  void SetIntroComplete(bool aComplete) { introComplete = aComplete; }
  float DifficultyModifier() const { return difficultyModifier; }
  void SetDifficultyModifier(float aModifier) { difficultyModifier = aModifier; }

  // Becomes instance and takes the speed factor of the steering mode.
  void Awake() override;
  // Switches the shake detector off until the first grab.
  void Start() override;
  // The decay of the factor and the hint clock, in every state of the game.
  void Update() override;

  // One decay step: 0.01 off the factor while it is above 0.4.
  void LowerDifficulty();
  // Asks the story for a hint: "OnSide" when the incidental line heard last is one of the first category's,
  // otherwise "OnSide" or "OnFind" at even odds.
  void RandomVoCall();
  // The factor of the steering mode: maxDifficultyModifier with the gyroscope, trackingDifficultyModifier without.
  void ResetDifficulty();
  // A full shake meter. The third point ends the game: onComplete shows, Zorbit stays in the arms and the
  // meter stops; any other point releases him at the steering mode's speed.
  void IncrementPoint();
  // Lets Zorbit go (after a point or when the meter's time runs out): the arms daze, the hunting music plays
  // again, he draws a new direction and hides, and for three seconds nobody can steer or grab.
  void ReleaseEnemy();

 private:
  engine::Routine EnemyCaughtCooldown();
  static void Send(const engine::Ref<Tarnwick::StoryTime::StoryTimeController>& aController, const char* aValue);
};

// Switches the game's music source to aClip (the parent's music switch decides whether it is heard).
void SwitchCatchMusic(engine::AudioSource* aPlayer, const std::shared_ptr<engine::AudioClip>& aClip, bool aLoop);
