/*
 * Registers the card data and the card component with the type registry, and copies a card's front
 * picture onto the renderer that draws it.
 */
#include "game/minigames/CardScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(CardData, "CardData", void)
ENGINE_DEFINE_TYPE(CardScript, "CardScript", engine::Behaviour)

void CardData::Describe(engine::TypeBuilder<CardData>& t) {
  t.Field("cardFront", &CardData::cardFront);
  t.Field("cardValue", &CardData::cardValue);
}

void CardScript::Describe(engine::TypeBuilder<CardScript>& t) { t.Field("cardData", &CardScript::cardData); }

void CardScript::ApplySprite() {
  // GetChild(0) needs a child to exist, so a card without one is left as it is.
  if (transform()->childCount() == 0) return;
  auto* front = transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  if (front != nullptr) front->sprite = cardData.cardFront;
}
