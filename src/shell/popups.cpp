// The settings popups: each is a settings panel of slider and button rows on the canvas interface, over a
// backdrop that closes it. A popup is found, and closed, under the one name it is built with, so each opens once
// and each toggle closes it.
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

/// Rows of a page of a long popup on a portrait screen.
constexpr int PortraitPageRows = 12;

/// Popup sizes in cells on a desktop: across in landscape, across in portrait.
constexpr float PopupLandscapeCells = 14, PopupPortraitCells = 20;

std::string backdropName(const std::string& popup) { return popup + "_background"; }

}  // namespace

void PaintingShell::registerPopupCommands() {
    CommandTable& commands = controller()->commands();
    commands.add("listDraw", Group::Debounced, [this](auto&) { brushPopup(); });
    commands.add("listDraw_pro", Group::Debounced, [this](auto&) { advancedBrushPopup(); });
    for (const char* name : {"shape_button_info", "grain_button_info", "paint_button_info", "blendType_info"})
        commands.add(name, Group::Debounced, [this](const std::string& command) { optionPopup(command); });
    commands.add("sys_config", Group::Debounced, [this](auto&) { systemPopup(); });
    commands.add("layer_config", Group::Debounced, [this](auto&) { layerPopup(); });
    commands.add("light_ui", Group::Debounced, [this](auto&) { lightPopup(); });
    commands.add("newCanvas", Group::Debounced, [this](auto&) { newCanvasPopup(); });
    commands.add("drop_config", Group::Debounced, [this](auto&) { dropPopup(); });
    commands.add("web", Group::Debounced, [this](auto&) { webNote(); });
    commands.add("workPath", Group::Debounced, [this](auto&) { workPathPopup(); });
    commands.add("saveWorkPath", Group::Debounced, [this](auto&) {
        InputField* field = scene().find<InputField>("workPath_ui");
        bufferTemp* buffer = controller();
        if (!field || !buffer) return;
        std::string folder(trimmed(field->text()));
        if (!folder.empty() && !folder.ends_with('/')) folder += '/';
        if (!folder.empty()) buffer->m_sysInfo.workPath = folder;
        WidgetHost::onButton("saveSystemInfo");
        closePopup("ui_workPath");
    });
}

bool PaintingShell::closePopup(const std::string& name) {
    SceneObject* popup = scene().find(name);
    if (SceneObject* backdrop = scene().find(backdropName(name))) backdrop->destroy();
    if (!popup) return false;
    popup->destroy();
    return true;
}

SceneObject& PaintingShell::popupCloser(SceneObject& guarded, const std::string& name) {
    // A press anywhere outside the popup closes it; the dim is light, so that the canvas stays in view.
    SceneObject& backdrop = scene().create(name);
    MaterialPtr dim = widgetMaterial(WidgetLook::Backdrop);
    dim->set("_bgColor", Color{0.05f, 0.05f, 0.07f, 0});
    dim->set("_a", 0);
    backdrop.add<MeshRenderer>(ui_touch::quad9(getScreenWidthInGame(), getScreenHeightInGame(), {0.5f, 0.5f}), dim);
    // A popup opened over another has its backdrop nearer, so that a press beside it closes it first.
    const float nearer = 0.001f * float(scene().all<close_ui>().size());
    backdrop.setPosition({0, 0, 0.1f - nearer});
    backdrop.layer = Layer::Ui;
    backdrop.tag = "background";
    backdrop.add<Collider>();
    backdrop.add<close_ui>().m_ui = &guarded;
    return backdrop;
}

