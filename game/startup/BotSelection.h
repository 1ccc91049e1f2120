#pragma once
// The hero robot the child chose on the selection screen, for the rest of the run: one of the robot identifiers
// of PlayerPrefKeys, empty until the first Next. Never stored as a preference.

#include <string>

class BotSelection {
 public:
  static inline std::string currentBot;
};
