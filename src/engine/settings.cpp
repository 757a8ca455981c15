#include "engine/settings.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/text.h"

namespace vt {

void SysInfo::sanitize() {
    m_smoothess = ClampFinite(m_smoothess, 0, 1, 0.83f);
    _metallic = ClampFinite(_metallic, 0, 1, 0);
    _ambient_occlusion = ClampFinite(_ambient_occlusion, 0, 1, 0.719f);
    _paper_grain_scale = ClampFinite(_paper_grain_scale, 0, 1, 0.45f);
    _map_scale = ClampFinite(_map_scale, 0, 1, 0.79f);
    _map_ambient = ClampFinite(_map_ambient, 0, 1, 0.5f);
    m_paper_scale = ClampFinite(m_paper_scale, 0.01f, 4, 1);
    ui_scale = ClampFinite(ui_scale, 0.5f, 1.5f, 1);
    light_x = FiniteOrDefault(light_x, 0.68f);
    light_y = FiniteOrDefault(light_y, 0.5f);
    pressure_scale = ClampFinite(pressure_scale, 0, 6, 1);
    pressure_start = ClampFinite(pressure_start, 0, 0.5f, 0);
    tools_scale = ClampFinite(tools_scale, 0.5f, 2.5f, 1.5f);
}

void SysInfo::reset(int canvasType) {
    m_smoothess = 0.83f;
    _metallic = canvasType == 2 ? 1 : 0;
    _ambient_occlusion = 1;
    _paper_grain_scale = 0.17f;
    _map_scale = 0.6f;
    _map_ambient = 0.6f;
    m_mapLevel = 0;
    ui_scale = 1;
    light_x = 0.68f;
    light_y = 0.5f;
    light_auto = 0;
    pressure_scale = 1;
    pressure_start = 0.15f;
    manualToolsType = 0;
    tools_scale = 1.5f;
    ui_color = {0.95f, 0.95f, 0.95f, 1};
    ui_text_color = {0.15f, 0.15f, 0.15f, 1};
    ui_image_color = {0.15f, 0.15f, 0.15f, 1};
    ui_image_text_color = {0.95f, 0.95f, 0.95f, 1};
}

bool SettingsFile::exists() const { return files::exists(m_path); }

SysInfo SysInfo::parse(std::string_view text) {
    const json::Document document(text);
    const json::Value root = document.root();
    // What the file lacks reads as zero or empty, as a record that starts blank would.
    SysInfo stored;
    json::forEachField(stored, [](std::string_view, auto& field) { field = std::decay_t<decltype(field)>{}; });
    json::readValue(root, stored);
    // Except where zero breaks the application: colours that are not there would make the panels and their texts
    // invisible, and a pressure scale that is not there would make every stroke paint nothing.
    const SysInfo defaults;
    for (auto [field, name] : {std::pair{&SysInfo::ui_color, "ui_color"},
                               {&SysInfo::ui_text_color, "ui_text_color"},
                               {&SysInfo::ui_image_color, "ui_image_color"},
                               {&SysInfo::ui_image_text_color, "ui_image_text_color"}}) {
        if (!root.member(name)) stored.*field = defaults.*field;
    }
    if (!root.member("pressure_scale")) stored.pressure_scale = defaults.pressure_scale;

    // A file is outside input: a text longer than any path is no setting, and whole numbers keep to their choices.
    json::forEachField(stored, [](std::string_view, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            if (field.size() > MaxTextBytes) field.clear();
        }
    });
    const auto choice = [](int& value, int last) {
        if (value < 0 || value > last) value = 0;
    };
    choice(stored.m_mapLevel, 3);
    choice(stored.paper_type, 1);
    choice(stored.light_auto, 1);
    choice(stored.manualToolsType, 5);
    choice(stored.engine, 1);
    stored.history = std::clamp(stored.history, 0, 30);
    return stored;
}

std::optional<SysInfo> SettingsFile::read() const {
    try {
        if (!exists()) return std::nullopt;
        const std::string text = files::readText(m_path);
        if (trimmed(text).empty()) return std::nullopt;
        return SysInfo::parse(text);
    } catch (const std::exception& failure) {
        logWarning("the settings file cannot be read: {}", failure.what());
        return std::nullopt;
    }
}

void SettingsFile::write(const SysInfo& settings) const {
    files::createFolder(files::folderOf(m_path));
    files::writeText(m_path, json::stringify(settings));
}

}  // namespace vt