SceneObject* PaintingShell::config_menu(SceneObject* image, int type) {
    const bool landscape = float(screen().width) / float(std::max(screen().height, 1)) > 1;
    const int c = type == 5 || (type > 0 && landscape) ? 2 : 1;
    // The scale of a page of six rows in four fifths of the safe height, two columns between a fifth and two
    // fifths of the screen's width.
    float d = GetValidScreenSafeArea().height * 0.79f / 480;
    if (c != 1) {
        const float width = float(screen().width), across = float(c) * 180;
        if (across * d / width > 0.4f) d = width * 0.4f / across;
        if (across * d / width < 0.2f) d = width * 0.2f / across;
    }
    // The types that stand over a closing backdrop, and their panels.
    static const std::map<int, std::string> guardedPanels = {
        {50, "menu_width"}, {53, "workPath1"}, {60, "system_menuView"}, {65, "NewCanvas"}, {71, "get_button"}};
    const auto guarded = guardedPanels.find(type);
    const std::string panelName = guarded != guardedPanels.end() ? guarded->second
                                  : type == 5                    ? "menu_width"
                                  : c == 2                       ? "Image_ui_width"
                                                                 : "Image_ui";
    SceneObject* canvas = scene().find("Canvas_popup");
    if (!canvas) canvas = scene().find("Canvas");
    SceneObject* panel = canvas ? scene().instantiate(panelName, canvas) : nullptr;
    if (!panel) return nullptr;
    // A list menu is a world widget, not a part of the canvas.
    if (!panel->get<RectTransform>()) panel->setParent(nullptr);
    if (config_mat* look = panel->get<config_mat>()) look->m_target = panel;
    panel->tag = "touch";
    draw_ui* settings = panel->get<draw_ui>();
    if (settings) {
        settings->pageSize = 6;
        settings->pageWidth = c;
        settings->m_scale = 0.9f * d;
    }
    if (guarded != guardedPanels.end()) {
        SceneObject& closer =
            popupCloser(image ? *image : *panel, type == 65 ? "ui_newCanvas_background" : "backgroundImage");
        if (settings) settings->m_backButton = &closer;
    }
    return panel;
}

draw_ui* PaintingShell::show_menu(SceneObject* /*old*/, int /*type*/, const std::string& menu_id) {
    // The host of the list menu; every popup of this kind shows settings rows rather than a list, so it holds no
    // list menu of its own.
    if (SceneObject* old = scene().find(menu_id + "_menu")) old->destroy();
    scene().create(menu_id + "_menu");
    SceneObject* panel = config_menu(nullptr, 5);
    if (panel) panel->setName("Image_ui_" + menu_id + "_button");
    return panel ? panel->get<draw_ui>() : nullptr;
}

draw_ui* PaintingShell::openPopup(const std::string& name, const std::string& title, int type, draw_ui* built) {
    SceneObject* panelObject = built ? &built->object() : config_menu(nullptr, type);
    draw_ui* panel = panelObject ? panelObject->get<draw_ui>() : nullptr;
    if (!panel) return nullptr;
    panelObject->setName(name);
    if (SceneObject* closer = panel->m_backButton.get()) closer->setName(backdropName(name));
    // The page panel makes way for a popup opened from it, which would otherwise stand over it.
    if (name != "m_ui") closePopup("m_ui");
    // Rows come from the popup's builder; its page is as long as they need.
    panel->pageSize = 100;
    if (SceneObject* heading = panelObject->findChild("title")) {
        if (Text* text = heading->get<Text>()) text->text = title;
    }
    // Its own close button, in the top-right corner of the title.
    SceneObject& shut = panelObject->createChild("close_" + name);
    RectTransform& shutRect = rectOn(shut, {34, 34});
    setAnchors(shutRect, {1, 1}, {1, 1});
    shutRect.setAnchoredPosition({-26, -26});
    Image& cross = shut.add<Image>();
    cross.material = widgetUiMaterial(WidgetLook::Panel, "close");
    shut.add<Button>();
    shut.add<ui_group>().m_id = "close:" + name;
    return panel;
}

