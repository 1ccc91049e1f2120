/*
 * Runs the card table as a set of timers and flags that Update steps through each frame: the first
 * input deals the deck, taps turn up to two cards, and Resolve settles the turn after a pause. A
 * shake or the Q key opens a peek, which turns up to three cards for a while and blocks taps
 * through random_flipped. Turns and peeks share the one countdown timeLeft, so the code keeps them
 * from overlapping. The turning itself happens in coroutines that run on beside Update, and these
 * also switch the remote's access to a card off and on.
 */
#include "game/minigames/CardMatchingController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/menus/NavigationController.h"
#include "game/menus/NavigationNode.h"

ENGINE_DEFINE_TYPE(CardMatchingController, "CardMatchingController", engine::Behaviour)

namespace {

// A card is face down at yaw 0 and face up at yaw 180.
const engine::Quaternion kFaceDown = engine::EulerToQuaternion(engine::Vector3(0.0f, 0.0f, 0.0f));
const engine::Quaternion kFaceUp = engine::EulerToQuaternion(engine::Vector3(0.0f, 180.0f, 0.0f));

void Hide(engine::GameObject* aObject) {
  if (aObject != nullptr) aObject->SetActive(false);
}

// The remote can no longer choose a card that is face up.
void SetSlotNodeActive(const engine::Ref<engine::GameObject>& aCard, bool aActive) {
  // The navigation node sits on the card's parent, not on the card. A missing card, parent or node
  // makes this a no-op.
  engine::Transform* slot = aCard ? aCard->transform()->parent() : nullptr;
  NavigationNode* node = slot != nullptr ? slot->gameObject()->GetComponent<NavigationNode>() : nullptr;
  if (node != nullptr) node->isNodeActive = aActive;
}

// The blend of two rotations at aT in [0, 1], normalised.
engine::Quaternion Blend(const engine::Quaternion& aFrom, const engine::Quaternion& aTo, float aT) {
  const float t = std::clamp(aT, 0.0f, 1.0f);
  engine::Quaternion to = aTo;
  // A quaternion and its negative stand for the same rotation; flipping the sign makes the blend
  // take the shorter way round.
  if (glm::dot(aFrom, to) < 0.0f) to = -to;
  // Normalising a straight blend keeps it a valid rotation, but the turn is not quite even in
  // speed. Between yaw 0 and 180, t = 0.5 gives yaw 90, while t = 0.25 gives about 37 and not 45.
  return glm::normalize(aFrom * (1.0f - t) + to * t);
}

}  // namespace

void CardMatchingController::Describe(engine::TypeBuilder<CardMatchingController>& t) {
  t.Field("starting", &CardMatchingController::starting);
  t.Field("hasStarted", &CardMatchingController::hasStarted);
  t.Field("timeTillStart", &CardMatchingController::timeTillStart);
  t.Field("numberOfCardsFlipped", &CardMatchingController::numberOfCardsFlipped);
  t.Field("timeLeft", &CardMatchingController::timeLeft);
  t.Field("win", &CardMatchingController::win);
  t.Field("FirstCard", &CardMatchingController::FirstCard);
  t.Field("SecondCard", &CardMatchingController::SecondCard);
  t.Field("cardContainers", &CardMatchingController::cardContainers);
  t.Field("cardData", &CardMatchingController::cardData);
  t.Field("random_1", &CardMatchingController::random_1);
  t.Field("random_2", &CardMatchingController::random_2);
  t.Field("random_3", &CardMatchingController::random_3);
  t.Field("random_flipped", &CardMatchingController::random_flipped);
  t.Field("avrgTime", &CardMatchingController::avrgTime);
  t.Field("peakLevel", &CardMatchingController::peakLevel);
  t.Field("endCountTime", &CardMatchingController::endCountTime);
  t.Field("win_counter", &CardMatchingController::win_counter);
  t.Field("secondsTillVoCall", &CardMatchingController::secondsTillVoCall);
  t.Field("sideController", &CardMatchingController::sideController);
  t.Field("aSource", &CardMatchingController::aSource);
  t.Field("flipSFX", &CardMatchingController::flipSFX);
  t.Field("backSFX", &CardMatchingController::backSFX);
  t.Field("poofSFX", &CardMatchingController::poofSFX);
  t.Field("currentCallTime", &CardMatchingController::currentCallTime);
  t.Field("avrgAcc", &CardMatchingController::avrgAcc);
  t.Field("countPos", &CardMatchingController::countPos);
  t.Field("countNeg", &CardMatchingController::countNeg);
  t.Field("lastPeak", &CardMatchingController::lastPeak);
  t.Field("firstPeak", &CardMatchingController::firstPeak);
  t.Field("counting", &CardMatchingController::counting);
  t.Field("timer", &CardMatchingController::timer);
  t.Field("WINNING", &CardMatchingController::WINNING);
  t.Field("ending", &CardMatchingController::ending);
  t.Field("q", &CardMatchingController::q);
  t.Field("start_countdown", &CardMatchingController::start_countdown);
  t.Field("Poof1", &CardMatchingController::Poof1);
  t.Field("Poof2", &CardMatchingController::Poof2);
  t.Field("Win_Poof", &CardMatchingController::Win_Poof);
  t.Field("poof_countdown", &CardMatchingController::poof_countdown);
  t.Field("poof", &CardMatchingController::poof);
}

