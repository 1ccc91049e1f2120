/*
 * Steps the platform services from the runtime's input callback and passes a quit request on to
 * the runtime.
 */
#include "engine/platform/PlatformSystem.h"

namespace engine {

PlatformServices& PlatformSystem::services() {
  // Without an earlier Configure, first use builds default services.
  if (!services_) services_ = std::make_unique<PlatformServices>();
  return *services_;
}

void PlatformSystem::OnInput() {
  PlatformServices& platform = services();
  platform.Step(runtime_.clock().unscaledDeltaTime);
  if (platform.application().isQuitRequested()) runtime_.RequestQuit();
}

PlatformServices& InstallPlatform(Runtime& aRuntime, PlatformConfig aConfig) {
  PlatformSystem& system = aRuntime.System<PlatformSystem>();
  // Replaces services made earlier, ending references to them.
  system.Configure(std::move(aConfig));
  return system.services();
}

}  // namespace engine
