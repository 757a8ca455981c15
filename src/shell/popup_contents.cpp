// What each settings popup holds: its rows, in the order a painter meets them, and where it opens.
#include "engine/mapping.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "shell/option_labels.h"
#include "shell/painting_shell.h"
#include "widgets/close_ui.h"
#include "widgets/config_mat.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

using Group = CommandTable::Group;

}  // namespace

void PaintingShell::brushPopup() {
    if (closePopup("Image_ui_listDraw_button")) return;
    bufferTemp* buffer = controller();
    // A toggle has no backdrop: its button stays in reach, and so does the canvas.
    draw_ui* panel =
        buffer ? openPopup("Image_ui_listDraw_button", getString("Brushes"), 5, show_menu(nullptr, 0, "listDraw"))
               : nullptr;
    if (!panel) return;
    popupPositionSetUp(*panel);
    placePanel(*panel, {0, 30}, {164, 10}, 1);
    const data_info& brush = buffer->brush().m_info;
    // The texture rows' information buttons open their options.
    buttonRow(*panel, "shape_button", getString("Basic Model"), "button_group");
    buttonRow(*panel, "grain_button", getString("Grain"), "button_group");
    buttonRow(*panel, "paint_button", getString("Paint"), "button_group");
    if (buffer->m_canvasType != 2) buttonRow(*panel, "blendType", getString("Blend Type"), "button_group");
    buttonRow(*panel, "resetColor_button", getString("Pen Washing"));
    if (buffer->m_canvasType <= 1) buttonRow(*panel, "render", getString("Paint Type"));
    if (buffer->m_canvasType != 2) sliderRow(*panel, "m_useHeightMapDraw", brush.m_useHeightMapDraw, 0, 1);
    buttonRow(*panel, "saveDraw", "");
    finishPopup(*panel, 7, 10);
    popupPositionSetUp(*panel);
    closePopup("Image_ui_system_show");
    debug_t = environment().editor ? 1 : 0;
}

void PaintingShell::advancedBrushPopup() {
    if (scene().find("Image_ui_list_button")) return;
    bufferTemp* buffer = controller();
    draw_ui* panel = buffer ? openPopup("Image_ui_list_button", getString("Brush Settings"), 10) : nullptr;
    if (!panel) return;
    const float ui_scale = settings().ui_scale;
    placePanel(*panel, {float(screen().width) - 194 * ui_scale, 0}, {164, 10}, ui_scale);
    const data_info& b = buffer->brush().m_info;
    if (debug_t == 1) {
        buttonRow(*panel, "shape_button_info", "");
        buttonRow(*panel, "grain_button_info", "");
        buttonRow(*panel, "paint_button_info", "");
    }
    buttonRow(*panel, "resetColor_button", "");
    sliderRow(*panel, "blendRate", b.y, 0, 1);
    buttonRow(*panel, "render", "");
    if (debug_t == 1) {
        buttonRow(*panel, "blendType", "");
        buttonRow(*panel, "type", "");
    }
    buttonRow(*panel, "_paintType", "");
    buttonRow(*panel, "grainType", "");
    sliderRow(*panel, "grainScale", b.m_grainScale, 0, 10);
    sliderRow(*panel, "grainLight", b.m_grainLight, 0, 1);
    sliderRow(*panel, "p", b.p, 0, 1);
    sliderRow(*panel, "m_paintScale", b.m_paintScale, 0, 10);
    sliderRow(*panel, "_paintTypeRate", b._paintTypeRate, 0, 10);
    sliderRow(*panel, "m_drawWidthStart", b.m_drawWidthStart, 0, 1);
    sliderRow(*panel, "m_drawWidth", b.m_drawWidth, 0, 1);
    buttonRow(*panel, "saveDraw", "");
    // Shown at the factory's scale it would stand off the screen, or over the bars: it is scaled as the brush
    // popup that it extends.
    finishPopup(*panel, 7, 10);
    closePopup("Image_ui_system_show");
}