void CardMatchingController::Awake() {
  // The objects are looked up by name before they are hidden, because Find does not return
  // inactive ones. For the win animation just the children are hidden, so Resolve can show them
  // again through the parent.
  WINNING = engine::GameObject::Find("YouWin_Animation");
  if (WINNING) {
    for (engine::Transform* child : WINNING->transform()->children()) child->gameObject()->SetActive(false);
  }
  Poof1 = engine::GameObject::Find("Poof1");
  Poof2 = engine::GameObject::Find("Poof2");
  Win_Poof = engine::GameObject::Find("Poof_Full");
  Hide(Poof1.Get());
  Hide(Poof2.Get());
  Hide(Win_Poof.Get());
  FirstCard = engine::GameObject::FindWithTag("Placeholder_Card");
  SecondCard = FirstCard;
}

CardValue CardMatchingController::ValueOf(const engine::GameObject* aCard) {
  const CardScript* card = aCard != nullptr ? aCard->GetComponent<CardScript>() : nullptr;
  // Anything that is not a card matches nothing.
  return card != nullptr ? card->cardData.cardValue : static_cast<CardValue>(-1);
}

void CardMatchingController::PlayOnce(const std::shared_ptr<engine::AudioClip>& aClip) const {
  if (aSource && aClip) aSource->PlayOneShot(aClip);
}

void CardMatchingController::Shuffler() {
  engine::Log::Info("Shuffle");
  std::vector<CardScript*> cards;
  for (const engine::Ref<engine::GameObject>& container : cardContainers) {
    if (!container) continue;
    if (auto* card = container->GetComponent<CardScript>()) cards.push_back(card);
  }
  engine::Log::Info(std::to_string(cards.size()));
  // Dealing takes cards out of this copy, so the deck set up in cardData stays complete.
  std::vector<CardData> deck = cardData;
  engine::Log::Info(std::to_string(deck.size()));
  if (deck.size() < cards.size()) {
    // Dealing stops when the deck runs out; the cards left keep what the scene gave them.
    engine::Log::Warning("The deck holds " + std::to_string(deck.size()) + " cards for " +
                         std::to_string(cards.size()) + " places on the table");
  }
  for (CardScript* card : cards) {
    if (deck.empty()) break;
    // The upper bound is left out of the draw, so a deck of three gives index 0, 1 or 2.
    const int drawn = engine::Random::Range(0, static_cast<int>(deck.size()));
    CardData dealt;
    // Just the front and the value are taken over; anything else in CardData keeps its default.
    dealt.cardFront = deck[static_cast<size_t>(drawn)].cardFront;
    dealt.cardValue = deck[static_cast<size_t>(drawn)].cardValue;
    card->cardData = dealt;
    card->ApplySprite();
    // Removing the drawn entry means it is dealt at most once. A value that should form a pair
    // must therefore be in the deck twice.
    deck.erase(deck.begin() + drawn);
  }
}

