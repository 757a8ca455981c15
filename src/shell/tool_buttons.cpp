// The thirteen tool buttons: made once the painting controller has set up its canvas, shared between the two tool
// bars by the screen's orientation, and re-skinned at the interface scale.
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "shell/painting_shell.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

/// A tool button: its command (also its object name), its icon, and for those that dock on their own at the right
/// edge, their layout counter, fast-layout frames and offset from the middle of the edge in cells.
struct ToolButton {
    const char* command;
    const char* icon;
    bool docked = false;
    int edit_t = 0;
    int ui_speed = 0;
    float y = 0;
};

constexpr ToolButton ToolButtons[] = {
    {"showScene", "showScene"},
    {"draw", "brushes"},
    {"daub", "daub"},
    {"e", "e"},
    {"back", "back", true, 30, 5, 1},
    {"next", "next", true, 30, 5, 3},
    {"sys", "system"},
    {"picker", "picker", true, 30, 5, -1},
    {"picker_image", "picker_image", true, 500, 0, -3},
    {"drawType", "drawType"},
    {"lib", "folder"},
    {"humidity_left", "left"},
    {"humidity_right", "right"},
};

/// The order in which the interface scale re-skins them.
constexpr const char* ReskinOrder[] = {"sys", "next", "back", "picker",        "picker_image",   "drawType", "draw",
                                       "e",   "daub", "lib",  "humidity_left", "humidity_right", "showScene"};

const char* iconOf(std::string_view command) {
    for (const ToolButton& button : ToolButtons) {
        if (command == button.command) return button.icon;
    }
    return "";
}

/// Where the layer card docks below the top edge, its half height, and how far inside its place its right edge
/// stands, all in cells.
constexpr float LayerCardY = 3.4f, LayerCardHalf = 1.3f, LayerCardInset = 0.5f;

/// A new offset from the docked edge along y, laid out again only when it changed.
void redock(ui_pos& button, float y) {
    if (std::abs(button.m_pos_info->y - y) < 1e-4f) return;
    button.m_pos_info->y = y;
    button.edit_t = std::max(button.edit_t, 45);
}

}  // namespace

float PaintingShell::barLength(const ui_pos& bar) const {
    const BarMetrics metrics = barMetrics(m_ui_width, const_cast<PaintingShell*>(this)->settings().tools_scale);
    float length = 2 * metrics.pad;
    int counted = 0;
    for (const std::string& name : bar.m_itemList) {
        ui_pos* member = findPanel(name);
        if (!member) continue;
        member->ui_width = m_ui_width;
        length += (member->categroy == Category::Button ? metrics.t : member->getSize().x) + metrics.gap;
        ++counted;
    }
    return counted > 0 ? length - metrics.gap : length;
}

float PaintingShell::columnSpacing() const {
    // The buttons at the right edge stand two cells apart about its middle, closer on a screen too short for that
    // below the presentation button in the corner.
    const float cells = GetValidScreenSafeArea().height / std::max(m_ui_width_screen, 1.f);
    float spacing = (cells / 2 - 1.4f) / 2;
    // Where the page panel's button stands below the presentation button too (it moves to the left on a short
    // landscape screen), the highest button keeps clear of it: its top, half a side of at most 0.95 spacings above
    // its place one and a half spacings above the middle, stays a quarter cell below the page button's bottom, 1.45
    // cells and a side down from the top.
    if (!(m_screenType == 0 && cells < 12)) spacing = std::min(spacing, (cells / 2 - 1.7f) / 2.925f);
    return std::clamp(spacing, 0.5f, 2.f);
}

float PaintingShell::rightRoom() const {
    // The buttons at the right edge, and the second bar beside them where it stands up there.
    const float c = std::max(m_ui_width, 1e-4f), C = m_ui_width_screen;
    float cells = looseButtonSide() / c + 0.3f;
    const ui_pos* extra = findPanel("ui_tools_ex");
    if (extra && extra->m_pos_info && extra->m_pos_info->x_type == int(DockMode::High)) {
        const BarMetrics bar = barMetrics(m_ui_width, const_cast<PaintingShell*>(this)->settings().tools_scale);
        cells = std::max(cells, extra->m_pos_info->x + (bar.t / 2 + bar.pad) / c + 0.3f);
    }
    return cells * C;
}

