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
    // A list menu's popup goes with its host, "Image_ui_" + id + "_button" with id + "_menu".
    constexpr std::string_view Prefix = "Image_ui_", Suffix = "_button";
    if (name.size() > Prefix.size() + Suffix.size() && name.starts_with(Prefix) && name.ends_with(Suffix)) {
        const std::string id = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
        if (SceneObject* host = scene().find(id + "_menu")) host->destroy();
    }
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
    // Where each kind opens, until its builder or the placement of open popups moves it.
    if (RectTransform* rect = panel->get<RectTransform>()) {
        if (type == 53 || type == 65 || type == 71) rect->setAnchoredPosition({0, 50});
        if (type == 50 || type == 60) {
            rect->sizeDelta = {300, 500};
            rect->setAnchoredPosition({0, 500});
        }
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

void PaintingShell::placePanel(draw_ui& panel, Vec2 anchored, Vec2 size, float scale) {
    RectTransform* rect = panel.object().get<RectTransform>();
    if (!rect) return;
    rect->setAnchoredPosition(anchored);
    rect->sizeDelta = size;
    panel.object().setLocalScale({scale, scale, 1});
}

void PaintingShell::pageArrows(draw_ui& panel) {
    // Two arrows in the title's corner, left of the close button: a page back and a page on.
    const std::string& name = panel.object().name();
    const std::pair<const char*, const char*> arrows[] = {{"back", "<"}, {"next", ">"}};
    float x = 34;
    for (const auto& [word, caption] : arrows) {
        SceneObject& arrow = panel.object().createChild(fmt::format("page_{}:{}", word, name));
        RectTransform& rect = rectOn(arrow, {44, 44});
        setAnchors(rect, {0, 1}, {0, 1});
        rect.setAnchoredPosition({x, -26});
        x += 52;
        arrow.add<Image>().material = widgetUiMaterial(WidgetLook::Panel);
        arrow.add<Button>();
        arrow.add<ui_group>().m_id = fmt::format("page:{}:{}", word, name);
        label(arrow, "caption", {40, 40}, 22, Align::Center).text = caption;
    }
}

void PaintingShell::popupPositionSetUp(draw_ui& panel) {
    if (ui_pos* place = panel.object().get<ui_pos>()) holdAsPopup(*place);
}

void PaintingShell::popupScale(draw_ui& panel, float landscapeUnits, float portraitUnits) {
    RectTransform* rect = panel.object().get<RectTransform>();
    if (!rect) return;
    // Its rows are counted as a page of the factory's rows, however few it has.
    const Vec2 size = rect->size();
    float k =
        GetResponsivePopupScale(size.x, std::max(size.y, float(panel.pageSize) * 80), landscapeUnits, portraitUnits);
    // A popup of many rows is no taller than the safe area above the bottom tool bar.
    k = std::min(k, (GetValidScreenSafeArea().height - bottomBarRoom()) * 0.98f / std::max(size.y, 1.f));
    panel.object().setLocalScale({k, k, 1});
    // Its placement keeps the scale it is shown at.
    panel.m_scale = k;
    m_popupScales[panel.object().name()] = {landscapeUnits, portraitUnits};
    fitPopupCaptions(panel);
    // A long title is set smaller rather than cut.
    if (SceneObject* heading = panel.object().findChild("title")) {
        if (Text* title = heading->get<Text>()) {
            title->fontSize = 20;
            const float wide = title->preferredSize(10000).x, room = size.x - 90;
            if (wide > room) title->fontSize = std::max(20 * room / wide, 11.f);
        }
    }
}

void PaintingShell::finishPopup(draw_ui& panel, float landscapeUnits, float portraitUnits) {
    panel.update_menu();
    popupScale(panel, landscapeUnits, portraitUnits);
    relist_ui();
    settlePopup(panel);
}

void PaintingShell::fitPopupCaptions(draw_ui& panel) {
    for (const Ref<SceneObject>& object : panel.m_list) {
        ui_group* row = object ? object->get<ui_group>() : nullptr;
        if (!row) continue;
        if (row->m_buttonText) fitCaption(*row->m_buttonText);
        // A slider's label has one line above its slider.
        if (row->m_text && row->m_slider) fitCaption(*row->m_text, false);
    }
}

void PaintingShell::settlePopup(draw_ui& panel) {
    // The panel lays its rows out again when it starts: its scale and place follow that layout.
    start([](Ref<draw_ui> popup, PaintingShell* shell) -> Routine {
        co_await nextFrame();
        if (!popup) co_return;
        if (popup->object().name() == "m_ui") popup->update_menu1();
        shell->placeOpenPopups();
    }(&panel, this));
}

void PaintingShell::pageTurn(const std::string& name, const std::string& word) {
    draw_ui* panel = scene().find<draw_ui>(name);
    if (!panel) return;
    const int before = panel->page;
    panel->onButton(word);
    // The page panel shows a page at a time.
    if (panel->page != before && name == "m_ui") {
        panel->update_menu1();
        placeOpenPopups();
    }
}

void PaintingShell::placeOpenPopups(bool again) {
    // Backdrops cover the whole screen, whatever its size now.
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    for (close_ui* guard : scene().all<close_ui>()) {
        if (MeshRenderer* renderer = guard->object().get<MeshRenderer>())
            renderer->setMesh(ui_touch::quad9(sw, sh, {0.5f, 0.5f}));
        const Vec3 at = guard->object().position();
        guard->object().setPosition(
            {screenXtoGame(float(screen().width) / 2), screenYtoGame(float(screen().height) / 2), at.z});
    }
    // A screen change gives every open popup its scale for the new screen.
    for (const auto& [name, units] : m_popupScales) {
        if (draw_ui* panel = scene().find<draw_ui>(name)) popupScale(*panel, units.first, units.second);
    }
    // The popups that stand at a side, or in the middle; the others keep their own place.
    const std::pair<const char*, PopupSide> placed[] = {
        {"Image_ui_list_button", PopupSide::Left},
        {"Image_ui_layer_show", PopupSide::Centre},
        {"Image_ui_shape_button_info_button", PopupSide::Right},
        {"Image_ui_grain_button_info_button", PopupSide::Right},
        {"Image_ui_paint_button_info_button", PopupSide::Right},
        {"Image_ui_blend_button_info_button", PopupSide::Right},
        {"ui_light_view", PopupSide::Left},
        {"Image_ui_system_show", PopupSide::Right},
    };
    for (const auto& [name, side] : placed) {
        SceneObject* popup = scene().find(name);
        // The work folder's popup has the system settings' name, not their place: it keeps its own.
        if (!popup || popup->findChild("workPath_row")) continue;
        // Once placed, or moved by the painter, a popup stays where it is until the screen changes.
        const ui_pos* place = popup->get<ui_pos>();
        if (again || !place || !place->m_pos_info || place->m_pos_info->docked()) put_menu(popup, side);
    }
}

float PaintingShell::bottomBarRoom() const { return BottomBarCells * m_ui_width_screen; }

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
    // Never past the safe area's right edge.
    x = std::max(std::min(x, S.xMax() - s * w), S.x);
    // From the bottom-left corner of the screen to the panel's own.
    setAnchors(*rect, {0, 0}, {0, 0});
    rect->pivot = {0, 0};
    // A popup taller than its rows of 80 pixels would pass the top of the safe area: it stops below it.
    const float y = S.y + (S.height - s * rows * 80) / 2;
    const float top = S.yMax() - s * rect->size().y;
    // It keeps clear of the bottom tool bar where it can.
    const float bottom = std::min(S.y + bottomBarRoom(), top);
    rect->setAnchoredPosition({x, std::max(std::min(y, top), std::max(bottom, S.y))});
    popup->setLocalScale(Vec3(s));
    // Placed, it stays where it is put: the panel layout no longer docks it.
    if (ui_pos* place = popup->get<ui_pos>(); place && place->m_pos_info) place->m_pos_info->undock();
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