void PaintingShell::optionPopup(const std::string& command) {
    const std::string id = command == "blendType_info" ? "blend_button_info" : command;
    const std::string name = "Image_ui_" + id + "_button";
    const std::string button = command == "blendType_info" ? "blend_button" : command.substr(0, command.size() - 5);
    const auto tint = [&](Color shade) {
        SceneObject* owner = scene().find(button);
        Image* image = owner ? owner->getInChildren<Image>() : nullptr;
        if (image) image->color = shade;
    };
    // Its host stands for the open popup. The blending options stay open: their command only greys the button.
    if (scene().find(id + "_menu")) {
        if (command != "blendType_info") closePopup(name);
        tint({0.5f, 0.5f, 0.5f, 1});
        return;
    }
    bufferTemp* buffer = controller();
    const std::string title = command == "shape_button_info"   ? "Basic Model"
                              : command == "grain_button_info" ? "Grain"
                              : command == "paint_button_info" ? "Brush Stroke"
                                                               : "Blend Type";
    draw_ui* panel = buffer ? openPopup(name, getString(title), 5, show_menu(nullptr, 0, id)) : nullptr;
    if (!panel) return;
    const float ui_scale = settings().ui_scale;
    placePanel(*panel, {214 * ui_scale - float(screen().width), 0}, {164, 10}, ui_scale);
    const data_info& b = buffer->brush().m_info;
    if (command == "shape_button_info") {
        buttonRow(*panel, "m_shapePressureType", "");
        if (debug_t == 1) {
            sliderRow(*panel, "shapeRotate", b.m_shapeRotate, 0, 1);
            sliderRow(*panel, "shapeScale", b.m_shapeScale, 0, 5);
        }
        sliderRow(*panel, "m_drawWidthStart", b.m_drawWidthStart, 0, 1);
        sliderRow(*panel, "m_drawWidth", b.m_drawWidth, 0, 1);
    } else if (command == "grain_button_info") {
        buttonRow(*panel, "m_grainPressureType", "");
        if (debug_t == 1) sliderRow(*panel, "grainRotate", b.m_grainRotate, 0, 1);
        sliderRow(*panel, "grainScale", b.m_grainScale, 0, 10);
        buttonRow(*panel, "grainType", "缩放类型");
        sliderRow(*panel, "grainLight", b.m_grainLight, 0, 1);
    } else if (command == "paint_button_info") {
        buttonRow(*panel, "m_paintPressureType", "");
        sliderRow(*panel, "paintRotate", b.m_paintRotate, 0, 1);
        sliderRow(*panel, "m_paintScale", b.m_paintScale, 0, 20);
        sliderRow(*panel, "sideRate", b.sideRate, 0, 1);
        sliderRow(*panel, "p", b.p, 0, 1);
        if (buffer->m_canvasType != 2) sliderRow(*panel, "diluteRate", b.diluteRate, 0, 1);
        buttonRow(*panel, "type", getString("Paint Type"));
    } else {
        sliderRow(*panel, "blendRate", b.y, 0, 0.5f);
        sliderRow(*panel, "rate_a", b.m_rate_a, 0, 1);
        if (debug_t == 1) sliderRow(*panel, "rate_b", b.m_rate_b, 0, 1);
        sliderRow(*panel, "rate_width", b.m_rate_width, 0, 0.5f);
        buttonRow(*panel, "_paintType", getString("Paint Type"));
        sliderRow(*panel, "thicknessRate", b.thicknessRate, 0, 1.5f);
        sliderRow(*panel, "_paintTypeRate", b._paintTypeRate, 0, 10);
    }
    panel->update_menu();
    relist_ui();
    tint({1, 1, 1, 1});
    finishPopup(*panel, 7, 10);
    popupPositionSetUp(*panel);
}

