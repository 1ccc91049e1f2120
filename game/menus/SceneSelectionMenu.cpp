/*
 * Prepares the chapter overlay each time it is enabled and offers two ways out of it. OnEnable
 * looks up the fade canvas by its tag and lights the marker at the index given by the scene's act
 * number. TransitionToScene and DisableMenu both undo the pause, with audio running and time scale
 * 1; the first then hands over to the shared TransitionGo coroutine, the second only hides the
 * overlay.
 */
#include "game/menus/SceneSelectionMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/menus/SceneTransition.h"

ENGINE_DEFINE_TYPE(SceneSelectionMenu, "SceneSelectionMenu", engine::Behaviour)

void SceneSelectionMenu::Describe(engine::TypeBuilder<SceneSelectionMenu>& t) {
  t.Field("highlightedSpaces", &SceneSelectionMenu::highlightedSpaces);
  t.Field("sceneIdentifier", &SceneSelectionMenu::sceneIdentifier);
  t.Field("transitionObj", &SceneSelectionMenu::transitionObj);
  t.Field("transitionAnim", &SceneSelectionMenu::transitionAnim);
  t.Operation("TransitionToScene", &SceneSelectionMenu::TransitionToScene);
  t.Operation("DisableMenu", &SceneSelectionMenu::DisableMenu);
}

void SceneSelectionMenu::OnEnable() {
  transitionObj = engine::GameObject::FindWithTag(scenetransition::kTransitionTag);
  transitionAnim = transitionObj ? transitionObj->GetComponent<engine::Animator>() : nullptr;
  // With no markers set up, the method ends here and sceneIdentifier keeps the value it had.
  if (highlightedSpaces.empty()) return;
  engine::Log::Info(gameObject()->name);
  sceneIdentifier = SceneIdentifier::Find();
  SceneIdentifier* identifier = sceneIdentifier.Get();
  if (identifier == nullptr) return;
  engine::Log::Info(std::to_string(identifier->actNumber));
  // A chapter number outside the markers marks nothing.
  if (identifier->actNumber < 0 || size_t(identifier->actNumber) >= highlightedSpaces.size()) return;
  if (engine::GameObject* marker = highlightedSpaces[size_t(identifier->actNumber)].Get()) marker->SetActive(true);
}

void SceneSelectionMenu::TransitionToScene(const std::string& aName) {
  engine::AudioListener::SetPause(false);
  if (engine::Animator* animator = transitionAnim.Get()) animator->SetTrigger("FadeIn");
  if (engine::GameObject* selection = engine::GameObject::FindWithTag(scenetransition::kSelectionCanvasTag)) {
    // Only the Canvas component is switched off, so the object itself stays active, unlike in
    // DisableMenu, which deactivates the whole object.
    if (auto* canvas = selection->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
  }
  // TransitionGo waits for a second of game time, which does not pass at time scale 0. Without
  // this line the wait would not end and the scene would not load.
  engine::Time::SetTimeScale(1.0f);
  StartCoroutine(scenetransition::TransitionGo(aName));
}

void SceneSelectionMenu::DisableMenu() {
  engine::AudioListener::SetPause(false);
  engine::Time::SetTimeScale(1.0f);
  if (engine::GameObject* selection = engine::GameObject::FindWithTag(scenetransition::kSelectionCanvasTag)) {
    selection->SetActive(false);
  }
}