bool CardMatchingController::ShakeDetector() {
  const engine::Vector3 acceleration = engine::Input::acceleration();
  // The average follows the reading by this share per frame, clamped so that a long frame cannot
  // overshoot. With avrgTime at 0.5 and a frame of 0.1 s, k is 0.05 and the average moves 5
  // percent of the way.
  const float k = std::clamp(avrgTime * engine::Time::deltaTime(), 0.0f, 1.0f);
  avrgAcc = avrgAcc + (acceleration - avrgAcc) * k;
  const float d = acceleration.y - avrgAcc.y;
  // The reading is sorted into 1, -1 or 0 by how far its y lies above or below the average. A
  // deviation exactly at peakLevel still counts as 0.
  const int peak = d > peakLevel ? 1 : (d < -peakLevel ? -1 : 0);
  // An unchanged class returns here, so a peak held over several frames is counted once and the
  // code below sees changes alone.
  if (peak == lastPeak) return false;
  lastPeak = peak;
  if (peak != 0) {
    timer = 0.0f;
    if (peak == 1) {
      ++countPos;
    } else {
      ++countNeg;
    }
    // The first peak of a run sets counting, which is what Update looks at to start a peek; the
    // return value is not used there.
    if (!counting) {
      counting = true;
      firstPeak = peak;
    }
    return false;
  }
  if (counting) {
    timer += engine::Time::deltaTime();
    if (timer > endCountTime) {
      counting = false;
      countPos = 0;
      countNeg = 0;
      return true;
    }
  }
  return false;
}

void CardMatchingController::RandomVoCall() {
  // Stays silent until the start timer in Update has set hasStarted.
  if (hasStarted && sideController) sideController->Trigger(voSideString);
}

engine::GameObject* CardMatchingController::CardUnderTap(bool aFromRemote) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  // The remote aims at the card in the navigation's current slot.
  NavigationController* navigation = NavigationController::instance.Get();
  NavigationNode* node = aFromRemote && navigation != nullptr ? navigation->CurrentNode() : nullptr;
  if (node != nullptr) {
    // The card's own position replaces the pointer's, so the same overlap test serves both inputs.
    // If the current node holds no card, the pointer position is used after all.
    if (auto* card = node->gameObject()->GetComponentInChildren<CardScript>()) world = card->transform()->position();
  }
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(engine::Vector2(world.x, world.y));
  return hit != nullptr ? hit->gameObject() : nullptr;
}

void CardMatchingController::TapCard(bool aFromRemote) {
  engine::Log::Info("step B");
  engine::GameObject* hit = CardUnderTap(aFromRemote);
  if (hit == nullptr) return;
  // The count goes up after a hit is confirmed, so a tap on empty table costs nothing.
  ++numberOfCardsFlipped;
  StartCoroutine(RotateCardsFront(engine::Ref<engine::GameObject>(hit)));
  if (numberOfCardsFlipped == 1) {
    FirstCard = hit;
    // Finding this card on the first tap is enough to win: Update lets Resolve run for a win
    // without waiting for a second card.
    if (ValueOf(hit) == CardValue::zorbit) win = true;
  } else if (numberOfCardsFlipped == 2) {
    // Tapping A, A, B counts 1, then 2 put back to 1, then 2 with B as SecondCard. Without this
    // test a card would be matched with itself.
    if (hit != FirstCard.Get()) {
      SecondCard = hit;
      if (ValueOf(hit) == CardValue::zorbit) win = true;
    } else {
      // The same card tapped again turns once more but is not the turn's second card.
      numberOfCardsFlipped = 1;
    }
  }
  engine::Log::Info(std::to_string(numberOfCardsFlipped));
}

