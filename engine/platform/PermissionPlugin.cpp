/*
 * Chooses each request's answer text at the moment of the call and queues the callback with it, so
 * the delay postpones only the delivery.
 */
#include "engine/platform/PermissionPlugin.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void DesktopPermissionPlugin::GrantPermission(int aPermission, Answer aAnswer) {
  std::string answer = "PERMISSION_DENIED";
  // With two texts, requests_ at 0, 1, 2 picks indexes 0, 1, 1.
  if (!config_.answers.empty()) answer = config_.answers[std::min(requests_, config_.answers.size() - 1)];
  ++requests_;
  Log::Info(std::string(kClassName) + "." + std::string(kGrantPermission) + "(activity, " +
            std::to_string(aPermission) + ") will answer " + answer);
  answers_.Add(config_.answerDelaySeconds, [answer = std::move(answer), callback = std::move(aAnswer)] {
    if (callback) callback(answer);
  });
}

}  // namespace engine
