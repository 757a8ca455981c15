// How the settings popups open, close and are laid out: each is a settings panel of slider and button rows on the
// canvas interface, over a backdrop that closes it. A popup is found, and closed, under the one name it is built
// with, so each opens once and each toggle closes it. What each popup holds is in popup_contents.cpp.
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
    commands.add("workPath", Group::Debounced, [this](auto&) {
        // An iPhone keeps its paintings in the application's own folder: there is no work folder to choose.
        if (environment().platform != PlatformKind::IPhone) workPathPopup();
    });
    commands.add("saveWorkPath", Group::Debounced, [this](auto&) {
        InputField* field = scene().find<InputField>("workPath_ui");
        bufferTemp* buffer = controller();
        if (!field || !buffer) return;
        std::string folder(trimmed(field->text()));
        if (!folder.empty() && !folder.ends_with('/')) folder += '/';
        if (!folder.empty()) buffer->m_sysInfo.workPath = folder;
        WidgetHost::onButton("saveSystemInfo");
        closePopup("Image_ui_system_show");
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
    // The panel's place is a panel's like any other: a press on its body holds it, and a drag carries it.
    ui_pos* place = panel->get<ui_pos>();
    if (!place) {
        place = &panel->add<ui_pos>();
        place->categroy = Category::Menu;
        place->m_rect = {0, 0, 1, 1};
    }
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
        place->itemType = int(PanelState::PlacedPopup);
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
    const auto isWide = [&](int i) {
        const SceneObject* row = panel.m_list[i].get();
        const RectTransform* rowRect = row ? row->get<RectTransform>() : nullptr;
        return rowRect && (m_wideRows.contains(row->name()) || rowRect->size().x > 1.5f * draw_ui::RowWidth);
    };
    // Each row of the page takes the next cell, left to right and then down; a row wider than a column takes a
    // line of its own.
    std::vector<IVec2> cells(size_t(n), IVec2(0));
    int slot = 0;
    for (int i = first; i < std::min(first + shown, n); ++i) {
        if (isWide(i) && slot % columns != 0) slot += columns - slot % columns;
        cells[size_t(i)] = {slot % columns, slot / columns};
        slot += isWide(i) ? columns : 1;
    }
    // Every page is as large as the first, so the panel does not change its size as it pages.
    const int lines = std::max((slot + columns - 1) / columns, (std::min(shown, n) + columns - 1) / columns);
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
        const float column = float(cells[size_t(i)].x), line = float(cells[size_t(i)].y);
        // A wide row stands in the middle, as wide as the columns.
        if (m_wideRows.contains(row->name())) rowRect->setSize(0, size.x - 2 * b);
        rowRect->setAnchoredPosition(
            {isWide(i) ? 0 : b + column * (draw_ui::RowWidth + b) + draw_ui::RowWidth / 2 - size.x / 2,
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
    const float across =
        landscape ? (safe.width - 2.2f * cell - rightRoom()) / (size.x + 50) : (safe.width - 1.1f * cell) / size.x;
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
        // In landscape it stops before the buttons at the right edge, however small the panel's scale.
        case PopupSide::Right:
            x = landscape ? S.xMax() - std::max(50 * s, rightRoom()) - s * w : S.xMax() - s - s * w;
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

SceneObject* PaintingShell::buttonRow(draw_ui& panel, const std::string& command, const std::string& caption,
                                      const std::string& pre) {
    // A row without a caption of its own shows the fixed label of its button, or else its value's label.
    std::optional<std::string> fixed = fixedOptionLabel(command + "1");
    if (!fixed) fixed = fixedOptionLabel(command);
    const std::string title = !caption.empty() ? caption : fixed ? getString(*fixed) : getString(command);
    SceneObject* row = panel.onSet("button", this, command, 0, 0, 1, pre, title);
    m_rowTitles[command] = title;
    if (!row) return nullptr;
    // The button inside the row is named for the command it sends, the row after it.
    row->setName(command + "_row");
    const ui_group* group = row->get<ui_group>();
    if (group && group->m_button) group->m_button->object().setName(command);
    // An information button is named for the command it sends.
    if (SceneObject* info = row->findChild("info")) info->setName(command + "_info");
    if (group && group->m_buttonText) fitCaption(*group->m_buttonText);
    return row;
}

void PaintingShell::sliderRow(draw_ui& panel, const std::string& id, float value, float start, float end) {
    (void)start;
    if (SceneObject* row = panel.onSet("", this, id, value, start, end)) row->setName("row_" + id);
}

}  // namespace vt
