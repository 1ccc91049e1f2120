/*
 * Hands the name of the next scene over through a stored preference, which LoadingPrep writes and
 * LoadingScene reads a second after its own start. The write must come before that read.
 */
#include "game/startup/LoadingRelay.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(LoadingPrep, "LoadingPrep", engine::Behaviour)
ENGINE_DEFINE_TYPE(LoadingScene, "LoadingScene", engine::Behaviour)

void LoadingPrep::Describe(engine::TypeBuilder<LoadingPrep>& t) { t.Field("toName", &LoadingPrep::toName); }

void LoadingPrep::Start() { engine::Prefs::Instance().SetString(std::string(PlayerPrefKeys::loadingKey), toName); }

void LoadingScene::Start() { StartCoroutine(LoadingWait()); }

engine::Routine LoadingScene::LoadingWait() {
  co_await engine::WaitForSeconds(1.0f);
  const std::string scene = engine::Prefs::Instance().GetString(std::string(PlayerPrefKeys::loadingKey));
  // "None" is the default of LoadingPrep::toName, so a prep left unset ends the relay here without
  // a warning.
  if (scene == "None") co_return;
  if (scene.empty()) {
    engine::Log::Warning("LoadingScene: no scene to go on to was stored under 'Loading'");
    co_return;
  }
  engine::SceneManager::LoadScene(scene);
}