void PaintingShell::layoutGrid(draw_ui& panel, int columns, int perPage) {
    // The rows in columns, left to right and then down, under the title; a page at a time when they are paged.
    RectTransform* rect = panel.object().get<RectTransform>();
    if (!rect) return;
    const float b = float(panel.bian), title = 50;
    const int n = panel.rowCount();
    const int pages = perPage > 0 ? std::max((n + perPage - 1) / perPage, 1) : 1;
    int& page = m_popupPages[panel.object().name()];
    page = std::clamp(page, 0, pages - 1);
    const int first = perPage > 0 ? page * perPage : 0, shown = perPage > 0 ? perPage : n;
    // Every page is as large as the first, so the panel does not change its size as it pages.
    const int lines = (std::min(shown, n) + columns - 1) / std::max(columns, 1);
    const Vec2 size{float(columns) * (draw_ui::RowWidth + b) + b, float(lines) * (draw_ui::RowHeight + b) + b + title};
    rect->setSize(0, size.x);
    rect->setSize(1, size.y);
    // A page is as many rows deep as the grid.
    panel.pageSize = std::max(lines, 1);
    for (int i = 0; i < n; ++i) {
        SceneObject* row = panel.m_list[i].get();
        RectTransform* rowRect = row ? row->get<RectTransform>() : nullptr;
        if (!rowRect) continue;
        row->setActive(i >= first && i < first + shown);
        row->setLocalScale(Vec3(1));
        const float column = float((i - first) % columns), line = float((i - first) / columns);
        // A row wider than a column stands in the middle.
        const bool wide = rowRect->size().x > 1.5f * draw_ui::RowWidth;
        rowRect->setAnchoredPosition(
            {wide ? 0 : b + column * (draw_ui::RowWidth + b) + draw_ui::RowWidth / 2 - size.x / 2,
             size.y / 2 - title - line * (draw_ui::RowHeight + b) - draw_ui::RowHeight / 2});
    }
    showPageButtons(panel, pages > 1);
}

void PaintingShell::showPageButtons(draw_ui& panel, bool shown) {
    // Two arrows in the title's corner, left of the close button: back and on by a page.
    const std::string& name = panel.object().name();
    const std::pair<const char*, int> arrows[] = {{"page_back:", -1}, {"page_next:", 1}};
    for (const auto& [prefix, step] : arrows) {
        SceneObject* arrow = panel.object().findChild(prefix + name);
        if (!arrow && shown) {
            arrow = &panel.object().createChild(prefix + name);
            RectTransform& rect = rectOn(*arrow, {40, 34});
            setAnchors(rect, {0, 1}, {0, 1});
            rect.setAnchoredPosition({step < 0 ? 34 : 80, -26});
            arrow->add<Image>().material = widgetUiMaterial(WidgetLook::Panel);
            arrow->add<Button>();
            arrow->add<ui_group>().m_id = fmt::format("page:{}:{}", step, name);
            label(*arrow, "caption", {36, 32}, 20, Align::Center).text = step < 0 ? "<" : ">";
        }
        if (arrow) arrow->setActive(shown);
    }
}

void PaintingShell::turnPage(const std::string& name, int step) {
    if (!scene().find(name)) return;
    m_popupPages[name] += step;
    placeOpenPopups();
}

void PaintingShell::finishPopup(draw_ui& panel, PopupSide side, float landscapeUnits, float portraitUnits) {
    m_popupPlaces[panel.object().name()] = {side, landscapeUnits, portraitUnits};
    arrangePopup(panel, side, landscapeUnits, portraitUnits);
    // The panel lays out its rows in two columns when it starts: it is arranged again after that.
    start([](Ref<draw_ui> popup, PaintingShell* shell, PopupSide at, float l, float p) -> Routine {
        co_await nextFrame();
        if (popup) shell->arrangePopup(*popup, at, l, p);
    }(&panel, this, side, landscapeUnits, portraitUnits));
}

