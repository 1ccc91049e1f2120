/*
 * Keeps one permission manager alive across scenes and links a request to its later answer.
 * AskPermission stores the caller's callback and passes the request to the plug-in, whose message
 * comes back through PermissionRequestCallbackInternal as true or false.
 */
#include "game/startup/PermissionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

ENGINE_DEFINE_TYPE(PermissionManager, "PermissionManager", engine::Behaviour)

engine::Ref<PermissionManager> PermissionManager::instance;

void PermissionManager::Awake() {
  if (instance && instance.Get() != this) {
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject()->name = "PermissionManager";
  engine::DontDestroyOnLoad(gameObject());
}

void PermissionManager::OnDestroy() {
  // The test matters when a duplicate is destroyed: it must not clear the reference to the manager
  // that stays.
  if (instance.Get() == this) instance.Reset();
}

void PermissionManager::AskPermission(AndroidPermissions aPermission, std::function<void(bool)> aCallback) {
  // Stored before the plug-in is called, so even an immediate answer finds it. There is one slot,
  // and a new request replaces the callback before it.
  callback = std::move(aCallback);
  engine::PlatformServices* services = engine::PlatformServices::Current();
  if (services == nullptr) {
    engine::Log::Warning("PermissionManager: the permission plug-in is not available");
    return;
  }
  engine::Ref<PermissionManager> self(this);
  services->permissionPlugin().GrantPermission(static_cast<int>(aPermission), [self](const std::string& aMessage) {
    if (PermissionManager* live = self.Get()) live->PermissionRequestCallbackInternal(aMessage);
  });
}

void PermissionManager::PermissionRequestCallbackInternal(const std::string& aMessage) {
  // Calling an empty std::function would throw, so an answer with no callback set is dropped.
  if (callback) callback(aMessage == PERMISSION_GRANTED);
}
