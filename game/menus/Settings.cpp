/*
 * Turns each settings operation into up to two effects: a canvas switched on or off through Show,
 * and the remote's menu chosen through SelectMenu. The pages do not hide one another: opening
 * feedback or the privacy policy leaves the settings canvas as it is, so closing one only has to
 * hide its own canvas and select the settings menu again. The links take another path, in which
 * PublisherSite builds the target and opens it.
 */
#include "game/menus/Settings.h"

#include "game/menus/AgeGate.h"
#include "game/menus/MenuIndexes.h"
#include "game/menus/NavigationController.h"
#include "game/menus/PublisherSite.h"
#include "game/startup/Platform.h"

ENGINE_DEFINE_TYPE(Settings, "Settings", engine::Behaviour)

void Settings::Describe(engine::TypeBuilder<Settings>& t) {
  t.Field("ageGateCanvas", &Settings::ageGateCanvas);
  t.Field("settingsCanvas", &Settings::settingsCanvas);
  t.Field("giveFeedbackCanvas", &Settings::giveFeedbackCanvas);
  t.Field("privacyPolicyCanvas", &Settings::privacyPolicyCanvas);
  t.Field("creditsCanvas", &Settings::creditsCanvas);
  t.Operation("OpenAgeGate", &Settings::OpenAgeGate);
  t.Operation("OpenAgeGateMoreApps", &Settings::OpenAgeGateMoreApps);
  t.Operation("Open", &Settings::Open);
  t.Operation("Close", &Settings::Close);
  t.Operation("GiveFeedback", &Settings::GiveFeedback);
  t.Operation("CloseGiveFeedback", &Settings::CloseGiveFeedback);
  t.Operation("OpenPrivacyPolicy", &Settings::OpenPrivacyPolicy);
  t.Operation("ClosePrivacyPolicy", &Settings::ClosePrivacyPolicy);
  t.Operation("StartCredits", &Settings::StartCredits);
  t.Operation("KeepInTouch", &Settings::KeepInTouch);
  t.Operation("MoreApps", &Settings::MoreApps);
  t.Operation("PrivacyPolicy", &Settings::PrivacyPolicy);
  t.Operation("OpenCoppa", &Settings::OpenCoppa);
  t.Operation("FaceBook", &Settings::FaceBook);
  t.Operation("SendFeedback", &Settings::SendFeedback);
}

void Settings::Show(const engine::Ref<engine::GameObject>& aCanvas, bool aShown) {
  if (aCanvas) aCanvas->SetActive(aShown);
}

// Without a navigation controller the canvases still open and close; only the choice of menu is
// skipped.
void Settings::SelectMenu(int aIndex) {
  if (NavigationController::instance) NavigationController::instance->SelectMenuIndex(aIndex);
}

void Settings::OpenAgeGate() {
  if (!ageGateCanvas) return;
  Show(ageGateCanvas, true);
  SelectMenu(MenuIndexes::kParentalGate);
  // One gate serves two uses, so the flag is written at each opening. Otherwise a gate last opened
  // by OpenAgeGateMoreApps would still carry false here.
  if (auto* gate = ageGateCanvas->GetComponentInChildren<AgeGate>(true)) gate->isSettings = true;
}

void Settings::OpenAgeGateMoreApps() {
  if (!ageGateCanvas) return;
  Show(ageGateCanvas, true);
  // Clears the flag that OpenAgeGate sets, for the same reason: the gate keeps its last value
  // between openings.
  if (auto* gate = ageGateCanvas->GetComponentInChildren<AgeGate>(true)) gate->isSettings = false;
}

void Settings::Open() {
  if (!settingsCanvas) return;
  Show(settingsCanvas, true);
  SelectMenu(MenuIndexes::kSettings);
}

// The settings page returns to the main menu, while the feedback and privacy pages return to the
// settings menu.
void Settings::Close() {
  if (!settingsCanvas) return;
  Show(settingsCanvas, false);
  SelectMenu(MenuIndexes::kMainMenu);
}

void Settings::GiveFeedback() {
  if (!giveFeedbackCanvas) return;
  Show(giveFeedbackCanvas, true);
  SelectMenu(MenuIndexes::kFeedback);
}

void Settings::CloseGiveFeedback() {
  if (!giveFeedbackCanvas) return;
  // The menu changes while the feedback canvas is still shown, and the canvas is hidden after
  // that; ClosePrivacyPolicy keeps the same order, and Close has it the other way round.
  SelectMenu(MenuIndexes::kSettings);
  Show(giveFeedbackCanvas, false);
}

void Settings::OpenPrivacyPolicy() {
  if (!privacyPolicyCanvas) return;
  Show(privacyPolicyCanvas, true);
  SelectMenu(MenuIndexes::kPrivacyPolicy);
}

void Settings::ClosePrivacyPolicy() {
  if (!privacyPolicyCanvas) return;
  SelectMenu(MenuIndexes::kSettings);
  Show(privacyPolicyCanvas, false);
}

void Settings::StartCredits() {
  if (!creditsCanvas) return;
  Show(creditsCanvas, true);
  SelectMenu(MenuIndexes::kCredits);
}

void Settings::KeepInTouch() { PublisherSite::Open(PublisherSite::Url("/contact-us")); }

void Settings::MoreApps() {
  // The choice has two outcomes only: wherever IsAmazon is false, the Google page is used,
  // whatever the platform is.
  PublisherSite::Open(PublisherSite::Url(Platform::IsAmazon() ? "/moreapps/amazon.html" : "/moreapps/google.html"));
}

void Settings::PrivacyPolicy() { PublisherSite::Open(PublisherSite::Url("/privacy-policy/")); }

void Settings::OpenCoppa() { PublisherSite::Open(PublisherSite::Url("/coppa-certificate/")); }

void Settings::FaceBook() { PublisherSite::Open(PublisherSite::Url("/social/")); }

// The mail target goes through the same Open call as the web pages, but comes complete from
// FeedbackMail and not from Url.
void Settings::SendFeedback() { PublisherSite::Open(PublisherSite::FeedbackMail()); }