float PaintingShell::looseButtonSide() const {
    return std::min(toolButtonSide(), 0.95f * columnSpacing() * m_ui_width);
}

float PaintingShell::toolButtonSide() const {
    // A little larger than the tool cell, its icon leaving room around it, but never wider than a bar's pitch (the
    // cell and its gap), so that neighbours' press areas do not overlap.
    const BarMetrics bar = barMetrics(m_ui_width, const_cast<PaintingShell*>(this)->settings().tools_scale);
    return std::min(1.1f * bar.t, bar.t + bar.gap);
}

void PaintingShell::setUpToolButtons() {
    for (const ToolButton& spec : ToolButtons) {
        if (scene().find(spec.command)) continue;
        ui_pos& button = scene().create(spec.command).add<ui_pos>();
        button.add_Button(spec.command, "", 1, 1, widgetMaterial(WidgetLook::Button, spec.icon), 0);
        if (spec.docked) {
            button.init();
            button.edit_t = spec.edit_t;
            if (spec.ui_speed > 0) button.ui_speed = spec.ui_speed;
            button.m_pos_info->x_type = int(DockMode::High);
            button.m_pos_info->y_type = int(DockMode::Centre);
            button.m_pos_info->x = 0;
            button.m_pos_info->y = spec.y;
        }
    }
    ui_pos* tools = findPanel("ui_tools");
    ui_pos* extra = findPanel("ui_tools_ex");
    const bool landscape = m_screenType == 0;
    if (tools) {
        if (landscape) tools->m_itemList.insert(tools->m_itemList.end(), {"sys", "lib"});
        tools->m_itemList.insert(tools->m_itemList.end(),
                                 {"draw", "e", "daub", "drawType", "humidity_left", "humidity_right"});
        if (landscape) tools->m_itemList.push_back("slider_size");
    }
    if (extra) {
        const float S = GetResponsiveToolButtonSize();
        extra->m_rect = {0, 0, S, S};
        extra->object().setLocalPosition({0, screenYtoGame(0) + 1.5f * S, 1});
        extra->m_direction = 1;
        if (!landscape) extra->m_itemList.insert(extra->m_itemList.end(), {"slider_size", "sys", "lib"});
        extra->m_itemList.insert(extra->m_itemList.end(), {"showScene", "slider_houdu"});
    }
    // The bars' sliders, made now rather than by the bars' first layout, so that they are measured from the start.
    for (const char* name : {"slider_size", "slider_houdu"}) {
        if (scene().find(name)) continue;
        if (SceneObject* slider = scene().instantiate("slider_ui")) {
            slider->setName(name);
            m_barSlidersStarting = true;
        }
    }
    placeToolBars();
}

void PaintingShell::RebuildToolGroupsForScreenType() {
    ui_pos* tools = findPanel("ui_tools");
    ui_pos* extra = findPanel("ui_tools_ex");
    if (!tools || !extra) return;
    for (const char* id : {"sys", "lib", "slider_size"}) {
        RemoveAllUiItems(&tools->m_itemList, id);
        RemoveAllUiItems(&extra->m_itemList, id);
    }
    if (m_screenType == 1) {
        for (const char* id : {"slider_size", "sys", "lib"}) AddUiItemIfMissing(&extra->m_itemList, id);
    } else {
        for (const char* id : {"sys", "lib", "slider_size"}) AddUiItemIfMissing(&tools->m_itemList, id);
    }
    placeToolBars();
}

void PaintingShell::RemoveAllUiItems(std::vector<std::string>* items, const std::string& id) {
    if (items) std::erase(*items, id);
}

void PaintingShell::AddUiItemIfMissing(std::vector<std::string>* items, const std::string& id) {
    if (items && std::ranges::find(*items, id) == items->end()) items->push_back(id);
}

