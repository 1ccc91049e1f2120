#pragma once
// A memory card: what its front shows and which pair it belongs to. The card object's first child draws the
// front; its parent is the card's slot on the table; the card itself carries the collider that taps hit.

#include <memory>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"

// Pairs match1 to match11, Zorbit's card (turning it wins) and the tutorial's cards (which only match each other).
enum class CardValue { match1, match2, match3, match4, match5, match6, match7, match8, match9, match10, match11, zorbit,
                       tutorial };

class CardData : public engine::Reflectable {
 public:
  ENGINE_TYPE(CardData)
  static void Describe(engine::TypeBuilder<CardData>& t);
  std::shared_ptr<engine::Sprite> cardFront;
  CardValue cardValue = CardValue::match1;
};

class CardScript : public engine::Behaviour {
 public:
  ENGINE_TYPE(CardScript)
  static void Describe(engine::TypeBuilder<CardScript>& t);

  CardData cardData;
  const CardData& CardDataAccessor() const { return cardData; }
  void SetCardDataAccessor(const CardData& aData) { cardData = aData; }

  // Shows cardData's picture on the first child's sprite renderer, if there is one.
  void ApplySprite();
};
