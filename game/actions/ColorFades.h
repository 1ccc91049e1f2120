#pragma once
// Fades of a sprite over game time: the actions LerpColor (tint) and LerpFlash (the flash amount of the
// renderer's own material), which run as routines of the sequence's component and let the story go on at once,
// and the trigger WaitForColorLerp, which holds the story while it fades the tint.
//
// Progress t runs from 0 to 1, growing each frame by the scaled frame time times speed (so nothing moves while
// the game is paused, and a speed of 0 never ends); values blend at t clamped to [0, 1].

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"
#include "game/story/StoryTimeTrigger.h"

// Fades the sprite's tint from its colour now to endColor.
class LerpColor : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(LerpColor)
  static void Describe(engine::TypeBuilder<LerpColor>& t);
  Tarnwick::StoryTime::StoryTimeSpriteRenderer spriteRenderer{this};
  float speed = 0.0f;
  engine::Color endColor;
  engine::Ref<engine::SpriteRenderer> cachedSpriteRenderer;
  // Starts the fade on the sequence; its first step runs now.
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Fades the flash amount ("_FlashAmount") of the sprite's own material from 0 to endOpacity.
class LerpFlash : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(LerpFlash)
  static void Describe(engine::TypeBuilder<LerpFlash>& t);
  static constexpr const char* kFlashProperty = "_FlashAmount";
  Tarnwick::StoryTime::StoryTimeSpriteRenderer spriteRenderer{this};
  float speed = 0.0f;
  float endOpacity = 0.0f;
  engine::Ref<engine::SpriteRenderer> cachedSpriteRenderer;
  // Starts the flash on the sequence; its first step runs now.
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Holds the sequence while it fades the sprite's tint to endColor; passes in the frame that sets endColor.
// Trigger strings mean nothing to it.
class WaitForColorLerp : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForColorLerp)
  static void Describe(engine::TypeBuilder<WaitForColorLerp>& t);
  float currentTime = 0.0f;
  engine::Color startColor;
  bool firstRun = true;
  Tarnwick::StoryTime::StoryTimeSpriteRenderer spriteRenderer{this};
  float speed = 0.0f;
  engine::Color endColor;
  // One step of the fade per call. Without a sprite the wait still lasts as long as the fade would.
  bool CheckConditions() override;
  // The next visit fades again, from the colour the sprite has then.
  void ResetConditions() override;
  bool EndsByItself() const override { return true; }
};