void PaintingShell::placeToolBars() {
    ui_pos* tools = findPanel("ui_tools");
    ui_pos* extra = findPanel("ui_tools_ex");
    if (!tools || !extra || !tools->m_pos_info || !extra->m_pos_info) return;
    // The main bar lies along the bottom. The second one, with its two long sliders, stands up: in the bottom-right
    // corner of a landscape screen, left of the buttons at the right edge; at the left of a portrait one, right of
    // the opacity slider and above the main bar.
    const bool portrait = m_screenType == 1;
    const float c = std::max(m_ui_width, 1e-4f);
    const BarMetrics bar = barMetrics(m_ui_width, settings().tools_scale);
    const float thickness = (bar.t + 2 * bar.pad) / c;  // cells
    float length = 2 * bar.pad, counted = 0;
    for (const std::string& name : extra->m_itemList) {
        ui_pos* member = findPanel(name);
        if (!member) continue;
        length += (member->categroy == Category::Button ? bar.t : member->getSize().x) + bar.gap;
        ++counted;
    }
    if (counted > 0) length -= bar.gap;
    ui_info& dock = *extra->m_pos_info;
    const ui_info before = dock;
    const Rect safe = GetValidScreenSafeArea();
    const float C = std::max(m_ui_width_screen, 1.f);
    // A landscape screen too short for the bar to stand up beside the buttons at the right edge: it lies above the
    // main bar at the left instead.
    const bool short_ = !portrait && safe.height / C < 12;
    dock.x_type = int(portrait || short_ ? DockMode::Low : DockMode::High);
    dock.y_type = int(DockMode::Low);
    // On a short screen the bar lies at the left, right of the column of tools below the opacity slider.
    const float column = short_ && scene().find("ui_tools_ex_") ? (secondaryStripSide() + 0.2f * c) / c : 0;
    if (short_) {
        dock.x = column + length / c / 2;
        dock.y = 0.25f + thickness + 0.1f + thickness / 2;
    } else {
        dock.x = portrait ? 1.2f + thickness / 2 : looseButtonSide() / c + thickness / 2 + 0.2f;
        // In a landscape corner beside the main bar where that leaves room, above it where it does not.
        const float beside = (safe.width / C - barLength(*tools) / c) / 2;
        const bool above = portrait || beside < dock.x + thickness / 2 + 0.2f;
        dock.y = above ? 0.25f + thickness + 0.1f + length / c / 2 : 0;
    }
    dock.old_x = short_ ? 3 : 0;
    dock.old_y = short_ ? 0 : 3;
    // Laid out again only when the place changed: the bar measures its sliders once it has made them.
    const bool moved = before.x_type != dock.x_type || before.old_x != dock.old_x ||
                       std::abs(before.x - dock.x) > 1e-3f || std::abs(before.y - dock.y) > 1e-3f;
    if (moved) {
        tools->edit_t = std::max(tools->edit_t, 45);
        extra->edit_t = std::max(extra->edit_t, 45);
    }
    // The buttons that dock on their own at the right edge, and the page panel's below the presentation button.
    const float spacing = columnSpacing();
    for (const ToolButton& spec : ToolButtons) {
        ui_pos* button = spec.docked ? findPanel(spec.command) : nullptr;
        if (button && button->m_pos_info) redock(*button, spec.y * spacing / 2);
    }
    if (ui_pos* page = findPanel("showPage"); page && page->m_pos_info) {
        // Below the presentation button; on a short screen, at the left above the second bar.
        ui_info& at = *page->m_pos_info;
        const float side = looseButtonSide() / c;
        const int x_type = int(short_ ? DockMode::Low : DockMode::High),
                  y_type = int(short_ ? DockMode::Low : DockMode::High);
        const float x = short_ ? column + 0.9f : 0;
        if (at.x_type != x_type || at.y_type != y_type || std::abs(at.x - x) > 1e-3f) {
            at.x_type = x_type;
            at.y_type = y_type;
            at.x = x;
            page->edit_t = std::max(page->edit_t, 45);
        }
        redock(*page, short_ ? 0.25f + 2 * thickness + 0.3f + side / 2 : 1.45f + side / 2);
    }
    // The layer card stands left of the second bar where that bar reaches up beside it (large tools on a short
    // landscape screen).
    float clearOfBar = 0;
    if (!portrait && dock.x_type == int(DockMode::High)) {
        const float barTop = dock.y + length / c / 2, cardBottom = safe.height / C - LayerCardY - LayerCardHalf;
        if (barTop > cardBottom) clearOfBar = dock.x + thickness / 2 + 0.2f - LayerCardInset;
    }
    placeLists(clearOfBar);
}

