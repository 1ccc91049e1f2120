// The card game's timings on a table of nine cards (four pairs and Zorbit's card) built in code, played frame by
// frame at 1/60 s with scripted presses, the Q key and device shakes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/CardMatchingController.h"
#include "game/minigames/MiniGameTypes.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Table {
  engine::Runtime runtime;
  engine::InputSystem* input = nullptr;
  CardMatchingController* game = nullptr;
  std::vector<engine::Ref<engine::GameObject>> cards;
  engine::GameObject* poof1 = nullptr;

  Table() {
    Tarnwick::StoryTime::RegisterMiniGameTypes();
    engine::Random::InitState(11);
    input = &engine::InstallInput(runtime, {});
    engine::InstallPhysics2D(runtime);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->AddComponent<engine::Camera>();
    engine::GameObject::Create("Placeholder")->tag = "Placeholder_Card";
    engine::GameObject* win = engine::GameObject::Create("YouWin_Animation");
    engine::GameObject::Create("Banner", win);
    poof1 = engine::GameObject::Create("Poof1");
    engine::GameObject::Create("Poof2");
    engine::GameObject::Create("Poof_Full");
    engine::GameObject* holder = engine::GameObject::Create("cardholder");
    holder->tag = "cardholder";

    engine::GameObject* controller = engine::GameObject::Create("Game");
    controller->SetActive(false);
    game = controller->AddComponent<CardMatchingController>();
    const std::vector<CardValue> deck{CardValue::match1, CardValue::match1, CardValue::match2, CardValue::match2,
                                      CardValue::match3, CardValue::match3, CardValue::match4, CardValue::match4,
                                      CardValue::zorbit};
    for (size_t i = 0; i < deck.size(); ++i) {
      engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i), holder);
      slot->transform()->SetPosition(engine::Vector3(-3.0f + 3.0f * float(i % 3), 3.0f - 3.0f * float(i / 3), 0.0f));
      engine::GameObject* card = engine::GameObject::Create("Card" + std::to_string(i), slot);
      card->AddComponent<engine::BoxCollider2D>()->size = engine::Vector2(2.0f, 2.0f);
      card->AddComponent<CardScript>();
      engine::GameObject::Create("Front", card)->AddComponent<engine::SpriteRenderer>();
      cards.emplace_back(card);
      game->cardContainers.emplace_back(card);
      CardData entry;
      entry.cardValue = deck[i];
      game->cardData.push_back(entry);
    }
    controller->SetActive(true);
  }

  static engine::Vector2 Pixels(engine::Vector3 aWorld) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(aWorld);
    return engine::Vector2(screen.x, screen.y);
  }
  // The aIndex-th card dealt aValue, counting those matched away too; null once it is gone.
  engine::GameObject* CardOf(CardValue aValue, int aIndex = 0) const {
    for (size_t i = 0; i < cards.size(); ++i) {
      if (dealt[i] == aValue && aIndex-- == 0) return cards[i].Get();
    }
    return nullptr;
  }
  // Notes what each card was dealt (called after every frame until the first card goes).
  void NoteDeal() {
    dealt.clear();
    for (const engine::Ref<engine::GameObject>& card : cards) {
      dealt.push_back(card ? card->GetComponent<CardScript>()->cardData.cardValue : CardValue::tutorial);
    }
  }
  int CardsLeft() const {
    int left = 0;
    for (const engine::Ref<engine::GameObject>& card : cards) left += card ? 1 : 0;
    return left;
  }
  std::vector<CardValue> dealt;
  void PressAt(engine::Vector3 aWorld) {
    input->device().MouseMove(Pixels(aWorld));
    input->device().MouseButton(0, true);
    pressed = true;
  }
  // Lets go of a press made this frame.
  void Release() {
    if (pressed) input->device().MouseButton(0, false);
    pressed = false;
  }
  bool pressed = false;
  float Yaw(engine::GameObject* aCard) const { return aCard->transform()->eulerAngles().y; }
};

