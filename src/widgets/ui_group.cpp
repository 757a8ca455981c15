/*
 * Runs one row of a settings panel, from showing a value to storing it. onSet fills the row in,
 * onValue takes slider movement, and onButton takes taps and the words of list rows. A changed
 * value replaces the label for a moment, while delayed calls bring the label back and run onSave.
 * onSave picks the target by m_id: a brush field, a system setting or a command to the host,
 * followed by the preview, redraw or save it needs. The id is therefore both the label key and the
 * storage key.
 */
#include "widgets/ui_group.h"

#include <fmt/format.h>

#include "platform/runtime.h"
#include "widgets/close_ui.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_menu.h"

namespace vt {
namespace {

struct Label {
    std::string_view id, text;
};

// clang-format off
constexpr Label FixedLabels[] = {
    {"size", "尺寸"}, {"m_paintScale", "笔刷缩放"}, {"blendRate", "混合比例"}, {"p", "厚度"},
    {"rate_a", "混合偏移"}, {"m_useHeightMapDraw", "附着力"}, {"rate_b", "混合尺寸"}, {"pressure_scale", "压感缩放"},
    {"rate_width", "细腻度"}, {"pressure_start", "压感基础值"}, {"houdu", "厚度"}, {"type", "Type"},
    {"light", "灯光"}, {"light_button", "灯光 X"}, {"m_smoothess", "光滑"}, {"light_button_y", "灯光 Y"},
    {"_metallic", "质感"}, {"rateGroup", "混色"}, {"_ambient_occlusion", "颜料体积"}, {"pressureGroup", "随机"},
    {"_paper_ambient", "画布亮度"}, {"RotateGroup", "笔刷随机"}, {"_paper_grain_scale", "画布缩放"},
    {"shapeRotate", "旋转"}, {"_map_scale", "画布颗粒缩放"}, {"shapeScale", "缩放"}, {"paperScale", "画布缩放"},
    {"paintRotate", "旋转"}, {"grainScale", "颗粒缩放"}, {"thicknessRate", "覆盖粘度"}, {"grainLight", "颗粒深度"},
    {"m_drawWidth", "尺寸"}, {"grainType", "颗粒类型"}, {"m_drawWidthStart", "基础尺寸"}, {"grainRotate", "颗粒角度"},
    {"_paintTypeRate", "覆盖通透度"}, {"sideRate", "颜料挤出"}, {"diluteRate", "稀释度"},
};
// clang-format on

/// Ids whose label is a localised English key.
constexpr Label LocalisedLabels[] = {{"ui_scale", "UI Scale"},
                                     {"tools_scale", "Tools Scale"},
                                     {"cancel", "Cancel"},
                                     {"saveDraw", "Save"},
                                     {"canvasHeightMeshStretchScale:", "Relief Stretch Scale"},
                                     {"canvasHeightMeshStretchMax:", "Relief Stretch Max"}};

/// A popup's backdrop goes with the popup it guards, as a press on it would take both.
void closeBackdrop(SceneObject& backdrop) {
    if (const close_ui* guard = backdrop.get<close_ui>(); guard && guard->m_ui) guard->m_ui->destroy();
    backdrop.destroy();
}

/// The number as the general decimal form shows it: up to 7 significant digits.
std::string general(float value) { return fmt::format("{:.7g}", value); }

}  // namespace

// Returns the first match, or an empty string for an id without a fixed label, which onSetText
// takes as a cue to look further.
std::string ui_group::fixedLabel(std::string_view id) {
    for (const Label& label : FixedLabels) {
        if (label.id == id) return std::string(label.text);
    }
    return "";
}

// Calls are told apart by name, so a new save doesn't cancel the pending label. onValue and
// onButton share the name "onSetText", so a tap also replaces the label call of an earlier drag.
void ui_group::rearm(const std::string& name, double delay, std::function<void()> action) {
    // Only the latest survives: a drag that keeps moving saves once, after its last change.
    cancelInvoke(name);
    invokeLater(name, delay, std::move(action));
}

// Looks the host up on first need and keeps it. The result can still be null, which the callers
// check.
WidgetHost* ui_group::controller() {
    if (!m_info) m_info = findWidgetHost();
    return m_info.get();
}

// m_info and m_id must be set before onSetText, which reads both. The raw id is written first and
// stays visible if no label is found for it.
void ui_group::onSet(WidgetHost* c_info, const std::string& c_id, float c_value, float c_start, float c_end,
                     SceneObject*, const std::string&, SceneObject*) {
    m_info = c_info;
    m_id = c_id;
    m_start = c_start;
    m_end = c_end;
    if (m_text) m_text->text = c_id;
    onSetText();
    m_value = c_value;
    if (m_buttonText) m_buttonText->text = general(m_value);
    // The slider works in fractions of m_end: a value of 3 with an end of 4 sits at 0.75. An end
    // of 0 gives position 0 instead of a division by zero.
    if (m_slider) m_slider->setNormalizedValue(m_end != 0 ? m_value / m_end : 0);
}

void ui_group::onValue(float position) {
    m_value = m_end * position;
    // While the row is still loading the value is taken over, but it is neither shown nor saved,
    // so filling in the slider doesn't count as an edit.
    if (m_load_t < LoadSteps) return;
    if (m_text) m_text->text = fmt::format("{:.2f}", m_value);
    rearm("onSetText", SaveDelay, [this] { onSetText(); });
    rearm("onSave", SaveDelay, [this] { onSave(); });
}

// Looks for a label in order: the host's string for the id, the fixed table, then an English key
// passed through the host. getString returning the id itself counts as no translation. An id found
// nowhere leaves the text as it is.
void ui_group::onSetText() {
    if (!m_text) return;
    WidgetHost* owner = controller();
    if (owner) {
        const std::string localised = owner->getString(m_id);
        if (localised != m_id) {
            m_text->text = localised;
            return;
        }
    }
    if (const std::string fixed = fixedLabel(m_id); !fixed.empty()) {
        m_text->text = fixed;
        return;
    }
    for (const Label& label : LocalisedLabels) {
        if (label.id == m_id) m_text->text = owner ? owner->getString(label.text) : std::string(label.text);
    }
}

// The id is matched against the two tables first, which return on a hit, and then against the
// chain below. The brush record may be null; its write is then skipped, but the preview or redraw
// still runs.
void ui_group::onSave() {
    WidgetHost* owner = controller();
    if (!owner) return;
    const float v = m_value;
    data_info* brush = owner->brushRecord();
    SysInfo& settings = owner->settings();
    const auto preview = [&] { owner->onButton("show_image"); };
    const auto saveSettings = [&] { owner->onButton("saveSystemInfo"); };
    const auto redraw = [&] { owner->reDraw(); };
    // Brush fields that are written as they are, then previewed.
    const std::pair<std::string_view, float data_info::*> brushFields[] = {
        {"blendRate", &data_info::y},
        {"rate_a", &data_info::m_rate_a},
        {"rate_b", &data_info::m_rate_b},
        {"rate_width", &data_info::m_rate_width},
        {"grainScale", &data_info::m_grainScale},
        {"grainLight", &data_info::m_grainLight},
        {"shapeRotate", &data_info::m_shapeRotate},
        {"grainRotate", &data_info::m_grainRotate},
        {"paintRotate", &data_info::m_paintRotate},
        {"_paintTypeRate", &data_info::_paintTypeRate},
        {"p", &data_info::p},
        {"m_paintScale", &data_info::m_paintScale},
        {"m_shapeScale", &data_info::m_shapeScale},
        // The developer scale row of the shape options is keyed "shapeScale"; it scales the same field.
        {"shapeScale", &data_info::m_shapeScale},
        {"m_useHeightMapDraw", &data_info::m_useHeightMapDraw},
        {"m_drawWidthStart", &data_info::m_drawWidthStart},
        {"m_drawWidth", &data_info::m_drawWidth},
    };
    // A further brush field of type float that needs just a preview takes one more table row; the
    // loop writes it through the member pointer.
    for (const auto& [id, field] : brushFields) {
        if (m_id != id) continue;
        if (brush) brush->*field = v;
        preview();
        return;
    }
    const std::pair<std::string_view, const char*> paperRows[] = {{"_paper_grain_scale", "_paper_grain_scale"},
                                                                  {"_map_scale", "_map_scale"},
                                                                  {"_paper_ambient", "_paper_ambient"}};
    for (const auto& [id, parameter] : paperRows) {
        if (m_id != id) continue;
        if (m_id == "_paper_grain_scale") settings._paper_grain_scale = v;
        if (m_id == "_map_scale") settings._map_scale = v;
        // This id is stored under a different name, _map_ambient, while the material parameter
        // keeps the id's name.
        if (m_id == "_paper_ambient") settings._map_ambient = v;
        owner->setPaperMaterial(parameter, v);
        redraw();
        saveSettings();
        return;
    }
    // The colon is part of the command: "canvasHeightMeshStretchMax:" at 1.5 is sent as
    // "canvasHeightMeshStretchMax:1.50".
    if (m_id.ends_with(':')) {
        // A row of a prefix command sends the command with its value.
        owner->onButton(fmt::format("{}{:.2f}", m_id, v));
    } else if (m_id == "size") {
        // Whole numbers only: 7.9 is stored as 7.
        if (brush) brush->size = truncInt((v));
    } else if (m_id == "paperScale") {
        if (bufferTemp* buffer = owner->controller()) buffer->m_paper_scale = v;
        redraw();
        saveSettings();
    } else if (m_id == "tools_scale") {
        // Clamped before it is stored, so an extreme slider position can't shrink or blow up the
        // tools beyond use.
        settings.tools_scale = std::clamp(v, 0.5f, 2.5f);
        saveSettings();
        owner->on_ui_scale();
    } else if (m_id == "light") {
        owner->OnColor_light(v);
    } else if (m_id == "m_smoothess") {
        owner->onPaperMat_smoothess(v);
    } else if (m_id == "_metallic") {
        owner->onPaperMat_metallic(v);
    } else if (m_id == "_ambient_occlusion") {
        settings._ambient_occlusion = v;
        owner->setPaperMaterial("_ambient_occlusion", v);
        saveSettings();
        redraw();
    } else if (m_id == "pressure_scale" || m_id == "pressure_start") {
        (m_id == "pressure_scale" ? settings.pressure_scale : settings.pressure_start) = v;
        saveSettings();
    } else if (m_id == "light_button" || m_id == "light_button_y") {
        (m_id == "light_button" ? settings.light_x : settings.light_y) = (v - 0.5f) * 30;
        // The slider's middle means no offset: 0.5 gives 0, while 0 and 1 give -15 and 15. The
        // light is turned after the setting is written.
        owner->turnLight();
        saveSettings();
    } else if (m_id == "sideRate" || m_id == "diluteRate") {
        m_id == "sideRate" ? owner->onSide(v) : owner->onDiluteRate(v);
        redraw();
        preview();
    } else if (m_id == "thicknessRate") {
        if (brush) brush->thicknessRate = v;
        redraw();
        preview();
    } else if (m_id == "history") {
        // The slider's fraction stands for up to 30 steps: 0.5 becomes 15.
        settings.history = truncInt((v * 30));
        saveSettings();
    } else if (m_id == "ui_scale") {
        settings.ui_scale = std::clamp(v, 0.5f, 1.5f);
        owner->on_ui_scale();
        saveSettings();
    } else if (m_id == "blendGroup") {
        // One slider drives three fields that also have rows of their own, so moving it overwrites
        // what those rows set. At 1 they become 1, 0.65 and 0.63.
        if (brush) {
            brush->y = v;
            brush->m_rate_a = v * 0.65f;
            brush->m_rate_width = v * 0.63f;
        }
        preview();
    } else if (m_id == "pressureGroup") {
        // The types are switched on in stages: 0.5 sets the shape's alone, 0.7 sets both, and 0.3
        // or less writes neither.
        if (brush && v > 0.3f) brush->m_shapePressureType = 1;
        if (brush && v > 0.6f) brush->m_grainPressureType = 1;
        preview();
    } else if (m_id == "RotateGroup") {
        if (brush) {
            brush->m_shapeRotate = v;
            brush->m_paintRotate = v * 0.6f;
        }
        preview();
    }
}

void ui_group::onButton(const std::string& c_str) {
    // For a list row the value is its index in the list. It is read before the taps below can
    // change m_value.
    const int index = truncInt((m_value));
    ui_menu* owningMenu = m_button_pre ? m_button_pre->get<ui_menu>() : nullptr;
    // A list row is its menu's first; the dispatcher then hears the word as well (it restarts the debounce).
    const bool listRow = c_str == "row";
    if (listRow && owningMenu) owningMenu->onRow(index);
    // This word and "drop_image" are finished here: they return before the value is clamped and
    // before the host hears anything.
    if (c_str == "infoButton") {
        if (owningMenu) owningMenu->onTouchInfo(index);
        if (m_bak) m_bak->destroy();
        return;
    }
    if (c_str == "drop_image") {
        if (ui_menu* gallery = scene().find<ui_menu>("showLib")) gallery->onTouchInfoButton("drop", index);
        if (m_bak) closeBackdrop(*m_bak);
        return;
    }
    if (c_str == "touch" && owningMenu) owningMenu->mouse_t = 60;
    WidgetHost* owner = controller();
    // The value of a list row is its index in the list, not a value within the row's range: it stays as it is.
    if (!listRow) {
        // A step up is capped at m_end and a step down stops at 0, so a tap at either end changes
        // nothing. Other words pass through the same limits.
        if (c_str == "right") m_value += TapStep;
        m_value = std::min(m_value, m_end);
        if (c_str == "left") m_value -= TapStep;
        m_value = std::max(m_value, 0.f);
    }
    SceneObject* parent = object().parent();
    if (c_str == "right" || c_str == "left") {
        if (m_slider) m_slider->setNormalizedValue(m_end != 0 ? m_value / m_end : 0);
    } else if (c_str == "next" || c_str == "back") {
        // Paging belongs to the panel that holds the row, so the host isn't told.
        if (draw_ui* panel = parent ? parent->get<draw_ui>() : nullptr) panel->onButton(c_str);
    } else if (c_str == "info") {
        // An info button is a group of its own inside the row it explains, so the id comes from
        // the parent: "size" is sent as "size_info".
        const ui_group* row = parent ? parent->get<ui_group>() : nullptr;
        if (row && owner) owner->onButton(row->m_id + "_info");
    } else if (owner) {
        owner->onButton(c_str);
    }
    if ((c_str == "right" || c_str == "left") && m_text) m_text->text = fmt::format("{:.2f}", m_value);
    // Comes after the host has heard "cancel", as closing the backdrop takes the popup along.
    if (c_str == "cancel" && m_bak) closeBackdrop(*m_bak);
    rearm("onSetText", TapLabelDelay, [this] { onSetText(); });
}

}  // namespace vt