void PaintingShell::placeLists(float layerCardX) {
    const bool portrait = m_screenType == 1;
    const auto place = [](ui_pos* list, DockMode x, float cx, DockMode y, float cy) {
        if (!list || !list->m_pos_info) return;
        ui_info& dock = *list->m_pos_info;
        if (dock.x_type == int(x) && dock.y_type == int(y) && dock.x == cx && dock.y == cy) return;
        dock.x_type = int(x);
        dock.y_type = int(y);
        dock.x = cx;
        dock.y = cy;
        list->edit_t = std::max(list->edit_t, 45);
    };
    // The paint list beside the colour swatch at the top, the layer card at the right below the corner buttons.
    // The brush list stands beside the paint list where the screen is wide, and above the main bar at the right
    // where it is narrow, clear of the second bar.
    place(scene().find<ui_menu>("paintButton"), DockMode::High, portrait ? 4.8f : 5.6f, DockMode::High,
          portrait ? 0.75f : 0.9f);
    const float cardX = portrait ? 1.9f : 1.9f + std::max(settings().tools_scale - 1.5f, 0.f);
    place(scene().find<ui_menu>("layer_button"), DockMode::High, std::max(cardX, layerCardX), DockMode::High,
          LayerCardY);
    if (portrait)
        place(scene().find<ui_menu>("ui_lib_pos"), DockMode::Low, 6.4f, DockMode::Low, 3.8f);
    else
        place(scene().find<ui_menu>("ui_lib_pos"), DockMode::Low, 6.1f, DockMode::High, 0.9f);
}

std::vector<std::pair<const char*, const char*>> PaintingShell::secondaryStripMembers() const {
    std::vector<std::pair<const char*, const char*>> members = {
        {"back", "back"}, {"next", "next"}, {"picker_image", "picker_image"}, {"picker", "picker"}, {"draw", "brushes"},
        {"e", "e"},       {"daub", "daub"}};
    const bufferTemp* buffer = const_cast<PaintingShell*>(this)->controller();
    if (m_screenType == 1 && scene().find("slider_size") && buffer && buffer->m_canvasType > 1)
        members.insert(members.end(), {{"humidity_left", "left"}, {"humidity_right", "right"}});
    return members;
}

std::pair<float, float> PaintingShell::secondaryStripRoom() const {
    // The column runs from below the opacity slider at the top left down to the main bar, or to the bottom of the
    // safe area where the bar leaves the left edge free.
    const Rect safe = GetValidScreenSafeArea();
    const float cell = m_ui_width;
    float top = screenYtoGame(safe.y + safe.height) - 0.2f * cell;
    if (const ui_slider* opacity = scene().find<ui_slider>("slider_a_"))
        top = opacity->object().position().y - opacity->m_rect.height / 2 - 0.3f * cell;
    float bottom = screenYtoGame(safe.y) + 0.2f * cell;
    const BarMetrics bar = barMetrics(cell, const_cast<PaintingShell*>(this)->settings().tools_scale);
    const ui_pos* tools = findPanel("ui_tools");
    const float barLeft = tools ? screenXtoGame(safe.x + safe.width / 2) - barLength(*tools) / 2 : 0;
    const float stripRight = screenXtoGame(safe.x) + std::min(toolButtonSide(), 2 * cell) + 0.2f * cell;
    if (m_screenType == 1 || !tools || barLeft < stripRight)
        bottom = screenYtoGame(safe.y) + 0.25f * cell + bar.t + 2 * bar.pad + 0.2f * cell;
    return {top, bottom};
}

float PaintingShell::secondaryStripSide() const {
    const float cell = m_ui_width;
    const float bs = GetResponsiveToolButtonSize();
    // Upright, the strip is four buttons longer than its members.
    const float n = float(secondaryStripMembers().size()), length = m_screenType == 1 ? n + 3 : n;
    const auto [top, bottom] = secondaryStripRoom();
    return std::max(std::min(bs, (top - bottom) / length), 0.3f * cell);
}

