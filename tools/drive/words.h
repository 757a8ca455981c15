#pragma once

#include "drive/driver.h"
#include "platform/core/text.h"

namespace vt {

/// The words of one script line, taken from the front. A missing or malformed one throws.
class Driver::Words {
public:
    explicit Words(std::string_view line) : m_rest(trimmed(line)) {}

    bool empty() const { return m_rest.empty(); }
    std::string_view peek() const { return m_rest.substr(0, m_rest.find_first_of(" \t")); }

    std::string word() {
        if (empty()) throw std::runtime_error("an argument is missing");
        const std::string first(peek());
        m_rest = trimmed(m_rest.substr(first.size()));
        return first;
    }
    float number() {
        const std::string text = word();
        const std::optional<float> value = parseFloat(text);
        if (!value || !std::isfinite(*value)) throw std::runtime_error(text + " is not a number");
        return *value;
    }
    int integer() { return truncate(number()); }
    /// Takes the next word if it is this one.
    bool accept(std::string_view expected) { return peek() == expected && !word().empty(); }
    std::string rest() { return std::string(std::exchange(m_rest, {})); }

private:
    std::string_view m_rest;
};

}  // namespace vt
