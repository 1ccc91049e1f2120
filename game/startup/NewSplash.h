#pragma once
// The first scene's splash chain: the franchise owner's splash (state 1), then the publisher's (state 2), then
// the expansion-data check (3 and on). A tap, joystick button 14 or the right Alt key skips the splash showing;
// each splash's animation hands over by itself when it ends (QuorvaneSplash's animation events).

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class LumettoSplash;

class NewSplash : public engine::Behaviour {
 public:
  ENGINE_TYPE(NewSplash)
  static void Describe(engine::TypeBuilder<NewSplash>& t);

  engine::Ref<engine::Animator> lumettoAnim;
  engine::Ref<::LumettoSplash> pSplash;
  // The expansion check, hidden until the splashes are done.
  engine::Ref<engine::GameObject> aObb;
  engine::Ref<engine::GameObject> quorvaneSplash;
  engine::Ref<engine::GameObject> lumettoSplash;
  int32_t currentSplashScreen = 1;

  void Start() override;
  void Update() override;
  void ProcessSplashScreenSkip(int aCurrentScreen);
  // The owner's splash is over: the publisher's starts.
  void QuorvaneSplash();
  // The publisher's splash is over: the expansion check starts.
  void LumettoSplash();
};

// On the splash animations: their end events hand over to the next step of the chain.
class QuorvaneSplash : public engine::Behaviour {
 public:
  ENGINE_TYPE(QuorvaneSplash)
  static void Describe(engine::TypeBuilder<QuorvaneSplash>& t);

  engine::Ref<NewSplash> splash;

  void CallQuorvane();
  void CallLumetto();
};

// The publisher's splash: a tap on it (once it has started) goes straight to the expansion check.
class LumettoSplash : public engine::Behaviour {
 public:
  ENGINE_TYPE(LumettoSplash)
  static void Describe(engine::TypeBuilder<LumettoSplash>& t);

  engine::Ref<engine::GameObject> aObb;
  bool enableCheck = false;

  void OnMouseDown() override;
  // Shows the expansion check and hides this splash.
  void AndroidObbCheck();
};

// A simpler splash: its animation starts the publisher's splash and then the expansion check.
class SplashScreen : public engine::Behaviour {
 public:
  ENGINE_TYPE(SplashScreen)
  static void Describe(engine::TypeBuilder<SplashScreen>& t);

  engine::Ref<engine::Animator> lumettoAnim;
  engine::Ref<engine::GameObject> aObb;

  void LumettoStart();
  void AndroidObbCheck();
};