void PaintingShell::refreshSecondaryStrip() {
    if (ui_tools* found = scene().find<ui_tools>("ui_tools_ex_")) m_tools_ex = found;
    ui_tools* strip = m_tools_ex.get();
    bufferTemp* buffer = controller();
    if (!strip || !buffer) return;
    const float bs = secondaryStripSide();
    strip->clear();
    const auto members = secondaryStripMembers();
    for (const auto& [name, icon] : members) {
        SceneObject& button = strip->addButton(name, nullptr, {0, 0.5f, bs, bs}, 0);
        button.tag = "image_button";
        if (MeshRenderer* renderer = button.get<MeshRenderer>())
            renderer->setMaterial(widgetMaterial(WidgetLook::Button, icon));
        button.getOrAdd<Collider>();
    }
    // The strip marks the tool in use: a pick mode first, else the brush's tool.
    const int act = buffer->m_act, tool = buffer->brush().m_info.m_toolsType;
    const char* marked = act == 1                    ? "picker"
                         : act == 2                  ? "picker_image"
                         : tool == int(Tool::Brush)  ? "draw"
                         : tool == int(Tool::Daub)   ? "daub"
                         : tool == int(Tool::Eraser) ? "e"
                                                     : "";
    strip->m_index = -1;
    for (int i = 0; i < int(members.size()); ++i) {
        if (std::string_view(members[i].first) == marked) strip->m_index = i;
    }
    const bool portrait = m_screenType == 1;
    const float n = float(members.size());
    strip->m_rect = {0, 0, bs, portrait ? bs * 4 + bs * (n - 1) : bs * n};
    const Rect safe = GetValidScreenSafeArea();
    const float fullHeight = getScreenHeightInGame();
    float d = fullHeight * safe.height / float(std::max(screen().height, 1));
    d = std::isfinite(d) ? std::clamp(d, 0.001f, fullHeight) : fullHeight;
    const float top = fullHeight - d - (screenYtoGame(safe.y) - screenYtoGame(0));
    strip->object().setLocalPosition(
        {bs * 0.5f + screenXtoGame(safe.x), screenYtoGame(float(screen().height)) - top, m_ui_pos});
    // The column that holds the strip lowers it below the opacity slider.
    if (SceneObject* column = strip->object().parent())
        column->setLocalPosition({0, secondaryStripRoom().first - (screenYtoGame(float(screen().height)) - top), 0});
    strip->relist();
    if (Material* look = strip->material_dlg.get()) {
        look->set("_direction", 1);
        look->set("_start_x", strip->ui_start_x);
        look->set("_start_y", strip->ui_start_y);
        look->set("_width", strip->ui_x - strip->ui_start_x);
        look->set("_height", strip->ui_y - strip->ui_start_y);
        look->set("_pos", 0);
        look->set("_screenWidth", float(screen().width));
        look->set("_screenHeight", float(screen().height));
        look->set("_img", uiTexture());
        look->set("_a", 1);
        look->set("_scale", 0.076f);
        look->set("rect_range", m_ui_width_screen / 5);
    }
}

void PaintingShell::RefreshUiScaleButton(const std::string& objectName, const std::string& iconName,
                                         float buttonScale) {
    SceneObject* object = scene().find(objectName);
    ui_pos* button = object ? object->get<ui_pos>() : nullptr;
    if (!button || buttonScale <= 0) return;
    // The quad is built for the scale the button is shown at, so that it shows at the side of a tool button.
    const bool loose = !button->group_info && button->m_pos_info && button->m_pos_info->docked();
    const float quad = (loose ? looseButtonSide() : toolButtonSide()) * settings().ui_scale / buttonScale;
    button->add_Button(objectName, "", quad, quad, widgetMaterial(WidgetLook::Button, iconName), 0);
    button->edit_t = std::max(button->edit_t, 30);
}

void PaintingShell::reskinToolButtons() {
    const SysInfo& info = settings();
    const float B = info.ui_scale * toolButtonScale(info.tools_scale);
    for (const char* name : ReskinOrder) RefreshUiScaleButton(name, iconOf(name), B);
    // The page panel's button is drawn as a tool button too.
    if (SceneObject* page = scene().find("showPage")) {
        if (ui_pos* button = page->get<ui_pos>(); button && button->material_button) {
            const float quad = looseButtonSide() * info.ui_scale / B;
            button->add_Button("showPage", "", quad, quad, button->material_button, 0);
            button->edit_t = std::max(button->edit_t, 30);
        }
    }
}

