/*
 * Reads the current runtime's clock, which Step advances once per unpaused frame, so values hold
 * still within a frame except the time scale and a custom realtime source.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Current().clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(static_cast<double>(Runtime::Current().clock().gameMicros) * 1e-6); }
float Time::unscaledTime() {
  return static_cast<float>(static_cast<double>(Runtime::Current().clock().unscaledMicros) * 1e-6);
}
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Current().RealtimeSinceStartup()); }
float Time::timeScale() { return Runtime::Current().clock().timeScale; }
// Negative scales become zero, so game time can stop but not run backwards.
void Time::SetTimeScale(float aScale) { Runtime::Current().clock().timeScale = aScale < 0.0f ? 0.0f : aScale; }
uint64_t Time::frameCount() { return Runtime::Current().clock().frameCount; }

}  // namespace engine
