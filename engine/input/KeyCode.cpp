/*
 * Translates between keys and their text names through one table indexed by the enum's value. Both
 * lookups read that table, so a name that is written out can be read back as the same key.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Names in enum order; letters, digits and joystick buttons are generated.
const std::array<std::string, static_cast<size_t>(KeyCode::Count)>& Names() {
  static const auto names = [] {
    std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
    // Returns the slot to fill. A key added to the enum needs a line below, or its name stays
    // empty.
    auto at = [&n](KeyCode aKey) -> std::string& { return n[static_cast<size_t>(aKey)]; };
    at(KeyCode::None) = "None";
    at(KeyCode::Backspace) = "Backspace";
    at(KeyCode::Tab) = "Tab";
    at(KeyCode::Return) = "Return";
    at(KeyCode::Escape) = "Escape";
    at(KeyCode::Space) = "Space";
    at(KeyCode::Delete) = "Delete";
    for (int i = 0; i < 10; ++i) {
      // Counts on the digits being consecutive in the enum, as the loops for letters and joystick
      // buttons do for theirs: Alpha0 + 7 is Alpha7.
      at(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i)) = "Alpha" + std::to_string(i);
    }
    for (int i = 0; i < 26; ++i) {
      at(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)) = std::string(1, static_cast<char>('A' + i));
    }
    at(KeyCode::UpArrow) = "UpArrow";
    at(KeyCode::DownArrow) = "DownArrow";
    at(KeyCode::RightArrow) = "RightArrow";
    at(KeyCode::LeftArrow) = "LeftArrow";
    at(KeyCode::LeftShift) = "LeftShift";
    at(KeyCode::RightShift) = "RightShift";
    at(KeyCode::LeftControl) = "LeftControl";
    at(KeyCode::RightControl) = "RightControl";
    at(KeyCode::LeftAlt) = "LeftAlt";
    at(KeyCode::RightAlt) = "RightAlt";
    at(KeyCode::KeypadEnter) = "KeypadEnter";
    at(KeyCode::Mouse0) = "Mouse0";
    at(KeyCode::Mouse1) = "Mouse1";
    at(KeyCode::Mouse2) = "Mouse2";
    for (int i = 0; i < 20; ++i) at(JoystickButton(i)) = "JoystickButton" + std::to_string(i);
    return n;
  }();
  return names;
}

}  // namespace

// The index is not checked; 20 would already land on KeypadEnter.
KeyCode JoystickButton(int aIndex) { return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + aIndex); }

std::string_view KeyCodeName(KeyCode aKey) {
  const size_t index = static_cast<size_t>(aKey);
  // A negative value becomes huge as size_t, so one comparison covers both ends. The view points
  // into the static table and stays valid.
  return index < Names().size() ? std::string_view(Names()[index]) : std::string_view("None");
}

// A linear, case-sensitive search. "None" is found as KeyCode::None, so a caller that needs a real
// key must rule it out.
std::optional<KeyCode> KeyCodeFromName(std::string_view aName) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == aName) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
