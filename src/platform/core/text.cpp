/*
 * Trims, folds, parses and filters UTF-8 text. Both number parsers share one template, which trims
 * first and then insists that the whole rest is a number.
 */
#include "platform/core/text.h"

#include <QList>
#include <QString>
#include <charconv>

namespace vt {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trimmed(text);
    // from_chars takes a minus sign but no plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "12px" gives none, as do an empty text and a value out of range.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return lower;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::optional<int> parseInt(std::string_view text) { return parse<int>(text); }
std::optional<float> parseFloat(std::string_view text) { return parse<float>(text); }

std::string replaceUnlessLetterOrDigit(std::string_view text, std::string_view keep, char replacement) {
    std::string result;
    // Going by code points makes a character beyond 16 bits count once, not as two surrogates.
    // Broken bytes decode to U+FFFD, a symbol, and so are replaced.
    for (const uint point : QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4()) {
        const QChar::Category category = QChar::category(point);
        const bool letter = category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other;
        if (letter || category == QChar::Number_DecimalDigit) {
            const char32_t codePoint = point;
            // The test below 0x80 keeps the cast to char lossless, so only ASCII characters in
            // `keep` have an effect.
            result += QString::fromUcs4(&codePoint, 1).toStdString();
        } else if (point < 0x80 && keep.find(char(point)) != std::string_view::npos) {
            result += char(point);
        } else {
            result += replacement;
        }
    }
    return result;
}

}  // namespace vt