// One scripted action in a frame (1-based; the presses are released in the frame after).
struct Action {
  int frame;
  std::function<void(Table&)> act;
};
// A check after a frame.
struct Check {
  int frame;
  std::string what;
  std::function<bool(Table&)> holds;
};
struct Scenario {
  const char* name;
  std::vector<Action> actions;
  std::vector<Check> checks;
};

// A press on the empty middle of the table deals the deck without turning a card, so the cards' values are known
// before the first card is pressed.
Action Deal(int aFrame) {
  return {aFrame, [](Table& t) { t.PressAt(engine::Vector3(-1.5f, -1.5f, 0.0f)); }};
}
Action Press(int aFrame, CardValue aValue, int aIndex) {
  return {aFrame, [aValue, aIndex](Table& t) { t.PressAt(t.CardOf(aValue, aIndex)->transform()->position()); }};
}
Action Key(int aFrame, engine::KeyCode aKey) {
  return {aFrame, [aKey](Table& t) { t.input->device().Key(aKey, true); }};
}
// Shakes the device up and down every 6 frames over [aFrom, aTo).
std::vector<Action> Shaking(int aFrom, int aTo) {
  std::vector<Action> steps;
  for (int frame = aFrom; frame < aTo; frame += 6) {
    const float y = ((frame - aFrom) / 6) % 2 == 0 ? 1.2f : -1.2f;
    steps.push_back({frame, [y](Table& t) { t.input->device().SetAcceleration(engine::Vector3(0.0f, y, -1.0f)); }});
  }
  steps.push_back({aTo, [](Table& t) { t.input->device().SetAcceleration(engine::Vector3(0.0f, 0.0f, -1.0f)); }});
  return steps;
}
std::vector<Action> Join(std::vector<Action> aFirst, const std::vector<Action>& aSecond) {
  aFirst.insert(aFirst.end(), aSecond.begin(), aSecond.end());
  return aFirst;
}

bool Up(Table& t, CardValue aValue, int aIndex) { return t.Yaw(t.CardOf(aValue, aIndex)) > 170.0f; }
bool Down(Table& t, CardValue aValue, int aIndex) { return t.Yaw(t.CardOf(aValue, aIndex)) < 1.0f; }

class CardTimings : public ::testing::TestWithParam<Scenario> {};

TEST_P(CardTimings, FollowTheRules) {
  const Scenario& scenario = GetParam();
  engine::LogCapture log;
  Table t;
  int last = 0;
  for (const Check& check : scenario.checks) last = std::max(last, check.frame);
  for (int frame = 1; frame <= last; ++frame) {
    for (const Action& action : scenario.actions) {
      if (action.frame == frame) action.act(t);
    }
    t.runtime.Step(kDt);
    if (t.CardsLeft() == 9) t.NoteDeal();
    t.Release();
    if (engine::Input::GetKey(engine::KeyCode::Q)) t.input->device().Key(engine::KeyCode::Q, false);
    for (const Check& check : scenario.checks) {
      if (check.frame != frame) continue;
      EXPECT_TRUE(check.holds(t)) << scenario.name << ", frame " << frame << ": " << check.what;
    }
  }
}

const CardValue m1 = CardValue::match1;
const CardValue m2 = CardValue::match2;

