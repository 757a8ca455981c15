/*
 * Maps key codes to names and back through one table, indexed by code and built once during static
 * initialisation. Codes without a key hold an empty name. Other static initialisers should not
 * call these functions, as the table may not exist yet.
 */
#include "platform/devices/keys.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace vt {
namespace {

std::vector<std::string> makeNames() {
    // Every code written below must stay under KeyCodeLimit, since the helpers index without a
    // check.
    std::vector<std::string> names(KeyCodeLimit);
    const auto listed = [&](int code, const char* list) {
        std::istringstream words(list);
        // Names take consecutive codes, so inserting a word shifts all that follow it in the list:
        // "Backspace Tab" from 8 gives 8 and 9.
        for (std::string word; words >> word;) names[code++] = word;
    };
    const auto numbered = [&](int code, std::string_view prefix, int first, int last) {
        for (int number = first; number <= last; ++number) names[code++] = fmt::format("{}{}", prefix, number);
    };
    listed(8, "Backspace Tab");
    listed(12, "Clear Return");
    listed(19, "Pause");
    listed(27, "Escape");
    listed(32,
           "Space Exclaim DoubleQuote Hash Dollar Percent Ampersand Quote LeftParen RightParen Asterisk Plus Comma "
           "Minus Period Slash");
    numbered(48, "Alpha", 0, 9);
    listed(58, "Colon Semicolon Less Equals Greater Question At");
    listed(91, "LeftBracket Backslash RightBracket Caret Underscore BackQuote");
    // A to Z fill 97 to 122, which puts LeftBrace at 123 and Delete at 127.
    listed(97, "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z LeftBrace Pipe RightBrace Tilde Delete");
    numbered(256, "Keypad", 0, 9);
    listed(266, "KeypadPeriod KeypadDivide KeypadMultiply KeypadMinus KeypadPlus KeypadEnter KeypadEquals");
    listed(273, "UpArrow DownArrow RightArrow LeftArrow Insert Home End PageUp PageDown");
    numbered(282, "F", 1, 15);
    listed(300, "NumLock CapsLock ScrollLock RightShift LeftShift RightControl LeftControl RightAlt LeftAlt");
    listed(309, "RightCommand LeftCommand LeftWindows RightWindows AltGr");
    listed(315, "Help Print SysReq Break Menu");
    numbered(323, "Mouse", 0, 6);
    numbered(330, "JoystickButton", 0, 19);
    // Each stick has a block of 20 after the shared one at 330 to 349: stick 1 starts at 350 and
    // stick 8 ends at 509.
    for (int stick = 1; stick <= 8; ++stick) numbered(330 + 20 * stick, fmt::format("Joystick{}Button", stick), 0, 19);
    // The function keys are not contiguous: F15 is 296, while F16 is 670.
    numbered(670, "F", 16, 24);
    return names;
}

const std::vector<std::string> s_names = makeNames();

}  // namespace

std::string keyName(Key key) {
    const size_t code = static_cast<size_t>(key);
    // A negative key becomes a huge size_t and so fails the same test as one past the end.
    return code < s_names.size() ? s_names[code] : std::string();
}

Key keyNamed(std::string_view name) {
    // The match is exact, including case. An empty name finds code 0, the first entry without a
    // name.
    const auto found = std::ranges::find(s_names, name);
    return found == s_names.end() ? Key::None : static_cast<Key>(found - s_names.begin());
}

}  // namespace vt
