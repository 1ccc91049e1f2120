#pragma once
// Connects the platform services to the frame loop: stepped at the start of every frame with the real frame
// time, told of focus changes, and a quit asked of the application ends the run.

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

class PlatformSystem final : public RuntimeSystem {
 public:
  explicit PlatformSystem(Runtime& aRuntime) : runtime_(aRuntime) {}
  void Configure(PlatformConfig aConfig) { services_ = std::make_unique<PlatformServices>(std::move(aConfig)); }
  PlatformServices& services();
  void OnInput() override;
  void OnApplicationFocus(bool aHasFocus) override { services().application().SetFocus(aHasFocus); }

 private:
  Runtime& runtime_;
  std::unique_ptr<PlatformServices> services_;
};

// Makes the run's platform services with this configuration (PlatformServices::Current() from then on).
PlatformServices& InstallPlatform(Runtime& aRuntime, PlatformConfig aConfig);

}  // namespace engine
