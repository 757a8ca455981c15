/*
 * Turns an object id into the words its button shows, by comparing the id with literal names and
 * indexing short word lists with the matching setting. optionLabel answers for values that change:
 * it settles the labels made of a word and a number itself and hands the rest to labelText, whose
 * lists go through pick. fixedOptionLabel and commandCaption search constant tables instead and
 * need no OptionState. When optionLabel gives an empty optional, PaintingShell::refreshLabels
 * leaves the row's text as it is.
 */
#include "shell/option_labels.h"

#include <fmt/format.h>
#include <array>

#include "engine/texts.h"

namespace vt {
namespace {

// The list's length comes from its type, so adding a word widens the accepted range by itself.
// With three words, 2 gives the third, while 3 and -1 give none instead of reading outside the
// array.
template <size_t N>
std::optional<std::string> pick(const std::array<const char*, N>& texts, int value) {
    if (value < 0 || value >= int(N)) return std::nullopt;
    return texts[value];
}

// Shared by the shape and paint pressure settings. The grain setting has its own list of five, so
// a 3 has a word there and none here.
constexpr std::array<const char*, 3> PressureKinds{"Static", "Dynamics", "Dynamics2"};

}  // namespace

namespace {

// The first matching id returns. A brush id whose value is out of range therefore ends in none at
// once and does not reach the later lines. With a null brush or null settings, the ids of that
// block match nothing further down and also end in none.
std::optional<std::string> labelText(std::string_view id, const OptionState& state) {
    if (const data_info* b = state.brush) {
        if (id == "render") return pick(std::array{"Transparent", "Thick", "Moist"}, b->m_renderType);
        if (id == "blendType") return pick(std::array{"Uniform", "Soft Tail", "Hard Tail"}, b->m_blendType);
        if (id == "resetColor_button") return pick(std::array{"No Pen Washing", "Pen Washing"}, b->reset_color);
        if (id == "type")
            return pick(std::array{"Transparent", "Blend", "Thick", "Moist", "Brush Stroke", "Grain", "Basic Model"},
                        b->m_paintType);
        // A part with an empty name shows the same words as its "_info" id further down.
        if (id == "shape_button") return b->m_shapeName.empty() ? std::string("Basic Model") : b->m_shapeName;
        if (id == "grain_button") return b->m_grainName.empty() ? std::string("Grain") : b->m_grainName;
        if (id == "paint_button") return b->m_paintName.empty() ? std::string("Brush Stroke") : b->m_paintName;
        if (id == "grainType") return pick(std::array{"Scale", "Tile"}, b->m_grainType);
        if (id == "_paintType") return pick(std::array{"Overlay", "Thin", "Overlap"}, b->_paintType);
        if (id == "m_shapePressureType") return pick(PressureKinds, b->m_shapePressureType);
        if (id == "m_paintPressureType") return pick(PressureKinds, b->m_paintPressureType);
        if (id == "m_grainPressureType")
            return pick(std::array{"Static", "Dynamics", "Dynamics2", "Dynamics3", "Dynamics4"},
                        b->m_grainPressureType);
    }
    // These stand outside the brush block, so they answer even while the brush pointer is null.
    if (id == "shape_button_info") return "Basic Model";
    if (id == "grain_button_info") return "Grain";
    if (id == "paint_button_info") return "Brush Stroke";
    if (const SysInfo* s = state.settings) {
        if (id == "auto light") return s->light_auto == 1 ? "Dynamic" : "Fixed";
        if (id == "drawToolsType") {
            switch (s->manualToolsType) {
                case 0: return std::nullopt;  // a word and a number
                case 1: return "Mouse";
                case 2: return state.penDeviceLabel;
                case 3: return "System";
                case 4: return "Touch";
                case 5: return "3D Touch";
                default: return std::nullopt;
            }
        }
    }
    if (id == "paper_button") return state.richPaper ? "Rich" : "Standard";
    // Rounded to a whole number, so 44.6 shows as x45. The text says which angle it is, and
    // refreshLabels puts no row title before it.
    if (id == "light_button") return fmt::format("灯光角度 x{:.0f}", state.lightAngles.x);
    if (id == "light_button_y") return fmt::format("灯光角度 y{:.0f}", state.lightAngles.y);
    // An empty paint id falls through to none.
    if (id == "paintButton" && !state.paint.empty()) return state.paint;
    if (id == "engine") return state.gpu_draw == 0 ? "Old" : "New";
    if (id == "shortcut_config") return "快捷键";
    if (id == "layer_type") return "Standard";  // the one type every layer has
    return std::nullopt;
}

}  // namespace

std::optional<OptionLabel> optionLabel(std::string_view id, const OptionState& state) {
    if (const SysInfo* s = state.settings) {
        // The number stays apart from the word because only the word is looked up for translation:
        // level 3 gives "Level" and "3", which refreshLabels joins without a space.
        if (id == "size_button") return OptionLabel{"Level", std::to_string(s->m_mapLevel)};
        // Must be settled before labelText is asked, which has no text for 0. With active device 2
        // this gives "Auto" and "2".
        if (id == "drawToolsType" && s->manualToolsType == 0)
            return OptionLabel{"Auto", std::to_string(state.drawToolsType)};
    }
    if (std::optional<std::string> text = labelText(id, state)) return OptionLabel{*text, ""};
    return std::nullopt;
}

std::optional<std::string> fixedOptionLabel(std::string_view id) {
    static constexpr std::pair<std::string_view, const char*> Fixed[] = {
        {"clear1", "Clear"},
        {"saveDraw1", "Copy"},
        {"save1", "Save"},
        {"reset1", "Reset"},
        {"layer_a", "Transparent"},
        {"layer_type", "Standard"},
        {"layer_move_up", "Move Up"},
        {"layer_move_down", "Move Down"},
        {"clear_layer", "Clear"},
        {"drop_layer", "Drop"},
        {"drop_image", "Drop"},
        {"cancel", "Cancel"},
        {"exit1", "Exit"},
        {"newCanvas1", "New Canvas"},
        {"listDraw1", "Brush Settings"},
        {"light_ui1", "Light Settings"},
        {"saveToPNG1", "Export to PNG"},
        {"add_layer", "New Layer"},
        {"web1", "Web"},
        {"save as1", "save as"},
        {"paperMat_button", "Canvas Type"},
    };
    for (const auto& [name, text] : Fixed) {
        if (name == id) return text;
    }
    return std::nullopt;
}

std::optional<std::string> commandCaption(std::string_view command, Language language) {
    // Short enough for a button at its usual size, on at most two lines.
    struct Caption {
        std::string_view command;
        const char *english, *chinese;
    };
    // Commands are matched whole, so the colon that ends some of them is part of the key.
    static constexpr Caption Captions[] = {
        {"advancedWatercolorProcess", "Advanced Watercolor", "高级水彩"},
        {"canvasHeightMeshBatchRendering", "Relief Beads", "高度颗粒"},
        {"canvasHeightMeshStretch", "Relief Stretch", "颗粒拉伸"},
        {"startDrawRecord", "Start Recording", "开始录制"},
        {"stopDrawRecord", "Stop Recording", "停止录制"},
        {"clearDrawRecord", "Clear Recording", "清除录制"},
        {"saveDrawRecord", "Save Recording", "保存录制"},
        {"loadBrushCloudList", "Cloud Brushes", "云端笔刷"},
        {"submitBrushCloud", "Share Brush", "上传笔刷"},
        {"pasteClipboardImage", "Paste Picture", "粘贴图片"},
        {"listDraw_pro", "Advanced Brush", "高级笔刷"},
        {"tools", "Switch Tool", "切换工具"},
        {"shape", "Shape", "形状"},
        {"grain", "Grain", "颗粒"},
        {"blend", "Layer Blend", "图层混合"},
        {"picker_image", "Pick Patch", "图块取样"},
        {"drawType", "Tapered Start", "渐入笔触"},
        {"humidity_left", "Drier", "更干"},
        {"humidity_right", "Wetter", "更湿"},
        {"OnPen", "Pen Test", "压感测试"},
        {"hide", "Hide Page", "隐藏面板"},
        {"move_layer_up", "Move Up", "上移图层"},
        {"move_layer_down", "Move Down", "下移图层"},
        {"layer_button", "Layers", "图层"},
        {"canvasHeightMeshStretchScale:", "Stretch Scale", "拉伸比例"},
        {"canvasHeightMeshStretchMax:", "Stretch Limit", "拉伸上限"},
    };
    // A getString result equal to the command counts as no entry, and the search goes on in the
    // table above.
    if (const std::string held = getString(command, language); held != command) return held;
    for (const Caption& caption : Captions) {
        // Any language other than Simplified Chinese gets the English caption.
        if (caption.command == command)
            return language == Language::SimplifiedChinese ? caption.chinese : caption.english;
    }
    return std::nullopt;
}

}  // namespace vt
