/*
 * Shows a panel, takes one of two choices and runs the matching actions. Activate stores the
 * actions, Continue and CloseHowToPlay go through Choose, and currentState carries the choice
 * across the closing animation to HowToPlayClosed, which runs the actions and hides the panel.
 */
#include "game/menus/HowToPlay.h"

#include "engine/core/GameObject.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(HowToPlay, "HowToPlay", engine::Behaviour)

void HowToPlay::Describe(engine::TypeBuilder<HowToPlay>& t) {
  t.Field("currentState", &HowToPlay::currentState);
  t.Field("buttonSFX", &HowToPlay::buttonSFX);
  t.Operation("Show", &HowToPlay::Show);
  t.Operation("Continue", &HowToPlay::Continue);
  t.Operation("CloseHowToPlay", &HowToPlay::CloseHowToPlay);
  t.Operation("HowToPlayClosed", &HowToPlay::HowToPlayClosed);
}

void HowToPlay::Awake() {
  currentState = State::None;
  howToPlayAnimator = GetComponent<engine::Animator>();
}

void HowToPlay::Activate(Action aContinueAction, Action aCloseAction) {
  // Clears the choice of an earlier showing, which would otherwise still read Continuing or
  // Closing.
  currentState = State::None;
  continueAction = std::move(aContinueAction);
  closeAction = std::move(aCloseAction);
  gameObject()->SetActive(true);
  if (howToPlayAnimator) howToPlayAnimator->SetTrigger("Open");
}

void HowToPlay::Choose(State aState, const Action& aWithoutAnimation) {
  if (auto* sound = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()) {
    sound->PlaySound(buttonSFX, "SFX", false, 1.0f, true);
  }
  // Set before the trigger, because HowToPlayClosed reads it when the closing animation ends.
  currentState = aState;
  if (howToPlayAnimator) {
    howToPlayAnimator->SetTrigger("Close");
  } else if (aWithoutAnimation) {
    aWithoutAnimation();
  }
}

void HowToPlay::Continue() { Choose(State::Continuing, continueAction); }

void HowToPlay::CloseHowToPlay() { Choose(State::Closing, closeAction); }

void HowToPlay::HowToPlayClosed() {
  if (currentState == State::Continuing && continueAction) continueAction();
  if (closeAction) closeAction();
  gameObject()->SetActive(false);
}
