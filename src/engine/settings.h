// The user's settings, kept as "systemInfo.json" in the persistent data folder.
#pragma once

#include <optional>
#include <string>

#include "platform/core/json.h"

namespace vt {

struct SysInfo {
    std::string m_filePath, m_drawPath, m_eraserPath, m_daubPath;
    float m_smoothess = 0.83f;
    float _metallic = 0;
    float _ambient_occlusion = 0.719f;
    float _paper_grain_scale = 0.45f;
    float _map_scale = 0.79f;
    float _map_ambient = 0.5f;
    float m_paper_scale = 0;
    int m_mapLevel = 0;
    float ui_scale = 1;
    int paper_type = 0;
    float light_x = 0.68f, light_y = 0.5f;  ///< degrees, added to the light's base angles
    int light_auto = 0;
    float pressure_scale = 1, pressure_start = 0;
    std::string workPath;
    int toolsType = 0;
    int manualToolsType = 0;
    std::string ver_string;
    int draw_system = 0;
    int engine = 0;  ///< render path: 0 material, 1 compute
    int history = 0;
    float tools_scale = 1.5f;
    Color ui_color{0.25f, 0.25f, 0.25f, 1};
    Color ui_text_color{0.85f, 0.85f, 0.85f, 1};
    Color ui_image_color{0.86f, 0.86f, 0.86f, 1};
    Color ui_image_text_color{0.15f, 0.15f, 0.15f, 1};

    VT_FIELDS(m_filePath, m_drawPath, m_eraserPath, m_daubPath, m_smoothess, _metallic, _ambient_occlusion,
              _paper_grain_scale, _map_scale, _map_ambient, m_paper_scale, m_mapLevel, ui_scale, paper_type, light_x,
              light_y, light_auto, pressure_scale, pressure_start, workPath, toolsType, manualToolsType, ver_string,
              draw_system, engine, history, tools_scale, ui_color, ui_text_color, ui_image_color, ui_image_text_color)

    /// The longest text a settings file may hold: no path is longer.
    static constexpr size_t MaxTextBytes = 4096;

    /// The record a settings file holds. Fields it lacks are zero or empty, but for the colours and the pressure
    /// scale, which keep their defaults; overlong texts are emptied and whole numbers outside their choices are 0.
    /// Throws json::Error.
    static SysInfo parse(std::string_view text);
    /// Non-finite numbers take their defaults and every number is brought into its range.
    void sanitize();
    /// The values of the command "reset"; paths, paper scale and type, render path and history stay.
    void reset(int canvasType);
    /// The render path to use: anything but 1 is the material path.
    int renderPath() const { return engine == 1 ? 1 : 0; }
};

/// The settings file in `folder`, which holds "systemInfo.json".
class SettingsFile {
public:
    explicit SettingsFile(std::string folder) : m_path(std::move(folder) + "/systemInfo.json") {}

    const std::string& path() const { return m_path; }
    bool exists() const;
    /// The stored record; none when the file is missing, empty or unreadable.
    std::optional<SysInfo> read() const;
    /// Replaces the file in one step. Throws std::runtime_error, leaving the old file whole.
    void write(const SysInfo& settings) const;

private:
    std::string m_path;
};

}  // namespace vt