void CardMatchingController::Resolve() {
  // The win is checked before the pair, so a turn holding the winning card does not also compare
  // values. win_counter goes to 1 below, which keeps the win from being played a second time.
  if (win && win_counter <= 0) {
    engine::Destroy(engine::GameObject::FindWithTag("cardholder"));
    engine::Log::Info("YOU WIN !!!");
    poof = true;
    if (Win_Poof) Win_Poof->SetActive(true);
    PlayOnce(poofSFX);
    ++win_counter;
    if (WINNING) {
      for (engine::Transform* child : WINNING->transform()->children()) child->gameObject()->SetActive(true);
    }
    if (ending) ending->SetTrigger("play");
  } else if (FirstCard && SecondCard && ValueOf(FirstCard.Get()) == ValueOf(SecondCard.Get())) {
    if (Poof1) {
      // Each puff is moved to its card before it is shown, and before the card is destroyed
      // further down, since the position is read from the card.
      Poof1->transform()->SetPosition(FirstCard->transform()->position());
      Poof1->SetActive(true);
    }
    if (Poof2) {
      Poof2->transform()->SetPosition(SecondCard->transform()->position());
      Poof2->SetActive(true);
    }
    poof = true;
    PlayOnce(poofSFX);
    for (engine::GameObject* card : {FirstCard.Get(), SecondCard.Get()}) {
      engine::Transform* slot = card->transform()->parent();
      // The slot goes together with its card, and with it the navigation node the remote would
      // otherwise still find. A card without a parent is destroyed alone.
      engine::Destroy(slot != nullptr ? slot->gameObject() : card);
    }
  } else {
    StartCoroutine(RotateCardsBack(FirstCard));
    StartCoroutine(RotateCardsBack(SecondCard));
  }
  // A count of 0 lets TapCard accept cards again, and timeLeft is refilled for whichever comes
  // next, a turn or a peek.
  numberOfCardsFlipped = 0;
  timeLeft = 2.0f;
}

void CardMatchingController::StartPeek() {
  std::vector<engine::GameObject*> onTable;
  for (const engine::Ref<engine::GameObject>& card : cardContainers) {
    // Cards already matched away leave empty or destroyed references in cardContainers, so the
    // table is gathered afresh for each peek.
    if (card && !card->IsDestroyed()) onTable.push_back(card.Get());
  }
  // With fewer than three cards left the peek shows those there are.
  std::vector<engine::GameObject*> chosen;
  // A card drawn twice is dropped and drawn again until there are enough different ones: three
  // from a table of eight, both from a table of two. The loop ends because onTable holds that many
  // distinct cards, so cardContainers must not list a card twice.
  while (chosen.size() < std::min<size_t>(3, onTable.size())) {
    engine::GameObject* draw = onTable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(onTable.size())))];
    if (std::find(chosen.begin(), chosen.end(), draw) == chosen.end()) chosen.push_back(draw);
  }
  if (chosen.empty()) return;
  random_1 = chosen[0];
  // Unused places are cleared so that EndPeek does not turn a card left over from an earlier peek.
  random_2 = chosen.size() > 1 ? chosen[1] : nullptr;
  random_3 = chosen.size() > 2 ? chosen[2] : nullptr;
  for (engine::GameObject* card : chosen) StartCoroutine(RotateCardsFront(engine::Ref<engine::GameObject>(card)));
  // While this is set, Update takes no taps and starts no further peek. timeLeft is not set here;
  // the peek lasts for whatever the countdown still holds.
  random_flipped = true;
}

void CardMatchingController::EndPeek() {
  for (const engine::Ref<engine::GameObject>& card : {random_1, random_2, random_3}) {
    // A reference that has turned empty in the meantime is skipped.
    if (card) StartCoroutine(RotateCardsBack(card));
  }
  random_flipped = false;
  timeLeft = 2.0f;
}

