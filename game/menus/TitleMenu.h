#pragma once
// The title menu's keyed actions: each start key remembers its scene and plays the loading animation, whose end
// ("FinishedLoadingAnimation") loads that scene.

#include <string>

#include "engine/anim/Animator.h"
#include "game/menus/Menu.h"

class TitleMenu : public Menu {
 public:
  ENGINE_TYPE(TitleMenu)
  static void Describe(engine::TypeBuilder<TitleMenu>& t);

  // The loading screen, shown when a start key is called; may be none.
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Animator> loadingAnimator;
  std::string sceneToLoad;

  void Awake() override;
  // Registers "StartStory", "CreateStory", "SavedStories" and "FinishedLoadingAnimation".
  void InitializeMenu() override;

  void StartStory() { Begin("FriendshipStory"); }
  void CreateStory() { Begin("CreateYourStory"); }
  void SavedStories() { Begin("SavedStories"); }
  // Shows the loading screen and fires its "LoadIn".
  void StartLoading();
  void LoadScene();

 private:
  void Begin(const std::string& aScene);
};
