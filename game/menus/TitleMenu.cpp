#include "game/menus/TitleMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interaction/StoryTimeInteractable.h"

ENGINE_DEFINE_TYPE(TitleMenu, "TitleMenu", Menu)

void TitleMenu::Describe(engine::TypeBuilder<TitleMenu>& t) {
  t.Field("loading", &TitleMenu::loading);
  t.Field("sceneToLoad", &TitleMenu::sceneToLoad);
  t.Operation("StartStory", &TitleMenu::StartStory);
  t.Operation("CreateStory", &TitleMenu::CreateStory);
  t.Operation("SavedStories", &TitleMenu::SavedStories);
  t.Operation("LoadScene", &TitleMenu::LoadScene);
}

void TitleMenu::Awake() {
  InitializeMenu();
  if (engine::GameObject* screen = loading.Get()) loadingAnimator = screen->GetComponent<engine::Animator>();
}

void TitleMenu::InitializeMenu() {
  Menu::InitializeMenu();
  allActions["StartStory"] = [this] { StartStory(); };
  allActions["CreateStory"] = [this] { CreateStory(); };
  allActions["SavedStories"] = [this] { SavedStories(); };
  allActions["FinishedLoadingAnimation"] = [this] { LoadScene(); };
}

void TitleMenu::Begin(const std::string& aScene) {
  sceneToLoad = aScene;
  StartLoading();
  Tarnwick::StoryTime::StoryTimeInteractable::canInteract = true;
}

void TitleMenu::StartLoading() {
  engine::GameObject* screen = loading.Get();
  if (screen == nullptr) return;
  screen->SetActive(true);
  if (engine::Animator* animator = loadingAnimator.Get()) animator->SetTrigger("LoadIn");
}

void TitleMenu::LoadScene() { engine::SceneManager::LoadScene(sceneToLoad); }