void PaintingShell::arrangePopup(draw_ui& panel, PopupSide side, float landscapeUnits, float portraitUnits) {
    // A portrait screen has room for two columns, three for many rows; a long popup there is paged, so that its
    // rows stay large enough to read and to hit.
    const int n = panel.rowCount();
    const bool paged = m_screenType == 1 && n > PortraitPageRows + 4;
    const int columns = m_screenType != 1 ? panel.pageWidth : paged ? 2 : n > 12 ? 3 : n > 6 ? 2 : panel.pageWidth;
    layoutGrid(panel, std::max(columns, 1), paged ? PortraitPageRows : 0);
    RectTransform* rect = panel.object().get<RectTransform>();
    if (!rect) return;
    const Vec2 size = rect->size();
    const Rect safe = GetValidScreenSafeArea();
    float k = GetResponsivePopupScale(size.x / float(std::max(columns, 1)) * 2, size.y, landscapeUnits, portraitUnits);
    // The panel's bottom is placed as if it were rows of 80 pixels in the middle of the safe height: it must
    // clear the bottom tool bars, and its real top the row of controls along the top.
    const float cell = m_ui_width_screen;
    // The swatch, the brush card and the lists along the top: lower on a portrait screen, where they stack.
    const float topRoom = (m_screenType == 1 ? 5.2f : 3) * cell;
    const float rowsHeight = 80 * float(panel.pageSize);
    const float clearBars = (safe.height - 2 * barRoom()) / rowsHeight;
    const float clearTop =
        size.y > rowsHeight / 2 ? (safe.height / 2 - topRoom) / (size.y - rowsHeight / 2) : clearBars;
    // Across, it keeps clear of the slider column and the right bar, or of one cell's margin on a portrait screen.
    const bool landscape = screen().width > screen().height;
    const float across = landscape ? (safe.width - 4.2f * cell) / (size.x + 50) : (safe.width - 1.1f * cell) / size.x;
    // Popups of few rows are no larger than the others.
    k = std::min({k, cell / 32, safe.width * 0.96f / std::max(size.x, 1.f), clearBars, clearTop});
    k = std::max(std::min(k, across), 0.01f);
    panel.m_scale = k;
    panel.object().setLocalScale({k, k, 1});
    // A long title is set smaller rather than cut.
    if (SceneObject* heading = panel.object().findChild("title")) {
        if (Text* title = heading->get<Text>()) {
            title->fontSize = 20;
            const float wide = title->preferredSize(10000).x, room = size.x - 90;
            if (wide > room) title->fontSize = std::max(20 * room / wide, 11.f);
        }
    }
    put_menu(&panel.object(), side);
    relist_ui();
}

void PaintingShell::placeOpenPopups() {
    // Backdrops cover the whole screen, whatever its size now.
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    for (close_ui* guard : scene().all<close_ui>()) {
        if (MeshRenderer* renderer = guard->object().get<MeshRenderer>())
            renderer->setMesh(ui_touch::quad9(sw, sh, {0.5f, 0.5f}));
        const Vec3 at = guard->object().position();
        guard->object().setPosition(
            {screenXtoGame(float(screen().width) / 2), screenYtoGame(float(screen().height) / 2), at.z});
    }
    for (draw_ui* panel : scene().all<draw_ui>()) {
        const auto place = m_popupPlaces.find(panel->object().name());
        if (place != m_popupPlaces.end())
            arrangePopup(*panel, place->second.side, place->second.landscapeUnits, place->second.portraitUnits);
    }
}

float PaintingShell::barRoom() const { return (m_screenType == 1 ? 4.9f : 2.1f) * m_ui_width_screen; }

