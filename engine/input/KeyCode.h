#pragma once
// Keys and joystick buttons by the names content and scripts use ("Q", "Escape", "RightAlt", "JoystickButton14").
// JoystickButton14 is the select press of a remote or gamepad; Return and KeypadEnter count as it too (the input
// system reads either as that button as well as itself).

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
  None,
  Backspace, Tab, Return, Escape, Space, Delete,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Mouse0, Mouse1, Mouse2,
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4, JoystickButton5,
  JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9, JoystickButton10, JoystickButton11,
  JoystickButton12, JoystickButton13, JoystickButton14, JoystickButton15, JoystickButton16, JoystickButton17,
  JoystickButton18, JoystickButton19,
  KeypadEnter,
  Count
};
// clang-format on

// The key's name as written in scripts and content ("UpArrow", "JoystickButton14").
std::string_view KeyCodeName(KeyCode aKey);
// The key with that exact name, or nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view aName);
// JoystickButton0 + aIndex for aIndex in [0, 19].
KeyCode JoystickButton(int aIndex);

}  // namespace engine
