#pragma once
// The memory card game. The child turns two cards a turn; two seconds after the second a pair vanishes in smoke
// and any other two turn back. Turning Zorbit's card wins two seconds later. A shake (or Q on a desk) peeks at
// three cards for two seconds. Taps in the first 1.25 s count for nothing; the first tap after that deals the deck.
// Once the tutorial has handed over and twelve more seconds have passed, a hint is asked of sideController at
// every secondsTillVoCall. A remote's select press turns the card of the navigation's current node.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/minigames/CardScript.h"
#include "game/story/StoryTimeController.h"

class CardMatchingController : public engine::Behaviour {
 public:
  ENGINE_TYPE(CardMatchingController)
  static void Describe(engine::TypeBuilder<CardMatchingController>& t);

  // The string of a hint request.
  static constexpr const char* voSideString = "OnSide";

  bool starting = false;
  bool hasStarted = false;
  float timeTillStart = 12.0f;
  int numberOfCardsFlipped = 0;
  // One two-second timer shared by the pair check, the win delay and the peek.
  float timeLeft = 2.0f;
  bool win = false;
  engine::Ref<engine::GameObject> FirstCard;
  engine::Ref<engine::GameObject> SecondCard;
  std::vector<engine::Ref<engine::GameObject>> cardContainers;
  std::vector<CardData> cardData;
  engine::Ref<engine::GameObject> random_1;
  engine::Ref<engine::GameObject> random_2;
  engine::Ref<engine::GameObject> random_3;
  bool random_flipped = false;
  float avrgTime = 0.5f;
  float peakLevel = 0.6f;
  float endCountTime = 0.6f;
  int win_counter = 0;
  float secondsTillVoCall = 30.0f;
  engine::Ref<Tarnwick::StoryTime::StoryTimeController> sideController;
  engine::Ref<engine::AudioSource> aSource;
  std::shared_ptr<engine::AudioClip> flipSFX;
  std::shared_ptr<engine::AudioClip> backSFX;
  std::shared_ptr<engine::AudioClip> poofSFX;
  float currentCallTime = 0.0f;
  engine::Vector3 avrgAcc{0.0f};
  int countPos = 0;
  int countNeg = 0;
  int lastPeak = 0;
  int firstPeak = 0;
  bool counting = false;
  float timer = 0.0f;
  engine::Ref<engine::GameObject> WINNING;
  engine::Ref<engine::Animator> ending;
  int q = 0;
  float start_countdown = 1.25f;
  engine::Ref<engine::GameObject> Poof1;
  engine::Ref<engine::GameObject> Poof2;
  engine::Ref<engine::GameObject> Win_Poof;
  float poof_countdown = 1.0f;
  bool poof = false;

  bool Starting() const { return starting; }
  void SetStarting(bool aValue) { starting = aValue; }
  bool HasStarted() const { return hasStarted; }
  void SetHasStarted(bool aValue) { hasStarted = aValue; }
  int NumberOfCardsFlipped() const { return numberOfCardsFlipped; }
  void SetNumberOfCardsFlipped(int aValue) { numberOfCardsFlipped = aValue; }

  // Hides the win display and the smoke; the placeholder card stands for both cards of the turn.
  void Awake() override;
  void Update() override;

  // Deals the deck onto the table at random, one entry per card.
  void Shuffler();
  // Follows the device's vertical shaking; true on the frame a shake ends. Sets `counting` at its first peak.
  bool ShakeDetector();
  // Asks for a hint once the game has properly started.
  void RandomVoCall();
  // Turn a card face up (yaw 180) or back down (yaw 0) over about a second; the slot's navigation node is
  // switched off while the card is up.
  engine::Routine RotateCardsFront(engine::Ref<engine::GameObject> aCard);
  engine::Routine RotateCardsBack(engine::Ref<engine::GameObject> aCard);

 private:
  // Turns the card under the tap (or, from the remote, in the navigation's current slot), counting it into the
  // turn.
  void TapCard(bool aFromRemote);
  void Resolve();
  void StartPeek();
  void EndPeek();
  // The object whose collider lies where a tap (or the remote) aims, or null.
  engine::GameObject* CardUnderTap(bool aFromRemote) const;
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& aClip) const;
  static CardValue ValueOf(const engine::GameObject* aCard);
};