void PaintingShell::systemPopup() {
    if (scene().find("Image_ui_system_show")) return;
    if (ui_menu* layers = scene().find<ui_menu>("layer_button"); layers && layers->itemType == int(PanelState::Open))
        toggleLayerList();
    draw_ui* panel = openPopup("Image_ui_system_show", getString("System"), 50);
    if (!panel) return;
    popupPositionSetUp(*panel);
    placePanel(*panel, {0, 30}, {388, 10}, 1);
    const SysInfo& info = settings();
    if (debug_t == 1) buttonRow(*panel, "size_button", "");
    sliderRow(*panel, "pressure_scale", info.pressure_scale, 0, 6);
    sliderRow(*panel, "pressure_start", info.pressure_start, 0, 0.5f);
    buttonRow(*panel, "drawToolsType", getString("Input Type"));
    buttonRow(*panel, "engine", getString("Engine"));
    buttonRow(*panel, "shortcut_config", "快捷键");
    sliderRow(*panel, "history", float(info.history) / 30, 0, 1);
    sliderRow(*panel, "ui_scale", info.ui_scale, 0.5f, 1.5f);
    sliderRow(*panel, "tools_scale", info.tools_scale, 0.5f, 2.5f);
    finishPopup(*panel, 7, 11);
    // Its place stays live for a while, as the rows settle into it.
    if (ui_pos* at = panel->object().get<ui_pos>()) at->edit_t = 80;
}

void PaintingShell::layerPopup() {
    if (scene().find("Image_ui_layer_show")) return;
    draw_ui* panel = openPopup("Image_ui_layer_show", getString("Layers"), 50);
    if (!panel) return;
    popupPositionSetUp(*panel);
    placePanel(*panel, {0, -50}, {82, 10}, settings().ui_scale);
    panel->pageWidth = 1;
    buttonRow(*panel, "add_layer", getString("New Layer"));
    if (debug_t == 1) sliderRow(*panel, "layer_a", settings().pressure_scale, 0, 1);
    // The layer's type: every layer is of the standard one, which the row shows.
    buttonRow(*panel, "layer_type", getString("Type"));
    buttonRow(*panel, "layer_move_up", getString("Move Up"));
    buttonRow(*panel, "layer_move_down", getString("Move Down"));
    buttonRow(*panel, "clear_layer", getString("Clear"));
    buttonRow(*panel, "drop_layer", getString("Drop"));
    finishPopup(*panel, 10, 10);
    // Its place stays live for a while, as the rows settle into it.
    if (ui_pos* at = panel->object().get<ui_pos>()) at->edit_t = 100;
}

void PaintingShell::lightPopup() {
    if (closePopup("ui_light_view")) return;
    bufferTemp* buffer = controller();
    draw_ui* panel = buffer ? openPopup("ui_light_view", getString("Lights"), 5) : nullptr;
    if (!panel) return;
    popupPositionSetUp(*panel);
    placePanel(*panel, {0, 100}, {388, 10}, 1);
    popupScale(*panel, 7, 11);
    const SysInfo& info = settings();
    const SceneObject* light = scene().find("light");
    const Light* lamp = light ? light->get<Light>() : nullptr;
    sliderRow(*panel, "paperScale", buffer->m_paper_scale, 0, 2);
    sliderRow(*panel, "light", lamp ? lamp->intensity() : 1, 0, 2);
    buttonRow(*panel, "auto light", getString("auto light"));
    // The button is named for its label; it sends the command.
    if (ui_group* inner = scene().find<ui_group>("auto light")) inner->m_id = "autoLight_button";
    // The light angle rows store a moved value v as (v - 0.5) x 30 degrees: they start from the same factor.
    sliderRow(*panel, "light_button", info.light_x / 30 + 0.5f, 0, 1);
    sliderRow(*panel, "light_button_y", info.light_y / 30 + 0.5f, 0, 1);
    sliderRow(*panel, "m_smoothess", info.m_smoothess, 0, 1);
    sliderRow(*panel, "_metallic", info._metallic, 0, 1);
    sliderRow(*panel, "_ambient_occlusion", info._ambient_occlusion, 0, 1);
    sliderRow(*panel, "_paper_grain_scale", info._paper_grain_scale, 0, 1);
    sliderRow(*panel, "_map_scale", info._map_scale, 0, 1);
    sliderRow(*panel, "_paper_ambient", info._map_ambient, 0, 1);
    finishPopup(*panel, 7, 11);
    closePopup("Image_ui_system_show");
}

