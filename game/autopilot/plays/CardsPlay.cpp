// The memory cards: the child turns two cards a turn and remembers every face it has seen. With a card up it
// turns the match it remembers, else one it has not seen yet; with none up it turns one of a pair it knows (or
// Zorbit's card once seen, which wins), else a card it has not seen. It waits while a card turns, while two are
// up and while the game peeks; the practice cards and Zorbit's tutorial card before the table are played the same
// way.

#include <algorithm>
#include <map>

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/minigames/CardMatchingController.h"
#include "game/minigames/CardScript.h"

namespace autopilot {

namespace {

constexpr double kLookSeconds = 1.5;  // before the first card, and the game ignores taps in its first 1.25 s
constexpr double kTurnSeconds = 0.4;  // between two cards of a turn

enum class Face { Down, Turning, Up };

// Which way the card lies: its front child faces the camera once the card has turned half way round.
Face FaceOf(const engine::GameObject& aCard) {
  const float facing = (aCard.transform()->rotation() * engine::Vector3(0.0f, 0.0f, 1.0f)).z;
  if (facing > 0.999f) return Face::Down;
  if (facing < -0.999f) return Face::Up;
  return Face::Turning;
}

const char* ValueName(CardValue aValue) {
  static const char* const kNames[] = {"match1", "match2", "match3",  "match4",  "match5", "match6",  "match7",
                                       "match8", "match9", "match10", "match11", "Zorbit", "tutorial"};
  return kNames[static_cast<size_t>(aValue)];
}

class CardsPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "cards"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<CardMatchingController>() != nullptr; }
  void Reset() override {
    seen_.clear();
    lastTurn_ = -1.0;
  }
  void Step(PlayContext& aContext) override;

 private:
  struct Card {
    CardScript* script;
    engine::GameObject* object;
    Face face;
  };
  std::vector<Card> CardsOnTable(const SceneView& aScene);
  void Turn(PlayContext& aContext, const Card& aCard, const std::string& aWhy);

  std::map<const engine::GameObject*, CardValue> seen_;  // what each face showed when it was up
  double lastTurn_ = -1.0;
};

std::vector<CardsPlay::Card> CardsPlay::CardsOnTable(const SceneView& aScene) {
  std::vector<Card> cards;
  for (CardScript* script : aScene.All<CardScript>()) {
    const auto* collider = script->GetComponent<engine::Collider2D>();
    if (collider == nullptr || !collider->enabled() || !aScene.ScreenPointOf(script->gameObject())) continue;
    cards.push_back({script, script->gameObject(), FaceOf(*script->gameObject())});
  }
  return cards;
}

void CardsPlay::Turn(PlayContext& aContext, const Card& aCard, const std::string& aWhy) {
  aContext.hands.TapObject(aContext.scene, aCard.object);
  aContext.Decide("turns " + aCard.object->name + ", " + aWhy);
  lastTurn_ = aContext.scene.sceneSeconds();
}

void CardsPlay::Step(PlayContext& aContext) {
  const SceneView& scene = aContext.scene;
  const double now = scene.sceneSeconds();
  const std::vector<Card> cards = CardsOnTable(scene);
  // What is face up is seen, and remembered.
  for (const Card& card : cards) {
    if (card.face == Face::Up) seen_[card.object] = card.script->cardData.cardValue;
  }
  aContext.Waiting("a card to turn");
  if (aContext.hands.busy() || now < kLookSeconds || (lastTurn_ >= 0.0 && now - lastTurn_ < kTurnSeconds)) return;
  const auto* controller = scene.First<CardMatchingController>();
  if (controller->random_flipped || controller->win) return;
  std::vector<const Card*> up, down;
  for (const Card& card : cards) {
    if (card.face == Face::Turning) return;
    (card.face == Face::Up ? up : down).push_back(&card);
  }
  if (up.size() >= 2 || down.empty()) return;

  auto known = [this](const Card* aCard) { return seen_.find(aCard->object) != seen_.end(); };
  auto unseen = std::find_if(down.begin(), down.end(), [&](const Card* aCard) { return !known(aCard); });
  if (up.size() == 1) {
    const CardValue value = up[0]->script->cardData.cardValue;
    for (const Card* card : down) {
      if (known(card) && seen_[card->object] == value) {
        Turn(aContext, *card, std::string("the ") + ValueName(value) + " it remembers to match " + up[0]->object->name);
        return;
      }
    }
    Turn(aContext, unseen != down.end() ? **unseen : *down.front(), "one it has not seen yet");
    return;
  }
  // No card up: a pair it knows, Zorbit's card, or a new one.
  for (const Card* first : down) {
    if (!known(first)) continue;
    const CardValue value = seen_[first->object];
    const bool pair = std::any_of(down.begin(), down.end(), [&](const Card* aOther) {
      return aOther != first && known(aOther) && seen_[aOther->object] == value;
    });
    if (pair || value == CardValue::zorbit) {
      Turn(aContext, *first,
           std::string(pair ? "one of the pair of " : "where it saw ") + ValueName(value) + " before");
      return;
    }
  }
  Turn(aContext, unseen != down.end() ? **unseen : *down.front(), "one it has not seen yet");
}

}  // namespace

std::unique_ptr<AutopilotPlay> MakeCardsPlay() { return std::make_unique<CardsPlay>(); }

}  // namespace autopilot
