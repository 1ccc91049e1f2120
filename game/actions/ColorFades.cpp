#include "game/actions/ColorFades.h"

#include <algorithm>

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

// Each routine keeps its own renderer handle and settings, so a second fade started by the same event (reached
// again by a jump) runs on its own. Both end quietly when the renderer goes.
engine::Routine FadeTint(engine::Ref<engine::SpriteRenderer> aRenderer, float aSpeed, engine::Color aEnd) {
  const engine::Color start = aRenderer->color;
  float t = 0.0f;
  while (true) {
    t += FrameProgress(aSpeed);
    aRenderer->color = engine::Color::Lerp(start, aEnd, t);
    co_await engine::WaitForNextFrame();
    if (!aRenderer) co_return;
    if (t >= 1.0f) {
      aRenderer->color = aEnd;
      co_return;
    }
  }
}

engine::Routine FadeFlash(engine::Ref<engine::SpriteRenderer> aRenderer, float aSpeed, float aEnd) {
  // Always from 0, whatever the flash shows now.
  float t = 0.0f;
  while (true) {
    t += FrameProgress(aSpeed);
    aRenderer->material()->SetFloat(LerpFlash::kFlashProperty, Blend(0.0f, aEnd, t));
    co_await engine::WaitForNextFrame();
    if (!aRenderer) co_return;
    if (t >= 1.0f) {
      aRenderer->material()->SetFloat(LerpFlash::kFlashProperty, aEnd);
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
  aParentSequence.StartCoroutine(FadeTint(cachedSpriteRenderer, speed, endColor));
}

void LerpFlash::Describe(engine::TypeBuilder<LerpFlash>& t) {
  t.Field("spriteRenderer", &LerpFlash::spriteRenderer);
  t.Field("speed", &LerpFlash::speed);
  t.Field("endOpacity", &LerpFlash::endOpacity);
}

void LerpFlash::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) {
  cachedSpriteRenderer = dynamic_cast<engine::SpriteRenderer*>(spriteRenderer.GetData());
  if (!cachedSpriteRenderer) return;
  aParentSequence.StartCoroutine(FadeFlash(cachedSpriteRenderer, speed, endOpacity));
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
