/*
 * Runs the title menu's choices from key press to scene load. Awake registers the actions and
 * decides from the saved mark whether Continue is offered. Each choice then goes through Begin,
 * which stores the scene name, starts preloading and shows the loading screen. The load itself is
 * a separate action, LoadScene, and sceneToLoad is the only link between the two.
 */
#include "game/menus/TitleMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/StoryTimeInteractable.h"
#include "game/menus/NavigationNode.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(TitleMenu, "TitleMenu", Menu)

void TitleMenu::Describe(engine::TypeBuilder<TitleMenu>& t) {
  t.Field("loading", &TitleMenu::loading);
  t.Field("sceneToLoad", &TitleMenu::sceneToLoad);
  t.Field("startButton", &TitleMenu::startButton);
  t.Field("continueButton", &TitleMenu::continueButton);
  t.Operation("StartStory", &TitleMenu::StartStory);
  t.Operation("ContinueStory", &TitleMenu::ContinueStory);
  t.Operation("CreateStory", &TitleMenu::CreateStory);
  t.Operation("SavedStories", &TitleMenu::SavedStories);
  t.Operation("LoadScene", &TitleMenu::LoadScene);
}

void TitleMenu::Awake() {
  InitializeMenu();
  if (engine::GameObject* screen = loading.Get()) loadingAnimator = screen->GetComponent<engine::Animator>();
  ShowContinue();
}

void TitleMenu::ShowContinue() {
  const std::string mark = engine::Prefs::Instance().GetString(std::string(PlayerPrefKeys::resumeKey));
  // Cleared first, so that an empty mark or one that names no scene leaves it empty. That
  // emptiness then decides both whether the button shows and whether ContinueStory does anything.
  sceneToContinue.clear();
  if (!mark.empty() && engine::SceneManager::SceneExists(mark)) {
    sceneToContinue = mark;
  } else if (!mark.empty()) {
    // A mark left by an older version of the story: start from the beginning rather than in front of nothing.
    engine::Log::Warning("TitleMenu: the story's mark names no scene ('" + mark + "'); only Start Story is offered");
  }
  const bool shown = !sceneToContinue.empty();
  if (engine::GameObject* button = continueButton.Get()) {
    button->SetActive(shown);
    // The navigation node gets the same value as the button, so the remote's menu agrees with what
    // is on the screen.
    if (auto* node = button->GetComponent<NavigationNode>()) node->isNodeActive = shown;
  }
  if (engine::GameObject* button = startButton.Get(); button != nullptr && !shown) {
    // The laid-out x is overwritten and not kept. That suits the single call from Awake; a later
    // call that finds a valid mark would not move the button back.
    if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = 0;
  }
}

void TitleMenu::ContinueStory() {
  if (sceneToContinue.empty()) return;
  Begin(sceneToContinue);
}

void TitleMenu::InitializeMenu() {
  Menu::InitializeMenu();
  allActions["StartStory"] = [this] { StartStory(); };
  allActions["ContinueStory"] = [this] { ContinueStory(); };
  allActions["CreateStory"] = [this] { CreateStory(); };
  allActions["SavedStories"] = [this] { SavedStories(); };
  // The one key that differs from its method's name: it stands for the end of the animation that
  // StartLoading fires.
  allActions["FinishedLoadingAnimation"] = [this] { LoadScene(); };
}

void TitleMenu::Begin(const std::string& aScene) {
  // The name is stored before the animation starts, because the animation's end loads whatever
  // sceneToLoad holds at that moment.
  sceneToLoad = aScene;
  // The scene's pictures and sounds decode while the loading animation plays.
  engine::SceneManager::PreloadScene(aScene);
  StartLoading();
  // This flag belongs to the class and not to an object of this menu, so it stays true into the
  // next scene unless something else clears it.
  Tarnwick::StoryTime::StoryTimeInteractable::canInteract = true;
}

void TitleMenu::StartLoading() {
  engine::GameObject* screen = loading.Get();
  if (screen == nullptr) return;
  screen->SetActive(true);
  if (engine::Animator* animator = loadingAnimator.Get()) animator->SetTrigger("LoadIn");
}

void TitleMenu::LoadScene() { engine::SceneManager::LoadScene(sceneToLoad); }
