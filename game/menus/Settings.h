#pragma once
// The settings page behind the parental gate, with its pages (feedback, privacy policy, credits) and the links
// out to the publisher's web site. Every operation does nothing when its page is not in the scene. Each page
// selects its navigation menu as it opens, and the one it returns to as it closes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

class Settings : public engine::Behaviour {
 public:
  ENGINE_TYPE(Settings)
  static void Describe(engine::TypeBuilder<Settings>& t);

  engine::Ref<engine::GameObject> ageGateCanvas;
  engine::Ref<engine::GameObject> settingsCanvas;
  engine::Ref<engine::GameObject> giveFeedbackCanvas;
  engine::Ref<engine::GameObject> privacyPolicyCanvas;
  engine::Ref<engine::GameObject> creditsCanvas;

  // The gate, which opens the settings page when passed.
  void OpenAgeGate();
  // The gate for a link of the more-apps catalogue (no change of menu).
  void OpenAgeGateMoreApps();
  void Open();
  void Close();
  void GiveFeedback();
  void CloseGiveFeedback();
  void OpenPrivacyPolicy();
  void ClosePrivacyPolicy();
  void StartCredits();

  // Links, opened in the system's browser or mail program.
  void KeepInTouch();
  void MoreApps();
  void PrivacyPolicy();
  void OpenCoppa();
  void FaceBook();
  void SendFeedback();

 private:
  static void Show(const engine::Ref<engine::GameObject>& aCanvas, bool aShown);
  static void SelectMenu(int aIndex);
};
