// Small text helpers. Texts are UTF-8; case is folded for ASCII letters only; numbers ignore the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

std::string lowerCase(std::string_view text);
std::string_view trimmed(std::string_view text);
/// The whole text as a number (blanks around it are allowed), or none.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
/// The text with every character that is not a letter or a decimal digit (in the Unicode sense) and not among
/// `keep` replaced by `replacement`. Broken UTF-8 counts as such characters.
std::string replaceUnlessLetterOrDigit(std::string_view text, std::string_view keep, char replacement);

}  // namespace vt
