/*
 * Opens and closes the chapter overlay, pausing the game around it. PressSceneButton stops time
 * and sound and then opens the overlay, whereas OpenSceneSelection alone does not pause.
 * CloseSceneSelection hides it, gives the remote back to the menu before, and resumes sound and
 * time.
 */
#include "game/menus/SceneSelection.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/menus/ActivitiesMenu.h"
#include "game/menus/NavigationController.h"
#include "game/menus/SceneSelectionHandler.h"

ENGINE_DEFINE_TYPE(SceneSelection, "SceneSelection", engine::Behaviour)

engine::Ref<SceneSelection> SceneSelection::instance;

void SceneSelection::Describe(engine::TypeBuilder<SceneSelection>& t) {
  t.Field("sceneSelectionObj", &SceneSelection::sceneSelectionObj);
  t.Operation("PressSceneButton", &SceneSelection::PressSceneButton);
  t.Operation("OpenSceneSelection", &SceneSelection::OpenSceneSelection);
  t.Operation("CloseSceneSelection", &SceneSelection::CloseSceneSelection);
}

void SceneSelection::Awake() { instance = this; }

void SceneSelection::Start() {
  if (engine::GameObject* overlay = sceneSelectionObj.Get()) overlay->SetActive(false);
}

void SceneSelection::OnDestroy() {
  // Leaves instance alone if a newer object has already claimed it.
  if (instance.Get() == this) instance.Reset();
}

void SceneSelection::OnApplicationFocus(bool aHasFocus) {
  // Losing focus pauses; regaining it does not resume, which is left to CloseSceneSelection.
  if (!aHasFocus) PressSceneButton();
}

void SceneSelection::PressSceneButton() {
  engine::Time::SetTimeScale(0.0f);
  engine::AudioListener::SetPause(true);
  OpenSceneSelection();
}

void SceneSelection::OpenSceneSelection() {
  engine::GameObject* overlay = sceneSelectionObj.Get();
  if (overlay == nullptr) return;
  overlay->SetActive(true);
  // The overlay may open without its button (focus loss): its chapter list takes the remote either way.
  if (auto* activities = overlay->GetComponentInChildren<ActivitiesMenu>(true)) activities->OpenActivities();
}

void SceneSelection::CloseSceneSelection() {
  if (engine::GameObject* overlay = sceneSelectionObj.Get()) overlay->SetActive(false);
  if (SceneSelectionHandler* handler = SceneSelectionHandler::instance.Get()) handler->isActive = false;
  if (NavigationController* controller = NavigationController::instance.Get()) {
    // Read before SelectMenu, which changes it: going back from menu B to menu A makes B the
    // previous one. A null previous menu leaves no menu selected.
    NavigationMenu* previous = controller->PreviousMenu();
    engine::Log::Info(previous ? previous->menuName : std::string("no previous menu"));
    controller->SelectMenu(previous);
  }
  engine::AudioListener::SetPause(false);
  engine::Time::SetTimeScale(1.0f);
}
