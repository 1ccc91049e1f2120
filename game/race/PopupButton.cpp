/*
 * Handles a press on one pop-up button. The press looks the object up in the controller's list,
 * starts its tap animation and sound, takes it off the list and then lets the controller test for
 * a win. The object itself stays in the scene after that, until DestoryButton is called.
 */
#include "game/race/PopupButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/race/PopupButtonController.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(PopupButton, "PopupButton", engine::Behaviour)

void PopupButton::Describe(engine::TypeBuilder<PopupButton>& t) {
  t.Field("onTapSFX", &PopupButton::onTapSFX);
  t.Operation("DestoryButton", &PopupButton::DestoryButton);
  t.Operation("FixSorting", &PopupButton::FixSorting);
}

void PopupButton::Awake() { anim = GetComponent<engine::Animator>(); }

void PopupButton::OnMouseDown() {
  engine::Log::Info("we clicked a button!");
  PopupButtonController* controller = PopupButtonController::instance;
  if (controller == nullptr) return;
  auto& buttons = controller->buttons;
  const auto found =
      std::find_if(buttons.begin(), buttons.end(),
                   [this](const engine::Ref<engine::GameObject>& aButton) { return aButton.Get() == gameObject(); });
  // A button that was already counted is no longer in the list, so a second press ends here.
  if (found == buttons.end()) {
    engine::Log::Info("BUTTON NOT ACCOUNTED FOR!!!");
    return;
  }
  if (anim) anim->SetTrigger("ClickedOn");
  if (onTapSFX) {
    if (auto* sound = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()) {
      sound->PlaySound(onTapSFX, "sfx", false, 1.0f, true);
    }
  }
  // The erase comes before CheckButtons, which reads an empty list as success.
  buttons.erase(found);
  controller->CheckButtons();
}

void PopupButton::DestoryButton() {
  engine::Log::Info("Destroy called");
  engine::Destroy(gameObject());
}

void PopupButton::FixSorting() {
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = kTappedSortingOrder;
}
