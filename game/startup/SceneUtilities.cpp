/*
 * Implements small components that work on their own scene or object and don't call one another.
 * Some act when their scene starts: EndGame and StoryBookmark write preferences, and
 * AnimationLength fills its table in Awake. Others wait to be called through the operations they
 * register in Describe. The preferences are the one thing here that outlasts a scene.
 */
#include "game/startup/SceneUtilities.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "game/startup/PlayerPrefKeys.h"

ENGINE_DEFINE_TYPE(BasicSceneTransition, "BasicSceneTransition", engine::Behaviour)
ENGINE_DEFINE_TYPE(EndGame, "EndGame", engine::Behaviour)
ENGINE_DEFINE_TYPE(StoryBookmark, "StoryBookmark", engine::Behaviour)
ENGINE_DEFINE_TYPE(AnimationEventCalls, "AnimationEventCalls", engine::Behaviour)
ENGINE_DEFINE_TYPE(CollisionDust, "CollisionDust", engine::Behaviour)
ENGINE_DEFINE_TYPE(TextBoxHandler, "TextBoxHandler", engine::Behaviour)
ENGINE_DEFINE_TYPE(AnimationLength, "AnimationLength", engine::Behaviour)

void BasicSceneTransition::Describe(engine::TypeBuilder<BasicSceneTransition>& t) {
  t.Operation("SceneTransition", &BasicSceneTransition::SceneTransition);
}

void BasicSceneTransition::SceneTransition(const std::string& aSceneName) {
  engine::SceneManager::LoadScene(aSceneName);
}

void EndGame::Describe(engine::TypeBuilder<EndGame>& t) { t.Field("endButton", &EndGame::endButton); }

void EndGame::Start() { engine::Prefs::Instance().SetInt(std::string(PlayerPrefKeys::activityKey), 1); }

void StoryBookmark::Describe(engine::TypeBuilder<StoryBookmark>& t) {
  t.Field("endOfStory", &StoryBookmark::endOfStory);
}

// Each story scene overwrites the same key, so the mark names the story scene started last, even
// if the child went back to an earlier one.
void StoryBookmark::Start() {
  const std::string key(PlayerPrefKeys::resumeKey);
  if (endOfStory) {
    // Deletes the key instead of storing an empty name, so no trace of a place to continue from is
    // left.
    engine::Prefs::Instance().DeleteKey(key);
  } else {
    engine::Prefs::Instance().SetString(key, engine::SceneManager::GetActiveScene().name);
  }
}

void AnimationEventCalls::Describe(engine::TypeBuilder<AnimationEventCalls>& t) {
  t.Operation("DeactivateSelf", &AnimationEventCalls::DeactivateSelf);
  t.Operation("DeactivateObject", &AnimationEventCalls::DeactivateObject);
  t.Operation("DestroySelf", &AnimationEventCalls::DestroySelf);
}

void AnimationEventCalls::DeactivateSelf() { gameObject()->SetActive(false); }

// The object comes from the caller and may be null, in which case nothing happens.
void AnimationEventCalls::DeactivateObject(engine::GameObject* aGa) {
  if (aGa != nullptr) aGa->SetActive(false);
}

// Destroys the whole game object, with its other components, and not just this one.
void AnimationEventCalls::DestroySelf() { engine::Destroy(gameObject()); }

void CollisionDust::Describe(engine::TypeBuilder<CollisionDust>& t) { t.Operation("Disable", &CollisionDust::Disable); }

// Hides the object without destroying it, so it can be activated again.
void CollisionDust::Disable() { gameObject()->SetActive(false); }

void TextBoxHandler::Describe(engine::TypeBuilder<TextBoxHandler>& t) {
  t.Field("textBoxAnimator", &TextBoxHandler::textBoxAnimator);
}

void AnimationLength::Awake() {
  const auto* animator = GetComponent<engine::Animator>();
  // Without an animator or a controller the table stays empty, so readers must expect a missing
  // name.
  if (animator == nullptr || !animator->controller) return;
  // try_emplace keeps the first entry for a name: if "Idle" comes with 1.0 and later with 2.0, the
  // table holds 1.0.
  for (const auto& [name, length] : animator->controller->ClipLengths()) timeTable.try_emplace(name, length);
}
