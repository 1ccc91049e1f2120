#pragma once
// The Android permission plug-in for the whole run: asks for a permission and hands the plug-in's later answer
// ("PERMISSION_GRANTED" or anything else) to the waiting callback as granted or not.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

enum class AndroidPermissions { writeExternalStorage = 0 };

class PermissionManager : public engine::Behaviour {
 public:
  ENGINE_TYPE(PermissionManager)

  static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";
  static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
  static constexpr const char* PERMISSION_DENIED = "PERMISSION_DENIED";

  static engine::Ref<PermissionManager> instance;
  static PermissionManager* GetInstance() { return instance.Get(); }

  // The pending request's answer.
  std::function<void(bool)> callback;

  // Keeps the first manager for the run (renamed "PermissionManager"); a later one destroys itself.
  void Awake() override;
  void OnDestroy() override;

  void AskPermission(AndroidPermissions aPermission, std::function<void(bool)> aCallback);
  // The plug-in's answer: granted only for "PERMISSION_GRANTED".
  void PermissionRequestCallbackInternal(const std::string& aMessage);
};