void PaintingShell::on_ui_scale() {
    for (UiCanvas* canvas : canvasesFrontFirst()) rebuildLayout(canvas->object());
    RecalculateUiMetricsForCurrentScreen();
    for (const char* name : {"ui_tools", "menu", "layer", "ui_lib_pos"}) {
        if (ui_pos* panel = findPanel(name)) panel->edit_t = std::max(panel->edit_t, 30);
    }
    reskinToolButtons();
    // The colour plane, first by its panel's width in cells, then six cells across its own rectangle.
    SceneObject* plane = scene().find("plane");
    if (const ui_pos* dock = plane ? plane->get<ui_pos>() : nullptr; dock && std::abs(dock->m_rect.width) > 1e-4f) {
        const float k = 2 * m_ui_width / dock->m_rect.width;
        plane->setLocalScale({k, k, 1});
    }
    RefreshMenuAuxiliaryScale(scene().find("menu"), 5);
    RefreshMenuAuxiliaryScale(scene().find("layer"), 3);
    RefreshMenuAuxiliaryScale(scene().find("layer1"), 3);
    RefreshMenuAuxiliaryScale(scene().find("ui_lib_pos1"), 5);
    RefreshColorControlSize();
    if (const RectTransform* rect = plane ? plane->get<RectTransform>() : nullptr;
        rect && std::abs(rect->size().x) > 1e-4f) {
        const float k = planeScale();
        plane->setLocalScale({k, k, 1});
    }
    if (ui_pos* extra = findPanel("ui_tools_ex")) extra->edit_t = std::max(extra->edit_t, 30);
    // The slider column, the corners, the colour panel and the open popups follow the new cell.
    WakeUiPositionUpdates();
    m_builtButtonSide = toolButtonSide();
    relist_ui();
    placeColourPanel();
    placeOpenPopups(true);
}

void PaintingShell::ScaleRectTransformToWidth(SceneObject* target, float targetWidth) {
    const RectTransform* rect = target ? target->get<RectTransform>() : nullptr;
    if (!rect || std::abs(rect->size().x) <= 1e-4f) return;
    const float k = targetWidth / rect->size().x;
    if (std::isfinite(k)) target->setLocalScale({k, k, 1});
}

void PaintingShell::RefreshColorControlSize() {
    SceneObject* swatch = scene().find("color");
    ui_pos* dock = swatch ? swatch->get<ui_pos>() : nullptr;
    if (!dock) return;
    const float a = std::max(2 * m_ui_width, 0.001f);
    if (const MeshRenderer* renderer = swatch->get<MeshRenderer>(); renderer && renderer->mesh()) {
        const Vec3 extent = renderer->mesh()->bounds().size();
        const Vec3 parent = swatch->parent() ? swatch->parent()->lossyScale() : Vec3(1);
        const float x = a / std::max(std::abs(extent.x) * std::max(std::abs(parent.x), 1e-4f), 1e-4f);
        const float y = a / std::max(std::abs(extent.y) * std::max(std::abs(parent.y), 1e-4f), 1e-4f);
        if (std::isfinite(x) && std::isfinite(y)) swatch->setLocalScale({x, y, swatch->localScale().z});
    }
    dock->m_rect = {0, 0, a, a};
    dock->ui_width = m_ui_width;
    dock->ui_width_screen = m_ui_width_screen;
    dock->edit_t = std::max(dock->edit_t, 45);
}

void PaintingShell::RefreshMenuAuxiliaryScale(SceneObject* item, float widthMultiplier) {
    ui_menu* menu = item ? item->get<ui_menu>() : nullptr;
    if (!menu) return;
    ScaleRectTransformToWidth(menu->m_dlg_ui.get(), m_ui_width_screen * widthMultiplier);
    ScaleRectTransformToWidth(menu->m_note_button.get(), m_ui_width_screen * widthMultiplier);
}

}  // namespace vt
