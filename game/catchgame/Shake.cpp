/*
 * Shakes an object by moving it a random step each frame from a coroutine. The start operations
 * set the strength and the fade's time base, then launch PerlinNoiseShake, which does all the
 * moving and restores the base values when it ends. Routines running side by side share those
 * values, the start position and the pause flag. The loop runs until duration, while
 * actualDuration only shapes the fade.
 */
#include "game/catchgame/Shake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_TYPE(Shake, "Shake", engine::Behaviour)

void Shake::Describe(engine::TypeBuilder<Shake>& t) {
  t.Field("duration", &Shake::duration);
  t.Field("magnitude", &Shake::magnitude);
  t.Field("maxHorizontalOffset", &Shake::maxHorizontalOffset);
  t.Field("maxVerticalOffset", &Shake::maxVerticalOffset);
  t.Field("actualMagnitude", &Shake::actualMagnitude);
  t.Field("actualDuration", &Shake::actualDuration);
  t.Field("paused", &Shake::paused);
  t.Field("cachedElapsedTime", &Shake::cachedElapsedTime);
  t.Field("alreadyShaking", &Shake::alreadyShaking);
  t.Field("originalCamPos", &Shake::originalCamPos);
  // Each cast picks one overload, since the bare name StartShake would be ambiguous.
  t.Operation("StartShake", static_cast<void (Shake::*)()>(&Shake::StartShake));
  t.Operation("FSMShake", &Shake::FSMShake);
  t.Operation("StartShake", static_cast<void (Shake::*)(float)>(&Shake::StartShake));
  t.Operation("StartShakeWithMagnitude", &Shake::StartShakeWithMagnitude);
  t.Operation("Pause", &Shake::Pause);
  t.Operation("Unpause", &Shake::Unpause);
}

void Shake::Start() {
  actualMagnitude = magnitude;
  actualDuration = duration;
}

void Shake::StartShake() {
  actualMagnitude = magnitude;
  actualDuration = duration;
  StartCoroutine(PerlinNoiseShake(0.0f));
}

// With duration 2 and aScale 2 the time base is 4, so t only reaches -1 and the shake stops at
// full strength. With aScale 0.5 it has faded out after 1 second and the second one passes without
// movement.
void Shake::StartShake(float aScale) {
  actualMagnitude = magnitude * aScale;
  actualDuration = duration * aScale;
  StartCoroutine(PerlinNoiseShake(0.0f));
}

void Shake::StartShakeWithMagnitude(float aMagnitude) {
  actualMagnitude = aMagnitude;
  StartCoroutine(PerlinNoiseShake(0.0f));
}

// Presetting the end time means that, if no shake is running to overwrite it, Unpause starts a
// routine that skips its loop.
void Shake::Pause() {
  paused = true;
  cachedElapsedTime = duration;
}

void Shake::Unpause() {
  paused = false;
  StartCoroutine(PerlinNoiseShake(cachedElapsedTime));
  cachedElapsedTime = duration;
}

engine::Routine Shake::PerlinNoiseShake(float aElapsed) {
  float elapsed = aElapsed;
  engine::Transform* moved = transform();
  // Only the first shake captures the position; a later one would record an already displaced
  // height.
  if (!alreadyShaking) originalCamPos = moved->position();
  alreadyShaking = true;
  while (elapsed < duration) {
    if (paused) {
      cachedElapsedTime = elapsed;
      // Ends the loop after the wait, so the paused shake still runs the restoring steps below.
      elapsed = duration;
      co_await engine::WaitForNextFrame();
      continue;
    }
    elapsed += engine::Time::deltaTime();
    // Full strength while t < 0 (the first three quarters of the time base), then a linear fade to nothing.
    const float t = actualDuration > 0.0f ? elapsed / actualDuration * 4.0f - 3.0f : 1.0f;
    // With actualDuration 2, elapsed 1.75 gives t = 0.5 and half strength. The min stops damping
    // from going negative once elapsed passes actualDuration.
    const float damping = t < 0.0f ? 1.0f : 1.0f - std::min(t, 1.0f);
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    (void)engine::Random::value();  // a third draw, unused, keeps seeded runs in step with the authored timings
    const float m = actualMagnitude * damping;
    // Read anew each frame, so horizontal steps add up from frame to frame, while height stays
    // bounded by the start position.
    const engine::Vector3 at = moved->position();
    const float x = std::clamp(at.x + (2.0f * r1 - 1.0f) * m, at.x - maxHorizontalOffset, at.x + maxHorizontalOffset);
    const float y =
        std::clamp(at.y + (2.0f * r2 - 1.0f) * m, originalCamPos.y, originalCamPos.y + maxVerticalOffset);
    moved->SetPosition(engine::Vector3(x, y, at.z));
    co_await engine::WaitForNextFrame();
  }
  actualMagnitude = magnitude;
  actualDuration = duration;
  moved->SetPosition(engine::Vector3(moved->position().x, originalCamPos.y, originalCamPos.z));
  alreadyShaking = false;
}
