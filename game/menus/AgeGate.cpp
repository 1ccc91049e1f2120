/*
 * Collects typed digits, judges them as a birth year after a delay, and hands control to the
 * settings object, the pass action or the fail action. Activate stores the actions and shows the
 * gate; the digit and check buttons lead to CheckAge, which closes the gate through Deactivate
 * before acting on the verdict.
 */
#include "game/menus/AgeGate.h"

#include <charconv>
#include <ctime>

#include "engine/core/GameObject.h"
#include "game/menus/MenuIndexes.h"
#include "game/menus/NavigationController.h"
#include "game/menus/Settings.h"

ENGINE_DEFINE_TYPE(AgeGate, "AgeGate", engine::Behaviour)

void AgeGate::Describe(engine::TypeBuilder<AgeGate>& t) {
  t.Field("inputYear", &AgeGate::inputYear);
  t.Field("verifyDelay", &AgeGate::verifyDelay);
  t.Field("settings", &AgeGate::settings);
  t.Field("isSettings", &AgeGate::isSettings);
  t.Field("isMoreApps", &AgeGate::isMoreApps);
  t.Operation("AppendNumber", &AgeGate::AppendNumber);
  t.Operation("ActivateAgeCheck", &AgeGate::ActivateAgeCheck);
  t.Operation("Deactivate", &AgeGate::Deactivate);
  t.Operation("XButton", &AgeGate::XButton);
  t.Operation("SetIsOptions", &AgeGate::SetIsOptions);
}

int AgeGate::ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

bool AgeGate::Passes(const std::string& aYear, int aCurrentYear) {
  if (aYear.size() != 4) return false;
  int year = 0;
  const auto [end, error] = std::from_chars(aYear.data(), aYear.data() + aYear.size(), year);
  // Parsing must use all four characters: in 19a5 it stops after 19, so the text is refused.
  if (error != std::errc() || end != aYear.data() + aYear.size()) return false;
  // With a current year of 2024 the latest passing year is 2024 - 18 = 2006, whatever the month;
  // 2007 and 1899 both fail.
  return year >= CUTOFF_YEAR && year <= aCurrentYear - PASSING_AGE;
}

void AgeGate::SetDigits(const std::string& aDigits) {
  digits_ = aDigits;
  if (inputYear) inputYear->text = aDigits;
}

void AgeGate::OnEnable() {
  SetDigits("");
  currentYear = ThisYear();
}

void AgeGate::Activate(Action aPassAction, Action aFailAction, Action aCloseAction) {
  passAction = std::move(aPassAction);
  failAction = std::move(aFailAction);
  closeAction = std::move(aCloseAction);
  // A check cut off by hiding the gate never reaches its last line; left set, the flag would block
  // the digit buttons.
  isCheckingAge = false;
  SetDigits("");
  currentYear = ThisYear();
  gameObject()->SetActive(true);
}

void AgeGate::AppendNumber(const std::string& aNumber) {
  if (isCheckingAge || Digits().size() >= 4) return;
  SetDigits(Digits() + aNumber);
}

void AgeGate::ActivateAgeCheck() {
  if (!Digits().empty()) StartCoroutine(CheckAge());
}

engine::Routine AgeGate::CheckAge() {
  isCheckingAge = true;
  co_await engine::WaitForSeconds(verifyDelay);
  // Judged before Deactivate empties the digits; afterwards the text would be empty and no year
  // could pass.
  const bool passed = Passes(Digits(), currentYear);
  // Hiding the gate stops this routine at its next wait; the rest of this step still runs.
  Deactivate();
  if (!passed) {
    if (NavigationController::instance) NavigationController::instance->SelectMenuIndex(MenuIndexes::kMainMenu);
    if (failAction) failAction();
  } else if (settings) {
    // isSettings wins over isMoreApps; passAction runs only with the first false and the second
    // true.
    if (isSettings) {
      settings->Open();
    } else if (isMoreApps) {
      if (passAction) passAction();
    } else {
      settings->MoreApps();
    }
  }
  isCheckingAge = false;
}

void AgeGate::Deactivate() {
  // A verdict and XButton both close the gate through here, so the close action runs in either
  // case, ahead of a pass or fail action.
  SetDigits("");
  isOptionsButton = false;
  // Copied: the action may hand the gate new actions.
  if (const Action close = closeAction) close();
  gameObject()->SetActive(false);
}

void AgeGate::XButton() {
  Deactivate();
  if (NavigationController::instance) NavigationController::instance->SelectMenuIndex(MenuIndexes::kMainMenu);
}
