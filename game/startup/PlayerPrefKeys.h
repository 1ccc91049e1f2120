#pragma once
// Names of the persisted preferences that components read and write, and the identifiers of the six selectable
// hero robots. Robot identifiers are compared as exact, case-sensitive strings and are never stored as
// preferences. Story scripts may use integer keys of their own (SetPlayerPrefInt, PlayerPrefsJump).

#include <string_view>

class PlayerPrefKeys {
 public:
  static constexpr std::string_view vessikKey = "Vessik";
  static constexpr std::string_view fizzwickKey = "Fizzwick";
  static constexpr std::string_view dorrinKey = "Dorrin";
  static constexpr std::string_view tormundKey = "Tormund";
  static constexpr std::string_view crankelKey = "Crankel";
  static constexpr std::string_view nimbrelKey = "Nimbrel";
  // Integers, 1 (on) when never written: the settings page's sound and caption switches.
  static constexpr std::string_view narrationKey = "Narration";
  static constexpr std::string_view musicKey = "Music";
  static constexpr std::string_view effectsKey = "Effects";
  static constexpr std::string_view captionsKey = "Captions";
  // Integer: 1 once the end scene has been reached; story branches test it with PlayerPrefsJump.
  static constexpr std::string_view activityKey = "Activities";
  // String: the scene the loading relay goes on to.
  static constexpr std::string_view loadingKey = "Loading";
  // String: the last scene of the story the child reached (StoryBookmark writes it, and removes it at the end of
  // the story); the title menu offers to continue from there.
  static constexpr std::string_view resumeKey = "ResumeScene";
};
