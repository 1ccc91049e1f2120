/*
 * Ends the credits page by selecting the settings menu in the NavigationController and then hiding
 * the page's own object; BackButtonController::Back ends it the same way.
 */
#include "game/menus/Credits.h"

#include "engine/core/GameObject.h"
#include "game/menus/AgeGate.h"
#include "game/menus/MenuIndexes.h"
#include "game/menus/NavigationController.h"

ENGINE_DEFINE_TYPE(Credits, "Credits", engine::Behaviour)
ENGINE_DEFINE_TYPE(AgeRestrictedButton, "AgeRestrictedButton", engine::Behaviour)

void Credits::Describe(engine::TypeBuilder<Credits>& t) { t.Operation("EndCredits", &Credits::EndCredits); }

void Credits::EndCredits() {
  // Without a controller the page is still hidden.
  if (NavigationController::instance) NavigationController::instance->SelectMenuIndex(MenuIndexes::kSettings);
  gameObject()->SetActive(false);
}

void AgeRestrictedButton::Describe(engine::TypeBuilder<AgeRestrictedButton>& t) {
  t.Field("ageGate", &AgeRestrictedButton::ageGate);
}
