/*
 * Steps through a scene's pages by index and leaves for the neighbouring scene at either end.
 * Start gives each page's indexer its place in controllers; when such a page is enabled, the
 * indexer writes that number back into index, so the arrows follow pages shown by other means too.
 * MoveToNext and MoveToPrevious change index first, because ActivateController and the preload
 * read it. Past an end, Transition fades and starts the scene change.
 */
#include "game/menus/NavigationArrows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/menus/NavigationArrowIndexer.h"
#include "game/menus/SceneTransition.h"
#include "game/story/StoryTimeController.h"

ENGINE_DEFINE_TYPE(NavigationArrows, "NavigationArrows", engine::Behaviour)
ENGINE_DEFINE_TYPE(NavigationArrowIndexer, "NavigationArrowIndexer", engine::Behaviour)

void NavigationArrows::Describe(engine::TypeBuilder<NavigationArrows>& t) {
  t.Field("controllers", &NavigationArrows::controllers);
  t.Field("index", &NavigationArrows::index);
  t.Field("sInfo", &NavigationArrows::sInfo);
  t.Field("transitionObj", &NavigationArrows::transitionObj);
  t.Field("transitionAnim", &NavigationArrows::transitionAnim);
  t.Operation("MoveToNext", &NavigationArrows::MoveToNext);
  t.Operation("MoveToPrevious", &NavigationArrows::MoveToPrevious);
  t.Operation("Transition", &NavigationArrows::Transition);
}

void NavigationArrows::Start() {
  sInfo = SceneIdentifier::Find();
  for (size_t i = 0; i < controllers.size(); ++i) {
    engine::GameObject* page = controllers[i].Get();
    auto* indexer = page ? page->GetComponent<NavigationArrowIndexer>() : nullptr;
    // A page that is gone or has no indexer still uses up its number, so the pages after it keep
    // their places in controllers.
    if (indexer != nullptr) indexer->arrowIndex = int32_t(i);
  }
  PreloadNextSceneOnLastPage();
}

void NavigationArrows::PreloadNextSceneOnLastPage() {
  // From the last page the next arrow leaves the scene: its pictures and sounds decode while the page plays.
  if (sInfo && !sInfo->nextScene.empty() && index >= int32_t(controllers.size()) - 1) {
    engine::SceneManager::PreloadScene(sInfo->nextScene);
  }
}

void NavigationArrows::MoveToNext() {
  // With three pages, 0 and 1 step forward and 2 leaves the scene; an empty list leaves at once.
  if (!controllers.empty() && index < int32_t(controllers.size()) - 1) {
    ++index;
    ActivateController();
    EatAudio();
    PreloadNextSceneOnLastPage();
  } else {
    Transition(sInfo ? sInfo->nextScene : std::string());
  }
}

void NavigationArrows::MoveToPrevious() {
  if (!controllers.empty() && index > 0) {
    --index;
    ActivateController();
    EatAudio();
  } else {
    Transition(sInfo ? sInfo->prevScene : std::string());
  }
}

void NavigationArrows::TurnOffAllOthers(int aIndex) {
  for (size_t i = 0; i < controllers.size(); ++i) {
    if (engine::GameObject* page = controllers[i].Get(); page != nullptr && int(i) != aIndex) page->SetActive(false);
  }
}

void NavigationArrows::ActivateController() {
  TurnOffAllOthers(index);
  if (index < 0 || size_t(index) >= controllers.size()) return;
  engine::GameObject* page = controllers[size_t(index)].Get();
  if (page == nullptr) return;
  page->SetActive(true);
  if (auto* controller = page->GetComponent<Tarnwick::StoryTime::StoryTimeController>()) controller->Trigger("Restart");
}

void NavigationArrows::EatAudio() { scenetransition::SilenceChannels(false); }

void NavigationArrows::Transition(const std::string& aScene) {
  // A missing identifier and an empty neighbour name both arrive here as an empty string.
  if (aScene.empty()) {
    // A scene at the end of the chain with nothing beyond it: the arrow stays where it is.
    engine::Log::Warning("NavigationArrows on " + gameObject()->name + " has no scene to go to");
    return;
  }
  transitionAnim = scenetransition::FindTransitionAnimator();
  // The fade is optional: without an animator the scene change below still starts.
  if (engine::Animator* animator = transitionAnim.Get()) animator->SetTrigger("FadeIn");
  StartCoroutine(scenetransition::TransitionGo(aScene));
}

void NavigationArrowIndexer::Describe(engine::TypeBuilder<NavigationArrowIndexer>& t) {
  t.Field("arrowIndex", &NavigationArrowIndexer::arrowIndex);
  t.Field("nArrows", &NavigationArrowIndexer::nArrows);
}

void NavigationArrowIndexer::OnEnable() {
  engine::GameObject* arrowsObject = engine::GameObject::FindWithTag(NavigationArrows::kTag);
  nArrows = arrowsObject ? arrowsObject->GetComponent<NavigationArrows>() : nullptr;
  NavigationArrows* arrows = nArrows.Get();
  if (arrows == nullptr) return;
  // Sets the number directly and not through ActivateController, which would switch pages again
  // from inside a page's own enabling.
  arrows->index = arrowIndex;
  engine::Log::Info("FFF " + arrowsObject->name);
}