void CardMatchingController::Update() {
  const float dt = engine::Time::deltaTime();
  const bool press = engine::Input::GetMouseButtonDown(0);
  const bool select = engine::Input::GetKeyDown(engine::KeyCode::JoystickButton14);
  const bool qKey = engine::Input::GetKeyDown(engine::KeyCode::Q);

  // hasStarted is set in the one frame where the timer crosses zero; after that the outer test
  // fails and the timer rests.
  if (starting && timeTillStart > 0.0f) {
    timeTillStart -= dt;
    if (timeTillStart <= 0.0f) hasStarted = true;
  }
  engine::Log::Info("step A");
  start_countdown -= dt;

  // Since q goes up with the shuffle and is not lowered here, the deck is dealt once. This comes
  // before the tap below, so the press that triggers the deal already turns a dealt card.
  if ((press || qKey || select || counting) && start_countdown <= 0.0f && q <= 0) {
    ++q;
    Shuffler();
  }

  // The limit of one card already up stops a third card from being turned while a pair waits for
  // Resolve.
  if ((press || select) && numberOfCardsFlipped <= 1 && !random_flipped && start_countdown <= 0.0f) {
    // If a pointer press and the remote's select fall in the same frame, the pointer decides the
    // card.
    TapCard(select && !press);
  }

  engine::Log::Info("step E");
  // The pause gives the player time to see the cards: a turn takes about one second, and Resolve
  // refills timeLeft with two. The frame of the second tap already counts, so frames of 0.5 s take
  // a full 2.0 to 1.5 at once and to 0 three frames later.
  if (numberOfCardsFlipped > 1 || (win && win_counter <= 0)) {
    timeLeft -= dt;
    if (timeLeft <= 0.0f) Resolve();
  }

  // The countdown moves only while poof is set, so the puffs are hidden when it runs out and it
  // then rests at 0.5 for the next match. Win_Poof is not hidden here.
  if (poof && poof_countdown > 0.0f) poof_countdown -= dt;
  if (poof_countdown <= 0.0f) {
    Hide(Poof1.Get());
    Hide(Poof2.Get());
    poof_countdown = 0.5f;
    poof = false;
  }

  // The desk's Q stands for a shake.
  bool peekRuns = true;
  if (qKey && !random_flipped) {
    // A refused Q also clears peekRuns; otherwise the key press would take time from the countdown
    // of a turn in progress.
    if (numberOfCardsFlipped > 0 || start_countdown > 0.0f || win) {
      peekRuns = false;
    } else {
      StartPeek();
    }
  }
  // A peek opened just above already uses up this frame's time; later frames come here through
  // random_flipped without the key.
  if (peekRuns && (qKey || random_flipped)) {
    timeLeft -= dt;
    if (timeLeft <= 0.0f && random_flipped) EndPeek();
  }

  // A shake peeks at its first peak; one that comes while a card is up waits until the turn is over.
  if (!random_flipped) (void)ShakeDetector();
  // counting stays set while one of these conditions fails, which is how a shake is held back
  // until the turn ends. Clearing it before the peek makes one shake open one peek.
  if (counting && !random_flipped && numberOfCardsFlipped <= 0 && start_countdown <= 0.0f && !win) {
    counting = false;
    StartPeek();
  }

  if (!win) {
    currentCallTime += dt;
    if (currentCallTime >= secondsTillVoCall) {
      // The interval starts over even when RandomVoCall stays silent, so a hint does not burst out
      // the moment hasStarted is set.
      currentCallTime = 0.0f;
      RandomVoCall();
    }
  }
}

engine::Routine CardMatchingController::RotateCardsFront(engine::Ref<engine::GameObject> aCard) {
  // The node is switched off before the first step, so the remote loses the card as soon as it
  // begins to turn.
  SetSlotNodeActive(aCard, false);
  float t = 0.0f;
  PlayOnce(flipSFX);
  // The reference is tested every frame because the card may be destroyed during its turn. t
  // counts seconds: frames of 0.3 s draw 0, 0.3, 0.6 and 0.9, then 1.2 leaves the loop, which is
  // why the final rotation is set separately.
  while (t <= 1.0f && aCard) {
    aCard->transform()->SetRotation(Blend(kFaceDown, kFaceUp, t));
    t += engine::Time::deltaTime();
    co_await engine::WaitForNextFrame();
  }
  // The last step may fall a frame short of the end: the card lies flat when the turn is over.
  if (aCard) aCard->transform()->SetRotation(kFaceUp);
}

engine::Routine CardMatchingController::RotateCardsBack(engine::Ref<engine::GameObject> aCard) {
  // The remote gets the card back when the return turn begins, not when it ends. This undoes
  // RotateCardsFront for turns and peeks alike.
  SetSlotNodeActive(aCard, true);
  float t = 0.0f;
  PlayOnce(backSFX);
  while (t <= 1.0f && aCard) {
    aCard->transform()->SetRotation(Blend(kFaceUp, kFaceDown, t));
    t += engine::Time::deltaTime();
    co_await engine::WaitForNextFrame();
  }
  // The last step may fall a frame short of the end: the card lies flat when the turn is over.
  if (aCard) aCard->transform()->SetRotation(kFaceDown);
}
