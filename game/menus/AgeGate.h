#pragma once
// The parental gate: a grown-up types a year of birth with the digit buttons and presses check. After a short
// pause the gate closes and either passes (the settings page, the waiting link, or the publisher's more-apps
// page) or fails (back to the main menu). Nothing tells the child which years pass.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

class Settings;

class AgeGate : public engine::Behaviour {
 public:
  ENGINE_TYPE(AgeGate)
  static void Describe(engine::TypeBuilder<AgeGate>& t);
  using Action = std::function<void()>;

  // A grown-up, by the usual age of majority.
  static constexpr int PASSING_AGE = 18;
  // Nobody alive was born before it; anything earlier is a mistyped (or guessed) year.
  static constexpr int CUTOFF_YEAR = 1900;

  // Shows the digits typed so far.
  engine::Ref<engine::Text> inputYear;
  float verifyDelay = 1.0f;
  engine::Ref<Settings> settings;
  bool isSettings = true;
  bool isMoreApps = false;
  Action passAction;
  Action failAction;
  Action closeAction;
  int currentYear = 0;
  bool isCheckingAge = false;
  bool isOptionsButton = false;

  // Each time the gate is shown: no digits, and this year from the clock.
  void OnEnable() override;
  // Keeps the three actions (none for any of them is fine) and shows the gate, empty.
  void Activate(Action aPassAction, Action aFailAction, Action aCloseAction);
  // A digit button: ignored while a verdict is pending or once four digits are in.
  void AppendNumber(const std::string& aNumber);
  // The check button: starts the verdict when any digit was typed.
  void ActivateAgeCheck();
  engine::Routine CheckAge();
  // Empties the field, runs the close action and hides the gate.
  void Deactivate();
  // The close button: hides the gate and goes back to the main menu.
  void XButton();
  void SetIsOptions() { isOptionsButton = true; }

  // The verdict on a typed year in aCurrentYear; fewer than four digits never pass.
  static bool Passes(const std::string& aYear, int aCurrentYear);
  // This year by the system clock, in local time.
  static int ThisYear();

 private:
  std::string Digits() const { return inputYear ? inputYear->text : digits_; }
  void SetDigits(const std::string& aDigits);
  std::string digits_;  // kept here too when there is no field to show them
};