void PaintingShell::put_menu(SceneObject* popup, PopupSide side) {
    RectTransform* rect = popup ? popup->get<RectTransform>() : nullptr;
    if (!rect) return;
    const draw_ui* panel = popup->get<draw_ui>();
    // The panel's scale, and its height as rows of 80 pixels.
    const float s = panel ? panel->m_scale : popup->localScale().x;
    const float rows = panel ? float(panel->pageSize) : rect->size().y / 80;
    const float w = rect->size().x;
    const Rect S = GetValidScreenSafeArea();
    const bool landscape = float(screen().width) / float(std::max(screen().height, 1)) > 1;
    const float cell = m_ui_width_screen;
    float x = 0;
    switch (side) {
        case PopupSide::Left: x = landscape ? S.x + 5 * s + 2 * cell : S.x + cell; break;
        // In landscape it stops before the right bar, however small the panel's scale.
        case PopupSide::Right:
            x = landscape ? S.xMax() - std::max(50 * s, barRoom()) - s * w : S.xMax() - s - s * w;
            break;
        case PopupSide::Centre: x = (float(screen().width) - s * w) / 2; break;
        default: return;
    }
    // From the bottom-left corner of the screen to the panel's own.
    setAnchors(*rect, {0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->setAnchoredPosition({x, S.y + (S.height - s * rows * 80) / 2});
    popup->setLocalScale(Vec3(s));
}

SceneObject* PaintingShell::buttonRow(draw_ui& panel, const std::string& command, const std::string& caption) {
    const std::string title = caption.empty() ? getString(command) : caption;
    SceneObject* row = panel.onSet("button", this, command, 0, 0, 1, "", title);
    m_rowTitles[command] = title;
    if (!row) return nullptr;
    // The button inside the row is named for the command it sends, the row after it.
    row->setName(command + "_row");
    const ui_group* group = row->get<ui_group>();
    if (group && group->m_button) group->m_button->object().setName(command);
    if (group && group->m_buttonText) fitCaption(*group->m_buttonText);
    return row;
}

void PaintingShell::sliderRow(draw_ui& panel, const std::string& id, float value, float start, float end) {
    (void)start;
    if (SceneObject* row = panel.onSet("", this, id, value, start, end)) row->setName("row_" + id);
}

void PaintingShell::brushPopup() {
    if (closePopup("Image_ui_listDraw_button")) return;
    bufferTemp* buffer = controller();
    // A toggle has no backdrop: its button stays in reach, and so does the canvas.
    draw_ui* panel =
        buffer ? openPopup("Image_ui_listDraw_button", getString("Brushes"), 5, show_menu(nullptr, 0, "listDraw"))
               : nullptr;
    if (!panel) return;
    const data_info& brush = buffer->brush().m_info;
    buttonRow(*panel, "shape_button", getString("Basic Model"));
    buttonRow(*panel, "grain_button", getString("Grain"));
    buttonRow(*panel, "paint_button", getString("Paint"));
    if (buffer->m_canvasType != 2) buttonRow(*panel, "blendType", getString("Blend Type"));
    buttonRow(*panel, "resetColor_button", getString("Pen Washing"));
    if (buffer->m_canvasType <= 1) buttonRow(*panel, "render", getString("Paint Type"));
    if (buffer->m_canvasType != 2) sliderRow(*panel, "m_useHeightMapDraw", brush.m_useHeightMapDraw, 0, 1);
    // The advanced settings and the options of each texture are reached from here too.
    buttonRow(*panel, "shape_button_info", getString("Basic Model") + " …");
    buttonRow(*panel, "grain_button_info", getString("Grain") + " …");
    buttonRow(*panel, "paint_button_info", getString("Brush Stroke") + " …");
    buttonRow(*panel, "blendType_info", getString("Blend Type") + " …");
    buttonRow(*panel, "listDraw_pro", commandCaption("listDraw_pro", environment().language).value_or(""));
    buttonRow(*panel, "saveDraw", getString("Save"));
    finishPopup(*panel, PopupSide::Left, PopupLandscapeCells, PopupPortraitCells);
    closePopup("Image_ui_system_show");
    debug_t = environment().editor ? 1 : 0;
}

void PaintingShell::advancedBrushPopup() {
    if (scene().find("Image_ui_list_button")) return;
    bufferTemp* buffer = controller();
    draw_ui* panel = buffer ? openPopup("Image_ui_list_button", getString("Brush Settings"), 10) : nullptr;
    if (!panel) return;
    panel->pageWidth = 3;  // many rows: three columns keep it short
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
    buttonRow(*panel, "saveDraw", getString("Save"));
    finishPopup(*panel, PopupSide::Right, PopupLandscapeCells, PopupPortraitCells);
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
    if (closePopup(name)) {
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
    tint({1, 1, 1, 1});
    finishPopup(*panel, PopupSide::Right, PopupLandscapeCells, PopupPortraitCells);
}

void PaintingShell::systemPopup() {
    if (scene().find("Image_ui_system_show")) return;
    if (ui_menu* layers = scene().find<ui_menu>("layer_button"); layers && layers->itemType == int(PanelState::Open))
        toggleLayerList();
    draw_ui* panel = openPopup("Image_ui_system_show", getString("System"), 50);
    if (!panel) return;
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
    finishPopup(*panel, PopupSide::Right, PopupLandscapeCells, PopupPortraitCells + 2);
}

void PaintingShell::layerPopup() {
    if (scene().find("Image_ui_layer_show")) return;
    draw_ui* panel = openPopup("Image_ui_layer_show", getString("Layers"), 50);
    if (!panel) return;
    panel->pageWidth = 1;
    buttonRow(*panel, "add_layer", getString("New Layer"));
    if (debug_t == 1) sliderRow(*panel, "layer_a", settings().pressure_scale, 0, 1);
    // The layer's type: every layer is of the standard one, which the row shows.
    buttonRow(*panel, "layer_type", getString("Type"));
    buttonRow(*panel, "layer_move_up", getString("Move Up"));
    buttonRow(*panel, "layer_move_down", getString("Move Down"));
    buttonRow(*panel, "clear_layer", getString("Clear"));
    buttonRow(*panel, "drop_layer", getString("Drop"));
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
}

void PaintingShell::lightPopup() {
    if (closePopup("ui_light_view")) return;
    bufferTemp* buffer = controller();
    draw_ui* panel = buffer ? openPopup("ui_light_view", getString("Lights"), 5) : nullptr;
    if (!panel) return;
    const SysInfo& info = settings();
    const SceneObject* light = scene().find("light");
    const Light* lamp = light ? light->get<Light>() : nullptr;
    sliderRow(*panel, "paperScale", buffer->m_paper_scale, 0, 2);
    sliderRow(*panel, "light", lamp ? lamp->color.r : 1, 0, 2);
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
    buttonRow(*panel, "paperMat_button", getString("Canvas Type"));
    finishPopup(*panel, PopupSide::Left, PopupLandscapeCells, PopupPortraitCells + 2);
    closePopup("Image_ui_system_show");
}

void PaintingShell::newCanvasPopup() {
    if (scene().find("ui_newCanvas")) return;
    draw_ui* panel = openPopup("ui_newCanvas", getString("New Canvas"), 65);
    if (!panel) return;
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
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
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
    // Without a target the confirm button has nothing to delete: it sends nothing.
    buttonRow(*panel, "close:Image_ui_system_show1", getString("Drop"));
    buttonRow(*panel, "cancel", getString("cancel"));
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
}

void PaintingShell::webNote() {
    const char* configured = std::getenv("VELTRASSIN_WEB_SITE");
    const std::string site = configured && *configured ? configured : DefaultWebSite;
    showText("官网: " + site);
    if (environment().platform == PlatformKind::Windows || scene().find("webNote")) return;
    // The address is the popup's title; the status line shows it too.
    draw_ui* panel = openPopup("webNote", site, 71);
    if (!panel) return;
    panel->pageWidth = 2;  // as wide as two columns on any screen, so that the address reads whole
    buttonRow(*panel, "close:webNote", getString("cancel"));
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
}

void PaintingShell::workPathPopup() {
    if (scene().find("ui_workPath")) return;
    draw_ui* panel = openPopup("ui_workPath", getString("Work Path"), 53);
    if (!panel) return;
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
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
}

void PaintingShell::pagePanel() {
    if (closePopup("m_ui")) return;
    draw_ui* panel = openPopup("m_ui", "", 5);
    if (!panel) return;
    panel->pageWidth = 5;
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
        {"move_layer_up", getString("Move Up")},
        {"move_layer_down", getString("Move Down")},
        {"drop_config", getString("Drop")},
        {"tools", ""},
        {"shape", ""},
        {"grain", ""},
        {"blend", ""},
        {"light_button", ""},
        {"light_button_y", ""},
        {"saveDraw1", getString("Copy")},
        {"layer_button", getString("Layers")},
        {"hotkey_config", "快捷键"},
        {"picker_image", ""},
        {"light_ui", getString("Light Settings")},
        {"drawType", ""},
        {"humidity_left", ""},
        {"humidity_right", ""},
        {"hide", ""},
    };
    for (const auto& [command, caption] : buttons)
        buttonRow(*panel, command,
                  caption.empty() ? commandCaption(command, environment().language).value_or("") : caption);
    // The stretch scale and maximum send their prefix commands with the value.
    sliderRow(*panel, "canvasHeightMeshStretchScale:", 1, 0, 20);
    sliderRow(*panel, "canvasHeightMeshStretchMax:", 1, 0, 30);
    finishPopup(*panel, PopupSide::Centre, PopupLandscapeCells, PopupPortraitCells);
}

}  // namespace vt
