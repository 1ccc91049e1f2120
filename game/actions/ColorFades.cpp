#include "game/actions/ColorFades.h"

#include <algorithm>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/story/StoryTimeSequence.h"

ENGINE_DEFINE_TYPE(LerpColor, "LerpColor", Tarnwick::StoryTime::StoryTimeAction)
ENGINE_DEFINE_TYPE(LerpFlash, "LerpFlash", Tarnwick::StoryTime::StoryTimeAction)
ENGINE_DEFINE_TYPE(WaitForColorLerp, "WaitForColorLerp", Tarnwick::StoryTime::StoryTimeTrigger)

namespace {

// This frame's share of a fade of aSpeed per second of game time.
float FrameProgress(float aSpeed) { return engine::Time::deltaTime() * aSpeed; }

float Blend(float aStart, float aEnd, float aT) { return aStart + (aEnd - aStart) * std::clamp(aT, 0.0f, 1.0f); }

// Steps t by the frame's progress and hands it to aApply once per frame; once t has reached 1 (a frame later),
// aApply gets exactly 1 and the routine ends. The routine keeps its own renderer handle and settings, so a second
// fade started by the same event (reached again by a jump) runs on its own; it ends quietly when the renderer goes.
engine::Routine Fade(engine::Ref<engine::SpriteRenderer> aRenderer, float aSpeed,
                     std::function<void(engine::SpriteRenderer&, float)> aApply) {
  float t = 0.0f;
  while (true) {
    t += FrameProgress(aSpeed);
    aApply(*aRenderer, t);
    co_await engine::WaitForNextFrame();
    if (!aRenderer) co_return;
    if (t >= 1.0f) {
      aApply(*aRenderer, 1.0f);
      co_return;
    }
  }
}

}  // namespace

void LerpColor::Describe(engine::TypeBuilder<LerpColor>& t) {
  t.Field("spriteRenderer", &LerpColor::spriteRenderer);
  t.Field("speed", &LerpColor::speed);
  t.Field("endColor", &LerpColor::endColor);
}

void LerpColor::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) {
  cachedSpriteRenderer = dynamic_cast<engine::SpriteRenderer*>(spriteRenderer.GetData());
  if (!cachedSpriteRenderer) return;
  const engine::Color start = cachedSpriteRenderer->color;
  const engine::Color end = endColor;
  auto tint = [start, end](engine::SpriteRenderer& aRenderer, float aT) {
    aRenderer.color = aT >= 1.0f ? end : engine::Color::Lerp(start, end, aT);
  };
  aParentSequence.StartCoroutine(Fade(cachedSpriteRenderer, speed, tint));
}

void LerpFlash::Describe(engine::TypeBuilder<LerpFlash>& t) {
  t.Field("spriteRenderer", &LerpFlash::spriteRenderer);
  t.Field("speed", &LerpFlash::speed);
  t.Field("endOpacity", &LerpFlash::endOpacity);
}

void LerpFlash::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) {
  cachedSpriteRenderer = dynamic_cast<engine::SpriteRenderer*>(spriteRenderer.GetData());
  if (!cachedSpriteRenderer) return;
  // Always from 0, whatever the flash shows now.
  const float end = endOpacity;
  auto flash = [end](engine::SpriteRenderer& aRenderer, float aT) {
    aRenderer.material()->SetFloat(kFlashProperty, aT >= 1.0f ? end : Blend(0.0f, end, aT));
  };
  aParentSequence.StartCoroutine(Fade(cachedSpriteRenderer, speed, flash));
}

void WaitForColorLerp::Describe(engine::TypeBuilder<WaitForColorLerp>& t) {
  t.Field("spriteRenderer", &WaitForColorLerp::spriteRenderer);
  t.Field("speed", &WaitForColorLerp::speed);
  t.Field("endColor", &WaitForColorLerp::endColor);
}

bool WaitForColorLerp::CheckConditions() {
  auto* renderer = dynamic_cast<engine::SpriteRenderer*>(spriteRenderer.GetData());
  if (firstRun) {
    if (renderer != nullptr) startColor = renderer->color;
    firstRun = false;
  }
  currentTime += FrameProgress(speed);
  if (currentTime >= 1.0f) {
    if (renderer != nullptr) renderer->color = endColor;
    return true;
  }
  if (renderer != nullptr) renderer->color = engine::Color::Lerp(startColor, endColor, currentTime);
  return false;
}

void WaitForColorLerp::ResetConditions() {
  firstRun = true;
  currentTime = 0.0f;
}