void PaintingShell::newCanvasPopup() {
    if (scene().find("ui_newCanvas")) return;
    draw_ui* panel = openPopup("ui_newCanvas", getString("New Canvas"), 65);
    if (!panel) return;
    popupPositionSetUp(*panel);
    if (RectTransform* rect = panel->object().get<RectTransform>()) rect->setAnchoredPosition({0, 100});
    // Two fields for the width and height, then the confirm row and the listed sizes.
    for (const auto& [name, value] :
         {std::pair{"paper_width_ui", screen().width}, {"paper_height_ui", screen().height}}) {
        SceneObject* row = scene().instantiate("setting_field", &panel->object());
        if (!row) continue;
        row->setName(std::string(name) + "_row");
        if (InputField* field = row->getInChildren<InputField>()) {
            field->object().setName(name);
            field->setText(std::to_string(value));
        }
        if (Text* label = row->findChild("label") ? row->findChild("label")->get<Text>() : nullptr)
            // The tables name no width and height: the size, and the way it runs.
            label->text = getString("size") + (std::string_view(name) == "paper_width_ui" ? " ↔" : " ↕");
        panel->m_list.emplace_back(row);
    }
    buttonRow(*panel, "paper_a", getString("New Canvas"));
    buttonRow(*panel, "paper_screen", fmt::format("{} x {}", screen().width, screen().height));
    buttonRow(*panel, "paper_b", "600 x 1000");
    buttonRow(*panel, "paper_c", "2000 x 1050");
    buttonRow(*panel, "paper_d", "4000 x 2500");
    finishPopup(*panel, 7, 10);
    // Its place stays live for a while, as the rows settle into it.
    if (ui_pos* at = panel->object().get<ui_pos>()) at->edit_t = 80;
    // The gallery closes, by its own command so that all its parts go; without a gallery there is none to close.
    if (scene().find("showLib")) {
        if (const CommandTable::Entry* close = controller()->commands().find(Group::Debounced, "lib_close"))
            close->action("lib_close");
    }
}

IVec2 PaintingShell::typedCanvasSize() const {
    const auto read = [](const char* name) {
        const InputField* field = scene().find<InputField>(name);
        const std::optional<int> number = field ? parseInt(trimmed(field->text())) : std::nullopt;
        return number.value_or(0);
    };
    return {read("paper_width_ui"), read("paper_height_ui")};
}

void PaintingShell::dropPopup() {
    if (scene().find("Image_ui_system_show1")) return;
    draw_ui* panel = openPopup("Image_ui_system_show1", getString("Drop"), 71);
    if (!panel) return;
    popupPositionSetUp(*panel);
    if (RectTransform* rect = panel->object().get<RectTransform>()) rect->setAnchoredPosition({0, 100});
    // Without a target the confirm button has nothing to delete: it sends nothing.
    buttonRow(*panel, "close:Image_ui_system_show1", getString("Drop"));
    // The English table holds no word for it: its fixed label.
    const std::string cancel = getString("cancel");
    buttonRow(*panel, "cancel", cancel != "cancel" ? cancel : "Cancel");
    finishPopup(*panel, 7, 10);
    // Its place stays live for a while, as the rows settle into it.
    if (ui_pos* at = panel->object().get<ui_pos>()) at->edit_t = 80;
}

void PaintingShell::webNote() {
    const char* configured = std::getenv("VELTRASSIN_WEB_SITE");
    const std::string site = configured && *configured ? configured : DefaultWebSite;
    showText("官网: " + site);
    if (environment().platform == PlatformKind::Windows || scene().find("webNote")) return;
    SceneObject* note = scene().instantiate("webNote", scene().find("Canvas"));
    RectTransform* rect = note ? note->get<RectTransform>() : nullptr;
    if (!rect) return;
    note->setName("webNote");
    rect->setAnchoredPosition({0, 0});
    rect->sizeDelta = {float(screen().width), float(screen().height)};
    if (SceneObject* heading = note->findChild("title")) heading->get<Text>()->text = getString("Web");
    if (SceneObject* address = note->findChild("address")) address->get<Text>()->text = site;
    relist_ui();
}

