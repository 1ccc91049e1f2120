/*
 * Drives a screen of robot pictures through one shared helper that visits the robots and hands
 * over their bot and renderer. Start must run before ResetToPrev, because it fills the prevSprite
 * that the reset puts back. SceneTransition copies selectedBot, which this class reads but does
 * not assign, to BotSelection::currentBot and leaves the loading to a coroutine that reads
 * sceneTrans after its wait.
 */
#include "game/minigames/BotSelectionController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/BotSelectionBot.h"
#include "game/startup/BotSelection.h"

ENGINE_DEFINE_TYPE(BotSelectionController, "BotSelectionController", engine::Behaviour)

void BotSelectionController::Describe(engine::TypeBuilder<BotSelectionController>& t) {
  t.Field("vessik", &BotSelectionController::vessik);
  t.Field("crankel", &BotSelectionController::crankel);
  t.Field("tormund", &BotSelectionController::tormund);
  t.Field("fizzwick", &BotSelectionController::fizzwick);
  t.Field("dorrin", &BotSelectionController::dorrin);
  t.Field("nimbrel", &BotSelectionController::nimbrel);
  t.Field("TransitionObject", &BotSelectionController::TransitionObject);
  t.Field("sceneTrans", &BotSelectionController::sceneTrans);
  t.Field("selectedBot", &BotSelectionController::selectedBot);
  t.Operation("SceneTransition", &BotSelectionController::SceneTransition);
  t.Operation("ResetToPrev", &BotSelectionController::ResetToPrev);
}

// Calls aVisit(bot, renderer, isVessik) for each of the six robots that has both components.
template <class Visit>
void BotSelectionController::ForEachBot(Visit&& aVisit) {
  for (engine::GameObject* robot : {vessik.Get(), crankel.Get(), tormund.Get(), fizzwick.Get(), dorrin.Get(),
                                    nimbrel.Get()}) {
    if (robot == nullptr) continue;
    auto* bot = robot->GetComponent<BotSelectionBot>();
    auto* renderer = robot->GetComponent<engine::SpriteRenderer>();
    // A robot lacking either component is passed over without a message, so its picture is neither
    // remembered nor restored.
    if (bot != nullptr && renderer != nullptr) aVisit(*bot, *renderer, robot == vessik.Get());
  }
}

void BotSelectionController::Start() {
  ForEachBot([](BotSelectionBot& aBot, engine::SpriteRenderer& aRenderer, bool aIsVessik) {
    // The standard picture goes in before the copy to prevSprite, so a later reset brings back
    // that one and not what the scene showed.
    if (!aIsVessik) aRenderer.sprite = aBot.standardSprite;
    aBot.prevSprite = aRenderer.sprite;
  });
}

void BotSelectionController::ResetToPrev() {
  ForEachBot([](BotSelectionBot& aBot, engine::SpriteRenderer& aRenderer, bool) {
    aRenderer.sprite = aBot.prevSprite;
    aRenderer.color = engine::Color(1.0f, 1.0f, 1.0f, 0.8f);
  });
}

void BotSelectionController::SceneTransition(std::string aSceneName) {
  // The choice is published at once and not after the wait, so a change of selectedBot during the
  // fade does not reach currentBot without another call.
  BotSelection::currentBot = selectedBot;
  sceneTrans = std::move(aSceneName);
  if (engine::Animator* fade = TransitionObject ? TransitionObject->GetComponent<engine::Animator>() : nullptr)
    fade->SetBool("FadeIn", true);
  StopCoroutine(advance_);
  advance_ = StartCoroutine(AdvanceAfterWait());
}

engine::Routine BotSelectionController::AdvanceAfterWait() {
  co_await engine::WaitForSeconds(kAdvanceSeconds);
  // With an empty scene name the wait still runs out, but nothing is loaded.
  if (!sceneTrans.empty()) engine::SceneManager::LoadScene(sceneTrans);
}
