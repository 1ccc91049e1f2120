/*
 * Registers the four scene controller types and lists the members of three of them by name for the
 * type system. It also holds the definitions of the static instances, which the Awake methods in
 * the header fill. SceneControllerEndScreen has neither members nor an instance, so its
 * registration is all it needs here.
 */
#include "game/startup/SceneControllers.h"

ENGINE_DEFINE_TYPE(SceneControllerGeneral, "SceneControllerGeneral", engine::Behaviour)
ENGINE_DEFINE_TYPE(SceneControllerIntro, "SceneControllerIntro", engine::Behaviour)
ENGINE_DEFINE_TYPE(SceneControllerTitle, "SceneControllerTitle", engine::Behaviour)
ENGINE_DEFINE_TYPE(SceneControllerEndScreen, "SceneControllerEndScreen", engine::Behaviour)

engine::Ref<SceneControllerGeneral> SceneControllerGeneral::instance;
// Each controller class has an instance of its own, so setting one leaves the others unchanged. A
// static member declared in the header needs exactly one definition like this, or the program
// won't link.
engine::Ref<SceneControllerIntro> SceneControllerIntro::instance;
engine::Ref<SceneControllerTitle> SceneControllerTitle::instance;

void SceneControllerGeneral::Describe(engine::TypeBuilder<SceneControllerGeneral>& t) {
  t.Field("buttonBackSelection", &SceneControllerGeneral::buttonBackSelection);
}

void SceneControllerIntro::Describe(engine::TypeBuilder<SceneControllerIntro>& t) {
  t.Field("buttonSkip", &SceneControllerIntro::buttonSkip);
  t.Field("buttonBackSelection", &SceneControllerIntro::buttonBackSelection);
  t.Operation("FocusSkip", &SceneControllerIntro::FocusSkip);
}

// The strings are registered separately from the C++ names, so renaming a member doesn't rename
// its entry. A new field in the header also needs a line here to be listed.
void SceneControllerTitle::Describe(engine::TypeBuilder<SceneControllerTitle>& t) {
  using C = SceneControllerTitle;
  t.Field("moreApps", &C::moreApps);
  t.Field("moreApps2", &C::moreApps2);
  t.Field("keepInTouch", &C::keepInTouch);
  t.Field("faceBook", &C::faceBook);
  t.Field("activities", &C::activities);
  t.Field("optionsCanvas", &C::optionsCanvas);
  t.Field("ageGateCanvas", &C::ageGateCanvas);
  t.Field("giveFeedbackCanvas", &C::giveFeedbackCanvas);
  t.Field("privacyPolicyCanvas", &C::privacyPolicyCanvas);
  t.Field("creditsCanvas", &C::creditsCanvas);
  t.Field("buttonStart", &C::buttonStart);
  t.Field("buttonAgeGateSettings", &C::buttonAgeGateSettings);
  t.Field("buttonOptions", &C::buttonOptions);
  t.Field("buttonBackAgeGate", &C::buttonBackAgeGate);
  t.Field("buttonBackOptions", &C::buttonBackOptions);
  t.Field("buttonBackGiveFeedback", &C::buttonBackGiveFeedback);
  t.Field("buttonBackPrivacyPolicy", &C::buttonBackPrivacyPolicy);
  t.Field("buttonBackCredits", &C::buttonBackCredits);
  // Refers to an engine::ScrollRect, while the fields above are GameObject references.
  t.Field("scrollRectPrivacyPolicy", &C::scrollRectPrivacyPolicy);
  t.Operation("FocusHome", &C::FocusHome);
  t.Operation("FocusAgeGateSettings", &C::FocusAgeGateSettings);
  t.Operation("FocusOptions", &C::FocusOptions);
}