void PaintingShell::workPathPopup() {
    // The work folder shares its popup's name with the system settings, which make way for it.
    if (SceneObject* open = scene().find("Image_ui_system_show")) {
        if (open->findChild("workPath_row")) return;
        closePopup("Image_ui_system_show");
    }
    draw_ui* panel = openPopup("Image_ui_system_show", getString("Work Path"), 53);
    if (!panel) return;
    popupPositionSetUp(*panel);
    if (RectTransform* rect = panel->object().get<RectTransform>()) rect->setAnchoredPosition({0, 100});
    if (SceneObject* row = scene().instantiate("setting_field", &panel->object())) {
        row->setName("workPath_row");
        if (InputField* field = row->getInChildren<InputField>()) {
            field->object().setName("workPath_ui");
            field->setText(settings().workPath);
        }
        if (Text* label = row->findChild("label") ? row->findChild("label")->get<Text>() : nullptr)
            label->text = getString("Work Path");
        panel->m_list.emplace_back(row);
    }
    buttonRow(*panel, "saveWorkPath", getString("Save"));
    finishPopup(*panel, 7, 10);
    if (ui_pos* at = panel->object().get<ui_pos>()) at->edit_t = 80;
}

void PaintingShell::pagePanel() {
    if (closePopup("m_ui")) return;
    draw_ui* panel = openPopup("m_ui", "", 5);
    if (!panel) return;
    // Two columns of six rows a page, paged by the arrows in its title.
    panel->pageWidth = 2;
    // Each control is named for its command. It shows the words of the tables where they hold them, the label that
    // the same command carries elsewhere, or a caption of its own; the canvas sizes as numbers.
    const std::pair<const char*, std::string> buttons[] = {
        {"advancedWatercolorProcess", ""},
        {"canvasHeightMeshBatchRendering", ""},
        {"canvasHeightMeshStretch", ""},
        {"startDrawRecord", ""},
        {"stopDrawRecord", ""},
        {"clearDrawRecord", ""},
        {"saveDrawRecord", ""},
        {"loadBrushCloudList", ""},
        {"submitBrushCloud", ""},
        {"loadFromPNG", ""},
        {"pasteClipboardImage", ""},
        {"listDraw_pro", ""},
        {"paper_b", "600 x 1000"},
        {"paper_c", "2000 x 1050"},
        {"paper_d", "4000 x 2500"},
        {"paper_screen", fmt::format("{} x {}", screen().width, screen().height)},
        {"move_layer_up", ""},
        {"move_layer_down", ""},
        {"drop_config", getString("Drop")},
        {"tools", ""},
        {"shape", ""},
        {"grain", ""},
        {"blend", ""},
        {"light_button", ""},
        {"light_button_y", ""},
        {"saveDraw1", getString("Copy")},
        {"layer_button", ""},
        {"hotkey_config", "快捷键"},
        {"picker_image", ""},
        {"light_ui", getString("Light Settings")},
        {"paperMat_button", getString("Canvas Type")},
        {"drawType", ""},
        {"humidity_left", ""},
        {"humidity_right", ""},
        {"OnPen", ""},
        {"hide", ""},
    };
    for (const auto& [command, caption] : buttons)
        buttonRow(*panel, command,
                  caption.empty() ? commandCaption(command, environment().language).value_or("") : caption);
    // The stretch scale and maximum send their prefix commands with the value.
    sliderRow(*panel, "canvasHeightMeshStretchScale:", 1, 0, 20);
    sliderRow(*panel, "canvasHeightMeshStretchMax:", 1, 0, 30);
    for (const char* id : {"canvasHeightMeshStretchScale:", "canvasHeightMeshStretchMax:"}) {
        const SceneObject* row = scene().find(std::string("row_") + id);
        const ui_group* group = row ? row->get<ui_group>() : nullptr;
        if (group && group->m_text) group->m_text->text = commandCaption(id, environment().language).value_or(id);
    }
    pageArrows(*panel);
    panel->update_menu1();
    popupScale(*panel, 7, 10);
    relist_ui();
    settlePopup(*panel);
}

}  // namespace vt
