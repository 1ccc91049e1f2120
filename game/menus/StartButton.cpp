/*
 * Starts the fade, stops the music and loads the chosen scene after a wait; the name travels in
 * sceneTrans, which the coroutine reads only once the wait is over.
 */
#include "game/menus/StartButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(StartButton, "StartButton", engine::Behaviour)

void StartButton::Describe(engine::TypeBuilder<StartButton>& t) {
  t.Field("TransitionObject", &StartButton::TransitionObject);
  t.Field("sceneTrans", &StartButton::sceneTrans);
  t.Operation("StartGame", &StartButton::StartGame);
}

void StartButton::StartGame(const std::string& aSceneName) {
  sceneTrans = aSceneName;
  if (engine::GameObject* fade = TransitionObject.Get()) {
    if (auto* animator = fade->GetComponent<engine::Animator>()) animator->SetBool("FadeIn", true);
  }
  auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance();
  if (manager->audioChannels.contains("music")) manager->StopSoundEffect("music");
  // Stopping the earlier wait leaves a single load pending. Presses at 0 s and 1.5 s load once, at
  // 3.5 s, with the second name.
  StopCoroutine(advance_);
  advance_ = StartCoroutine(AdvanceToNext());
}

engine::Routine StartButton::AdvanceToNext() {
  co_await engine::WaitForSeconds(2.0f);
  if (!sceneTrans.empty()) engine::SceneManager::LoadScene(sceneTrans);
}
