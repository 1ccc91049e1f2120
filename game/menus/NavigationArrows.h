#pragma once
// The page arrows of a scene made of several pages (each page an object with its own story controller): next and
// previous switch pages, restarting the page's story; past either end they fade over to the neighbouring scene.
// Tagged "NavArrow".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/SceneIdentifier.h"

class NavigationArrows : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationArrows)
  static void Describe(engine::TypeBuilder<NavigationArrows>& t);
  static constexpr const char* kTag = "NavArrow";

  // One object per page, in page order, each with a story controller and a NavigationArrowIndexer.
  std::vector<engine::Ref<engine::GameObject>> controllers;
  int32_t index = 0;
  engine::Ref<SceneIdentifier> sInfo;
  engine::Ref<engine::GameObject> transitionObj;
  engine::Ref<engine::Animator> transitionAnim;

  // Finds the scene's identifier and numbers the pages.
  void Start() override;

  void MoveToNext();
  void MoveToPrevious();
  // Once the last page is current, hints that the next scene will be loaded.
  void PreloadNextSceneOnLastPage();
  // Shows only the current page and restarts its story.
  void ActivateController();
  void TurnOffAllOthers(int aIndex);
  void EatAudio();
  // Fades out and loads aScene a second later.
  void Transition(const std::string& aScene);
};
