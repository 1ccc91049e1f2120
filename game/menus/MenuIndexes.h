#pragma once
// Places of the title scene's menus in its NavigationController's list, which the grown-ups' screens select
// as they open and close.

struct MenuIndexes {
  static constexpr int kMainMenu = 0;
  static constexpr int kParentalGate = 1;
  static constexpr int kSettings = 2;
  static constexpr int kFeedback = 3;
  static constexpr int kPrivacyPolicy = 4;
  static constexpr int kCredits = 5;
};
