#pragma once
// A panel that explains a game and reports whether the child chose to go on or to close it. With an animation
// controller the panel's closing animation ends by calling HowToPlayClosed; without one the choice is acted on at
// once.

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class HowToPlay : public engine::Behaviour {
 public:
  ENGINE_TYPE(HowToPlay)
  static void Describe(engine::TypeBuilder<HowToPlay>& t);
  using Action = std::function<void()>;
  enum class State { Continuing = 0, Closing = 1, None = 2 };

  State currentState = State::None;
  Action continueAction;
  Action closeAction;
  engine::Ref<engine::Animator> howToPlayAnimator;
  std::shared_ptr<engine::AudioClip> buttonSFX;

  void Awake() override;
  // Shows the panel with its opening animation; the actions answer Continue and CloseHowToPlay.
  void Activate(Action aContinueAction, Action aCloseAction);
  // Shows the panel for reading only (a button of the settings page): nothing waits for the choice.
  void Show() { Activate(nullptr, nullptr); }
  void Continue();
  void CloseHowToPlay();
  // The end of the closing animation: the continue action if that was the choice, then the close action.
  void HowToPlayClosed();

 private:
  void Choose(State aState, const Action& aWithoutAnimation);
};
