/*
 * Carries out the choice of one robot on the selection screen. Activate gives feedback by sound
 * and animation, passes the robot's name to the display and to the controller's selectedBot, and
 * then sets its own picture and the Next button. Each target is checked by itself, so a missing
 * one skips its own step and not the rest.
 */
#include "game/minigames/BotSelectionBot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/minigames/BotSelectionController.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(BotSelectionBot, "BotSelectionBot", engine::Behaviour)

void BotSelectionBot::Describe(engine::TypeBuilder<BotSelectionBot>& t) {
  t.Field("controller", &BotSelectionBot::controller);
  t.Field("botName", &BotSelectionBot::botName);
  t.Field("nameDisplay", &BotSelectionBot::nameDisplay);
  t.Field("nextButton", &BotSelectionBot::nextButton);
  t.Field("standardSprite", &BotSelectionBot::standardSprite);
  t.Field("selectedSprite", &BotSelectionBot::selectedSprite);
  t.Field("nextButtonOK", &BotSelectionBot::nextButtonOK);
  t.Field("nextButtonLocked", &BotSelectionBot::nextButtonLocked);
  t.Field("selectedSFX", &BotSelectionBot::selectedSFX);
  t.Field("prevSprite", &BotSelectionBot::prevSprite);
  t.Operation("Activate", &BotSelectionBot::Activate);
}

void BotSelectionBot::Activate() {
  engine::Log::Info("Selected");
  if (selectedSFX) {
    if (auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance())
      manager->PlaySound(selectedSFX, "sfx", false, 1.0f, true);
  }
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Selected", true);

  if (nameDisplay) nameDisplay->text = botName;
  BotSelectionController* screen = controller ? controller->GetComponent<BotSelectionController>() : nullptr;
  if (screen != nullptr) {
    screen->selectedBot = botName;
    // The reset has to come before this robot's sprite and colour are set below; run afterwards,
    // it could undo the highlight if it covers this robot too.
    screen->ResetToPrev();
  }
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
    renderer->sprite = selectedSprite;
    // White at full opacity replaces whatever tint this robot had from an earlier dimming.
    renderer->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }

  if (!nextButton) return;
  if (!nextButton->activeSelf()) nextButton->SetActive(true);
  // A robot with the locked name is still written to selectedBot above; the lock acts only through
  // the Next button's picture and its interactable flag. Both are set at each selection, so
  // choosing a named robot after a locked one frees the button again.
  const bool locked = botName == kLockedName;
  if (auto* image = nextButton->GetComponent<engine::Image>()) image->sprite = locked ? nextButtonLocked : nextButtonOK;
  if (auto* button = nextButton->GetComponent<engine::Button>()) button->interactable = !locked;
}
