/*
 * Leads the player from the practice pair to Zorbit's card and on to the real table by showing and
 * hiding named scene objects. CardMatchIntro::Update watches for a practice card to disappear,
 * which happens when CardMatchingController destroys a matched pair. zorbit_tutorial::Update then
 * runs a timer started by a press, and its end swaps the tutorial for the table and tells the
 * controller to start. skip_intro swaps the same two objects without involving the controller.
 */
#include "game/minigames/CardMatchIntro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/menus/NavigationController.h"
#include "game/minigames/SceneLookup.h"

ENGINE_DEFINE_TYPE(CardMatchIntro, "CardMatchIntro", engine::Behaviour)
ENGINE_DEFINE_TYPE(zorbit_tutorial, "zorbit_tutorial", engine::Behaviour)
ENGINE_DEFINE_TYPE(skip_intro, "skip_intro", engine::Behaviour)

namespace {

void SetShown(const engine::Ref<engine::GameObject>& aObject, bool aShown) {
  if (aObject) aObject->SetActive(aShown);
}

// Gives a tutorial card the value that only matches the other tutorial cards.
void MakeTutorialCard(engine::GameObject* aCard) {
  if (aCard == nullptr) return;
  if (auto* card = aCard->GetComponent<CardScript>()) {
    // A fresh CardData replaces the old one whole, so the cardFront from the scene goes back to
    // its default. ApplySprite is not called, so this step does not redraw the card.
    CardData data;
    data.cardValue = CardValue::tutorial;
    card->cardData = data;
  }
}

void TakeByName(engine::Ref<engine::GameObject>& aField, const char* aName) {
  // A reference set in the scene wins. The search includes inactive objects, which
  // GameObject::Find would miss.
  if (!aField) aField = FindIncludingInactive(aName);
}

}  // namespace

void CardMatchIntro::Describe(engine::TypeBuilder<CardMatchIntro>& t) {
  t.Field("game", &CardMatchIntro::game);
  t.Field("zorbit_card", &CardMatchIntro::zorbit_card);
  t.Field("match_2", &CardMatchIntro::match_2);
  t.Field("catchzorbit", &CardMatchIntro::catchzorbit);
  t.Field("card98", &CardMatchIntro::card98);
  t.Field("card99", &CardMatchIntro::card99);
  t.Field("Poof1", &CardMatchIntro::Poof1);
  t.Field("Poof2", &CardMatchIntro::Poof2);
  t.Field("active", &CardMatchIntro::active);
}

void CardMatchIntro::Start() {
  game = engine::GameObject::Find("cardholder");
  zorbit_card = engine::GameObject::Find("zorbit_tutorial");
  MakeTutorialCard(zorbit_card.Get());
  match_2 = engine::GameObject::Find("match cards");
  catchzorbit = engine::GameObject::Find("catch zorbit");
  card98 = engine::GameObject::Find("Card98");
  card99 = engine::GameObject::Find("Card99");
  MakeTutorialCard(card98.Get());
  MakeTutorialCard(card99.Get());
  // Hiding waits until these objects have been looked up, since Find does not see inactive ones;
  // Update later shows the second stage through the stored references.
  SetShown(game, false);
  SetShown(zorbit_card, false);
  SetShown(catchzorbit, false);
  Poof1 = engine::GameObject::Find("Poof1");
  Poof2 = engine::GameObject::Find("Poof2");
}

void CardMatchIntro::Update() {
  // Found again each frame: the puffs can be found only while they show.
  Poof1 = engine::GameObject::Find("Poof1");
  Poof2 = engine::GameObject::Find("Poof2");
  // The reference turns empty once the practice pair is destroyed, and active lets the switch
  // happen a single time. If Start found no Card98, the test passes in the first Update and the
  // second stage opens at once.
  if (!card98 && active) {
    SetShown(match_2, false);
    SetShown(zorbit_card, true);
    SetShown(catchzorbit, true);
    if (NavigationController* navigation = NavigationController::instance.Get()) navigation->SelectMenuIndex(1);
    active = false;
  }
  // The tutorial's smoke goes up in the middle of the screen.
  if (Poof1 && Poof2) {
    // This replaces the positions at the matched cards that CardMatchingController::Resolve gave
    // the puffs.
    Poof1->transform()->SetPosition(engine::Vector3(0.0f));
    Poof2->transform()->SetPosition(engine::Vector3(0.0f));
  }
}

void zorbit_tutorial::Describe(engine::TypeBuilder<zorbit_tutorial>& t) {
  t.Field("controller", &zorbit_tutorial::controller);
  t.Field("game", &zorbit_tutorial::game);
  t.Field("tutorial", &zorbit_tutorial::tutorial);
  t.Field("introVO", &zorbit_tutorial::introVO);
  t.Field("timer", &zorbit_tutorial::timer);
  t.Field("clicked", &zorbit_tutorial::clicked);
}

void zorbit_tutorial::Start() {
  TakeByName(game, "cardholder");
  TakeByName(tutorial, "Intro");
}

void zorbit_tutorial::Update() {
  const float dt = engine::Time::deltaTime();
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14)) {
    clicked = true;
    // A further press neither restarts nor shortens the wait, as both branches take off one
    // frame's time. With frames of 0.5 s the press leaves 1.5, and the third frame after it
    // reaches 0 and goes on to the handover.
    timer -= dt;
  } else if (clicked) {
    timer -= dt;
  }
  if (timer > 0.0f) return;
  // Forget the tap on the tutorial card.
  if (controller) controller->SetNumberOfCardsFlipped(0);
  if (NavigationController* navigation = NavigationController::instance.Get()) navigation->SelectMenuIndex(2);
  SetShown(tutorial, false);
  SetShown(game, true);
  SetShown(introVO, true);
  if (controller) controller->SetStarting(true);
}

void skip_intro::Describe(engine::TypeBuilder<skip_intro>& t) {
  t.Field("game", &skip_intro::game);
  t.Field("tutorial", &skip_intro::tutorial);
}

void skip_intro::Start() {
  TakeByName(game, "cardholder");
  TakeByName(tutorial, "Intro");
}

void skip_intro::OnMouseDown() {
  SetShown(tutorial, false);
  SetShown(game, true);
}
