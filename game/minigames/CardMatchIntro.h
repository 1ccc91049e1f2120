#pragma once
// The card game's tutorial, in three parts. CardMatchIntro hides the real table and shows the first stage, two
// practice cards that match each other; once they are matched it shows the second stage, Zorbit's tutorial card
// with its explanation. zorbit_tutorial sits inside that second stage: two seconds after the first press made
// during it, it hands over to the real table and starts the game (hints follow). skip_intro jumps straight to the
// table without starting the hints.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/minigames/CardMatchingController.h"

class CardMatchIntro : public engine::Behaviour {
 public:
  ENGINE_TYPE(CardMatchIntro)
  static void Describe(engine::TypeBuilder<CardMatchIntro>& t);

  engine::Ref<engine::GameObject> game;
  engine::Ref<engine::GameObject> zorbit_card;
  engine::Ref<engine::GameObject> match_2;
  engine::Ref<engine::GameObject> catchzorbit;
  engine::Ref<engine::GameObject> card98;
  engine::Ref<engine::GameObject> card99;
  engine::Ref<engine::GameObject> Poof1;
  engine::Ref<engine::GameObject> Poof2;
  bool active = true;

  void Start() override;
  void Update() override;
};

class zorbit_tutorial : public engine::Behaviour {
 public:
  ENGINE_TYPE(zorbit_tutorial)
  static void Describe(engine::TypeBuilder<zorbit_tutorial>& t);

  engine::Ref<CardMatchingController> controller;
  engine::Ref<engine::GameObject> game;
  engine::Ref<engine::GameObject> tutorial;
  // Holds the game's first narration; shown with the table.
  engine::Ref<engine::GameObject> introVO;
  float timer = 2.0f;
  bool clicked = false;

  // Takes the table and the tutorial by name when the scene leaves them unset (they may be hidden by then).
  void Start() override;
  void Update() override;
};

class skip_intro : public engine::Behaviour {
 public:
  ENGINE_TYPE(skip_intro)
  static void Describe(engine::TypeBuilder<skip_intro>& t);

  engine::Ref<engine::GameObject> game;
  engine::Ref<engine::GameObject> tutorial;

  void Start() override;
  // A press on the skip button's collider.
  void OnMouseDown() override;
};
