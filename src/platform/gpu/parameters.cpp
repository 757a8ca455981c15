/*
 * Keeps named values in a map and asks for a redraw when a new name arrives; replacing a held
 * value goes through setVisible.
 */
#include "platform/gpu/parameters.h"

#include "platform/core/redraw.h"

namespace vt {

const Parameters::Value* Parameters::find(std::string_view name) const {
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : &found->second;
}

Vec4 Parameters::vector(std::string_view name, Vec4 fallback) const {
    // A missing name gives a null pointer, which get_if accepts, so a missing value and one of
    // another type both end in the fallback.
    const Vec4* value = std::get_if<Vec4>(find(name));
    return value ? *value : fallback;
}

TexturePtr Parameters::texture(std::string_view name) const {
    const TexturePtr* value = std::get_if<TexturePtr>(find(name));
    return value ? *value : nullptr;
}

void Parameters::releaseResources() {
    // Numbers, matrices and vector lists stay.
    std::erase_if(m_values, [](const auto& entry) {
        return std::holds_alternative<TexturePtr>(entry.second) || std::holds_alternative<BufferPtr>(entry.second);
    });
}

void Parameters::store(std::string_view name, Value value) {
    if (const auto found = m_values.find(name); found != m_values.end()) {
        setVisible(found->second, std::move(value));
        return;
    }
    m_values.emplace(name, std::move(value));
    requestRedraw();
}

}  // namespace vt
