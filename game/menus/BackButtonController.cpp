/*
 * Turns a press of the Escape key into one walk through the screen's overlays. Update calls Back,
 * which tests the layers in order and returns at the first of the gate, the settings page or the
 * more-apps panel that is up. The activities menu and an open chapter overlay are closed without a
 * return, so the same press goes on to the exit test. A layer whose reference is empty is skipped.
 */
#include "game/menus/BackButtonController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/menus/AgeGate.h"
#include "game/menus/Credits.h"
#include "game/menus/MoreApps.h"
#include "game/menus/SceneSelection.h"
#include "game/menus/SceneSelectionMenu.h"

ENGINE_DEFINE_TYPE(BackButtonController, "BackButtonController", engine::Behaviour)

void BackButtonController::Describe(engine::TypeBuilder<BackButtonController>& t) {
  t.Field("exitGame", &BackButtonController::exitGame);
  t.Field("ageGateObject", &BackButtonController::ageGateObject);
  t.Field("settingsObject", &BackButtonController::settingsObject);
  t.Field("privacyObject", &BackButtonController::privacyObject);
  t.Field("feedbackObject", &BackButtonController::feedbackObject);
  t.Field("creditsObject", &BackButtonController::creditsObject);
  t.Field("sSelect", &BackButtonController::sSelect);
  t.Field("sMenu", &BackButtonController::sMenu);
  t.Field("activitiesMenu", &BackButtonController::activitiesMenu);
  t.Field("moreApps", &BackButtonController::moreApps);
  t.Operation("Back", &BackButtonController::Back);
}

namespace {

bool Shown(const engine::Ref<engine::GameObject>& aObject) { return aObject && aObject->activeInHierarchy(); }

void Hide(const engine::Ref<engine::GameObject>& aObject) {
  if (aObject) aObject->SetActive(false);
}

}  // namespace

void BackButtonController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

void BackButtonController::Back() {
  // 1. The gate, even over the settings page.
  if (Shown(ageGateObject)) {
    // The gate is closed through its own Deactivate where the component is found; hiding the
    // object is the fallback.
    if (auto* gate = ageGateObject->GetComponentInChildren<AgeGate>(true)) {
      gate->Deactivate();
    } else {
      Hide(ageGateObject);
    }
    // One press, one layer: with the gate over the settings, the first press closes the gate and
    // the second the settings.
    return;
  }
  // 2. The settings page with its pages.
  if (Shown(settingsObject)) {
    Hide(settingsObject);
    Hide(privacyObject);
    Hide(feedbackObject);
    // Credits end through EndCredits, which also selects the settings menu in the navigation; a
    // plain hide would leave that out.
    if (Shown(creditsObject)) {
      if (auto* credits = creditsObject->GetComponentInChildren<Credits>(true)) {
        credits->EndCredits();
      } else {
        Hide(creditsObject);
      }
    }
    return;
  }
  // The more-apps panel, while it is up (loading, failed or shown), as its close button does.
  if (moreApps && moreApps->moreAppsPanel && moreApps->moreAppsPanel->blocksRaycasts) {
    moreApps->CancelMoreApps();
    return;
  }
  // 3. The activities menu, and on.
  if (Shown(activitiesMenu)) Hide(activitiesMenu);
  // 4. The chapter overlay: closed and on to the exit; or opened, which pauses the game.
  if (sMenu && sMenu->gameObject()->activeInHierarchy()) {
    engine::Log::Info("H");
    if (sSelect) sSelect->CloseSceneSelection();
  } else if (sSelect) {
    // Returning here keeps the press that opens the overlay from also quitting when exitGame is
    // set.
    sSelect->PressSceneButton();
    return;
  }
  // 5. Leaving.
  if (exitGame) {
    engine::Log::Info("Leaving App");
    if (engine::PlatformServices* platform = engine::PlatformServices::Current()) platform->application().Quit();
  }
}
