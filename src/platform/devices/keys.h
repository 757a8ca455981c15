// The key table. Its numbers are stored in shortcut files, so they never change.
#pragma once

#include <string>
#include <string_view>

namespace vt {

// clang-format off
enum class Key : int {
    None = 0, Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, KeypadPeriod = 266, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    NumLock = 300, CapsLock, ScrollLock,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand,
    LeftWindows = 311, RightWindows, AltGr,
    Help = 315, Print, SysReq, Break, Menu,
    Mouse0 = 323, Mouse1, Mouse2,
    JoystickButton0 = 330,
    F16 = 670,
};
// clang-format on

/// One more than the highest key code.
inline constexpr int KeyCodeLimit = 679;

inline Key operator+(Key key, int offset) { return static_cast<Key>(static_cast<int>(key) + offset); }

/// Empty for a number that is no key code.
std::string keyName(Key key);
Key keyNamed(std::string_view name);

}  // namespace vt