INSTANTIATE_TEST_SUITE_P(
    Cards, CardTimings,
    ::testing::Values(
        // 1.25 s of taps count for nothing, also for dealing: a press in frame 74 (1.23 s) is ignored, one in
        // frame 77 deals.
        Scenario{"StartDelay",
                 {Deal(74), Deal(77)},
                 {{74, "not dealt", [](Table& t) { return t.game->q == 0; }},
                  {77, "dealt", [](Table& t) { return t.game->q == 1; }}}},
        // A pair resolves two seconds after its second card: the slots go and the smoke shows for a second; the
        // next pair's smoke shows for half a second.
        Scenario{"PairsAndSmoke",
                 {Deal(80), Press(90, m1, 0), Press(100, m1, 1), Press(400, m2, 0), Press(410, m2, 1)},
                 {{100, "two up", [](Table& t) { return t.game->numberOfCardsFlipped == 2; }},
                  {218, "not yet resolved", [](Table& t) { return t.CardsLeft() == 9 && !t.poof1->activeSelf(); }},
                  {221, "smoke", [](Table& t) { return t.poof1->activeSelf() && t.game->numberOfCardsFlipped == 0; }},
                  {221, "the pair's slots are gone", [](Table& t) { return t.CardsLeft() == 7 && !t.CardOf(m1, 0); }},
                  {277, "smoke still", [](Table& t) { return t.poof1->activeSelf(); }},
                  {282, "smoke gone after a second", [](Table& t) { return !t.poof1->activeSelf(); }},
                  {531, "second smoke", [](Table& t) { return t.poof1->activeSelf(); }},
                  {557, "still", [](Table& t) { return t.poof1->activeSelf(); }},
                  {562, "gone after half a second", [](Table& t) { return !t.poof1->activeSelf(); }}}},
        // Two different cards turn back two seconds after the second; a third press meanwhile turns nothing.
        Scenario{"MismatchAndAThirdPress",
                 {Deal(80), Press(90, m1, 0), Press(100, m2, 0), Press(110, m2, 1)},
                 {{170, "both up", [](Table& t) { return Up(t, m1, 0) && Up(t, m2, 0); }},
                  {170, "the third stays down", [](Table& t) { return Down(t, m2, 1); }},
                  {218, "still up", [](Table& t) { return Up(t, m1, 0) && t.game->numberOfCardsFlipped == 2; }},
                  {221, "turning back", [](Table& t) { return t.game->numberOfCardsFlipped == 0; }},
                  {285, "down again", [](Table& t) { return Down(t, m1, 0) && Down(t, m2, 0); }}}},
        // Zorbit's card as the first of a turn wins two seconds later, with no second card.
        Scenario{"ZorbitWins",
                 {Deal(80), Press(90, CardValue::zorbit, 0)},
                 {{208, "not yet", [](Table& t) { return t.game->win && t.game->win_counter == 0; }},
                  {211, "won", [](Table& t) { return t.game->win_counter == 1; }},
                  {212, "table gone", [](Table&) { return engine::GameObject::Find("cardholder") == nullptr; }},
                  {212, "win shown", [](Table&) { return engine::GameObject::Find("YouWin_Animation/Banner") != nullptr; }}}},
        // Q with no card up peeks at three cards for two seconds; presses meanwhile are ignored.
        Scenario{"PeekByQ",
                 {Deal(80), Key(90, engine::KeyCode::Q), Press(100, m1, 0)},
                 {{90, "peeking", [](Table& t) { return t.game->random_flipped && t.game->random_3; }},
                  {100, "press ignored", [](Table& t) { return t.game->numberOfCardsFlipped == 0; }},
                  {207, "still peeking", [](Table& t) { return t.game->random_flipped; }},
                  {211, "peek over", [](Table& t) { return !t.game->random_flipped; }}}},
        // Q with a card up does nothing.
        Scenario{"NoPeekByQWithACardUp",
                 {Deal(80), Press(90, m1, 0), Key(100, engine::KeyCode::Q)},
                 {{101, "no peek", [](Table& t) { return !t.game->random_flipped; }}}},
        // A shake with one card up waits for the turn to end; a shake with none peeks at its first peak.
        Scenario{"ShakePendingUntilTheTurnEnds",
                 Join({Deal(80), Press(90, m1, 0), Press(140, m2, 0)}, Shaking(100, 280)),
                 {{130, "no peek with a card up", [](Table& t) { return !t.game->random_flipped && t.game->counting; }},
                  {257, "still no peek", [](Table& t) { return !t.game->random_flipped; }},
                  {262, "peek once the turn is over", [](Table& t) { return t.game->random_flipped; }}}},
        Scenario{"ShakePeeksAtOnce",
                 Join({Deal(80)}, Shaking(100, 106)),
                 {{99, "none yet", [](Table& t) { return !t.game->random_flipped; }},
                  {100, "peek", [](Table& t) { return t.game->random_flipped; }}}}),
    [](const ::testing::TestParamInfo<Scenario>& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
