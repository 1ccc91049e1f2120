/*
 * Moves the opening scene through its splashes with one counter, currentSplashScreen. Player
 * input, by way of ProcessSplashScreenSkip, and the operations of the QuorvaneSplash component end
 * in the same two NewSplash methods, so a skip and a finished animation have the same effect. The
 * first method starts the second splash and the second shows the object in aObb. The LumettoSplash
 * component can also show that object itself, without touching the counter.
 */
#include "game/startup/NewSplash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

ENGINE_DEFINE_TYPE(NewSplash, "NewSplash", engine::Behaviour)
ENGINE_DEFINE_TYPE(QuorvaneSplash, "QuorvaneSplash", engine::Behaviour)
ENGINE_DEFINE_TYPE(LumettoSplash, "LumettoSplash", engine::Behaviour)
ENGINE_DEFINE_TYPE(SplashScreen, "SplashScreen", engine::Behaviour)

namespace {
void Show(const engine::Ref<engine::GameObject>& aObject, bool aShown) {
  if (engine::GameObject* object = aObject.Get()) object->SetActive(aShown);
}
}  // namespace

void NewSplash::Describe(engine::TypeBuilder<NewSplash>& t) {
  t.Field("lumettoAnim", &NewSplash::lumettoAnim);
  t.Field("pSplash", &NewSplash::pSplash);
  t.Field("aObb", &NewSplash::aObb);
  t.Field("quorvaneSplash", &NewSplash::quorvaneSplash);
  t.Field("lumettoSplash", &NewSplash::lumettoSplash);
  t.Field("currentSplashScreen", &NewSplash::currentSplashScreen);
  t.Operation("QuorvaneSplash", &NewSplash::QuorvaneSplash);
  t.Operation("LumettoSplash", &NewSplash::LumettoSplash);
}

void NewSplash::Start() {
  // The title menu's pictures and sounds decode while the splash screens show (the expansion check that loads it
  // comes after them and may take no time at all).
  engine::SceneManager::PreloadScene("TitleMenu");
}

void NewSplash::Update() {
  using engine::Input;
  // These calls report the press itself and not a held button, so holding it down doesn't run
  // through several splashes.
  if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(engine::KeyCode::JoystickButton14) ||
      Input::GetKeyDown(engine::KeyCode::RightAlt)) {
    ProcessSplashScreenSkip(currentSplashScreen);
  }
}

// The screen number is passed by value, so raising the counter inside a step can't trigger the
// next one in the same call. From 3 on, neither branch matches and input has no effect.
void NewSplash::ProcessSplashScreenSkip(int aCurrentScreen) {
  if (aCurrentScreen == 2) {
    engine::Log::Info("calling 2");
    LumettoSplash();
  } else if (aCurrentScreen == 1) {
    engine::Log::Info("calling 1");
    QuorvaneSplash();
  }
}

// Moves the counter from 1 to 2, so that the next skip goes to LumettoSplash.
void NewSplash::QuorvaneSplash() {
  ++currentSplashScreen;
  if (engine::Animator* animator = lumettoAnim.Get()) animator->SetTrigger("Intro");
  // The leading :: is needed, because inside NewSplash the plain name LumettoSplash means the
  // member function and not the class. Setting enableCheck makes that splash react to taps from
  // now on.
  if (::LumettoSplash* publisher = pSplash.Get()) publisher->enableCheck = true;
  Show(quorvaneSplash, false);
}

// Moves the counter from 2 to 3, which ends skipping.
void NewSplash::LumettoSplash() {
  ++currentSplashScreen;
  Show(aObb, true);
  Show(lumettoSplash, false);
}

void QuorvaneSplash::Describe(engine::TypeBuilder<QuorvaneSplash>& t) {
  t.Field("splash", &QuorvaneSplash::splash);
  t.Operation("CallQuorvane", &QuorvaneSplash::CallQuorvane);
  t.Operation("CallLumetto", &QuorvaneSplash::CallLumetto);
}

// Runs the same step as a skip in state 1.
void QuorvaneSplash::CallQuorvane() {
  if (NewSplash* chain = splash.Get()) chain->QuorvaneSplash();
}

void QuorvaneSplash::CallLumetto() {
  if (NewSplash* chain = splash.Get()) chain->LumettoSplash();
}

void LumettoSplash::Describe(engine::TypeBuilder<LumettoSplash>& t) {
  t.Field("aObb", &LumettoSplash::aObb);
  t.Field("enableCheck", &LumettoSplash::enableCheck);
  t.Operation("AndroidObbCheck", &LumettoSplash::AndroidObbCheck);
}

// Until NewSplash::QuorvaneSplash sets enableCheck, taps here are ignored.
void LumettoSplash::OnMouseDown() {
  if (enableCheck) AndroidObbCheck();
}

void LumettoSplash::AndroidObbCheck() {
  Show(aObb, true);
  gameObject()->SetActive(false);
}

// Keeps no counter and reads no input: its two operations run when something calls them by name.
void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
  t.Field("lumettoAnim", &SplashScreen::lumettoAnim);
  t.Field("aObb", &SplashScreen::aObb);
  t.Operation("LumettoStart", &SplashScreen::LumettoStart);
  t.Operation("AndroidObbCheck", &SplashScreen::AndroidObbCheck);
}

void SplashScreen::LumettoStart() {
  if (engine::Animator* animator = lumettoAnim.Get()) animator->SetTrigger("Intro");
}

void SplashScreen::AndroidObbCheck() { Show(aObb, true); }
