#pragma once
// The title menu's keyed actions: each start key remembers its scene and plays the loading animation, whose end
// ("FinishedLoadingAnimation") loads that scene. Beside Start Story, a Continue button goes back to the last story
// scene the child reached; it shows only while the story has such a mark.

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
  // Start Story and Continue, laid out side by side; with nothing to continue, Continue is hidden (and left out of
  // the remote's menu) and Start Story moves to the middle. Either may be none.
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::GameObject> continueButton;
  // The scene Continue goes to: the story's mark when it names a scene of the content, else empty.
  std::string sceneToContinue;

  // Runs InitializeMenu, finds the loading animation and shows or hides Continue by the story's mark.
  void Awake() override;
  // Registers "StartStory", "ContinueStory", "CreateStory", "SavedStories" and "FinishedLoadingAnimation".
  void InitializeMenu() override;

  void StartStory() { Begin("FriendshipStory"); }
  // Goes back to the marked scene; does nothing when there is none.
  void ContinueStory();
  void CreateStory() { Begin("CreateYourStory"); }
  void SavedStories() { Begin("SavedStories"); }
  // Shows the loading screen and fires its "LoadIn".
  void StartLoading();
  void LoadScene();

 private:
  void Begin(const std::string& aScene);
  void ShowContinue();
};
