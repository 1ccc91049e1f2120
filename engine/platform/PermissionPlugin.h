#pragma once
// The Android permission plug-in seen through the Java bridge: the app calls the static method "GrantPermission"
// of the plug-in class with the current activity and a permission number, and the plug-in answers later with a
// text ("PERMISSION_GRANTED" or another).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DelayedCalls.h"

namespace engine {

class PermissionPlugin {
 public:
  static constexpr std::string_view kClassName = "com.tarnwick.permissionmanager.PermissionManager";
  static constexpr std::string_view kGrantPermission = "GrantPermission";

  using Answer = std::function<void(const std::string& aMessage)>;

  virtual ~PermissionPlugin() = default;
  // Calls GrantPermission(activity, aPermission). The plug-in's answer reaches aAnswer from a later Step, never
  // from inside this call.
  virtual void GrantPermission(int aPermission, Answer aAnswer) = 0;
  // Once per frame: delivers answers that are due.
  virtual void Step(double aDeltaSeconds) = 0;
};

struct PermissionPluginConfig {
  // The texts the requests get in turn; the last one answers every later request. {"PERMISSION_DENIED"} refuses
  // always, {"PERMISSION_DENIED", "PERMISSION_GRANTED"} grants on the second try.
  std::vector<std::string> answers{"PERMISSION_GRANTED"};
  double answerDelaySeconds = 0.5;
};

// Answers each request with the next configured text after the configured delay.
class DesktopPermissionPlugin : public PermissionPlugin {
 public:
  explicit DesktopPermissionPlugin(PermissionPluginConfig aConfig = {}) : config_(std::move(aConfig)) {}

  void GrantPermission(int aPermission, Answer aAnswer) override;
  void Step(double aDeltaSeconds) override { answers_.Step(aDeltaSeconds); }

 private:
  PermissionPluginConfig config_;
  size_t requests_ = 0;
  DelayedCalls answers_;
};

}  // namespace engine
