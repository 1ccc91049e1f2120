/*
 * Opens the paint scene once the gallery permission is held, asking for it first if need be.
 * LoadPaintScene starts the routine, and asking_ makes further presses do nothing while a request
 * is pending.
 */
#include "game/colouring/PaintMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"

ENGINE_DEFINE_TYPE(PaintMenu, "PaintMenu", engine::Behaviour)

void PaintMenu::Describe(engine::TypeBuilder<PaintMenu>& t) {
  t.Operation("LoadPaintScene", &PaintMenu::LoadPaintScene);
}

void PaintMenu::LoadPaintScene() {
  if (asking_) return;
  StartCoroutine(LoadPaintSceneTask());
}

engine::Routine PaintMenu::LoadPaintSceneTask() {
  engine::PlatformServices* platform = engine::PlatformServices::Current();
  if (platform == nullptr) {
    engine::Log::Error("PaintMenu: there is no gallery to ask for the permission to save pictures");
    co_return;
  }
  engine::Gallery& gallery = platform->gallery();
  if (gallery.CheckPermission()) {
    engine::Log::Info("Permission already granted. Loading paint scene...");
    engine::SceneManager::LoadScene("paint");
    co_return;
  }
  asking_ = true;
  const engine::GalleryPermissionRequestPtr request = gallery.RequestPermission();
  co_await engine::WaitForAsync(request);
  // Cleared before the answer is read, so that after a denial the next press can ask again.
  asking_ = false;
  if (!request->granted()) {
    engine::Log::Warning("Permission denied. Cannot load paint scene.");
    co_return;
  }
  engine::Log::Info("Permission granted after request. Loading paint scene...");
  // The wait counts real time, so it ends even with the time scale at 0; the scale is then put
  // back to 1 before the scene loads.
  co_await engine::WaitForSecondsRealtime(0.5f);
  engine::Time::SetTimeScale(1.0f);
  engine::SceneManager::LoadScene("paint");
}
