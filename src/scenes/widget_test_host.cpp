/*
 * Plays the shell's part for the widgets: it sizes and places them, answers their commands and
 * supplies their lists. Each frame calls measure, which lays everything out again only when the
 * screen's size or density has changed; the cell size it computes is the unit of the other layout
 * methods. Button commands change the tool, act and pressure state, after which the bar and the
 * strip are refreshed to show it. A carousel is opened in two steps: the open method queues it in
 * m_pending, and a later pass of fillCarousels gives it its items.
 */
#include "scenes/widget_test_host.h"

#include "engine/mapping.h"
#include "platform/core/bitmap.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "scenes/widget_test_scene.h"
#include "widgets/close_ui.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

const char* const PaintNames[] = {"Oil(50%)", "Oil", "Oil(Thick)", "Metal", "Water Color"};

/// A stand-in picture for a carousel item: a sky over hills, or a brush stroke, tinted by its number.
Bitmap thumbnail(int index, bool painting) {
    // The shapes match the ratios passed to addButton in fillCarousels: 240 by 180 is 4:3 and 240
    // by 120 is 2:1.
    const IVec2 size = painting ? IVec2{240, 180} : IVec2{240, 120};
    Bitmap picture(size);
    // Hues step by 0.23 so that neighbours differ clearly: item 0 gets 0.08, item 1 gets 0.31,
    // item 2 gets 0.54. The remainder keeps larger numbers within one turn of the hue circle.
    const Vec3 tint = hsvToRgb(std::fmod(0.08f + 0.23f * float(index), 1.f), 0.55f, 0.85f);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float u = float(x) / float(size.x), v = float(y) / float(size.y);
            Vec3 color;
            if (painting) {
                // The ridge moves between 0.23 and 0.47 of the height, and the index shifts its
                // phase, so each picture has its own outline.
                const float hill = 0.35f + 0.12f * std::sin(u * 6 + float(index));
                color = v < hill ? tint * (0.55f + 0.3f * v)
                                 : glm::mix(Vec3(0.95f, 0.93f, 0.86f), Vec3(0.55f, 0.7f, 0.9f), v);
            } else {
                // The half width swells from 0.02 at the left end to about 0.18 in the middle and
                // shrinks again to about 0.03, which gives the stroke tapered ends.
                const float stroke =
                    std::abs(v - 0.5f - 0.15f * std::sin(u * 5)) < 0.16f * std::sin(u * 3.1f) + 0.02f ? 1 : 0;
                color = glm::mix(Vec3(0.96f, 0.95f, 0.92f), tint * 0.8f, stroke);
            }
            picture.at(x, y) = Pixel::from(Vec4(color, 1));
        }
    }
    return picture;
}

}  // namespace

void WidgetTestHost::onStart() {
    m_menu = scene().find<ui_menu>("menu");
    measure();
}

void WidgetTestHost::showColour() {
    // What the shell does when the brush colour changes: the picker shows it again.
    if (ui_plane* plane = scene().find<ui_plane>("plane")) plane->relist();
    // The strip copies the plane's hue after the plane has been relisted, so that both show the
    // same colour. Without a plane it keeps the hue it had.
    if (ui_index* strip = scene().find<ui_index>("index")) {
        if (const ui_plane* plane = scene().find<ui_plane>("plane")) strip->_h = plane->_h;
        strip->showHue();
    }
}

void WidgetTestHost::onFrame() {
    // The paint list sits in the top-right corner, clear of the tool strip, on screens that are not tall.
    if (ui_menu* menu = m_menu.get();
        menu && menu->m_pos_info && menu->m_pos_info->x_type == int(DockMode::High) && menu->m_pos_info->x != 3.2f) {
        // The test above compares with this same value, so the move is made once and not on each
        // frame, unless something else changes x again.
        menu->m_pos_info->x = 3.2f;
        menu->edit_t = std::max(menu->edit_t, 30);
    }
    // The counter equals 1 on a single pass, so the colour is shown and the overlay objects are
    // gathered once, not on each frame.
    if (m_frames++ == 1) {
        showColour();
        for (const char* name : {"plane", "status"}) m_overlay.emplace_back(scene().find(name));
    }
    // The canvas interface is drawn over the world; while a carousel is up it steps aside, so that the dialog is
    // the only thing to act on.
    const bool modal = scene().find("ui_lib") || scene().find("ui_showDraw");
    // An object whose active state equals modal is in the wrong state: visible under a dialog, or
    // hidden without one. Others are left alone, so setActive runs only on a change.
    for (const Ref<SceneObject>& shown : m_overlay) {
        if (shown && shown->activeSelf() == modal) shown->setActive(!modal);
    }
    if (ui_menu* menu = m_menu.get()) {
        if (menu->m_note_button && menu->m_note_button->activeSelf() == modal) menu->m_note_button->setActive(!modal);
    }
    fillCarousels();
    measure();
    // Comes after measure, because the strip's place is derived from the plane that measure may
    // just have resized.
    placeHueStrip();
}

void WidgetTestHost::measure() {
    // Most frames end here. A caller that needs a fresh layout on an unchanged screen must first
    // spoil m_measured, as on_ui_scale does.
    if (screen().size() == m_measured && screen().dpi == m_measuredDpi) return;
    m_measured = screen().size();
    m_measuredDpi = screen().dpi;
    const Rect safe = GetValidScreenSafeArea();
    // A cell of about a centimetre, but never so large that nine do not fit across the smaller side.
    const float side = std::min(safe.width, safe.height);
    // At 160 dpi the wish is 67 pixels, but a smaller side of 540 caps it at 60. The inner max
    // keeps the upper bound from falling below 40, since clamp needs its bounds in order.
    m_ui_width_screen = std::clamp(screen().dpi * 0.42f, 40.f, std::max(side / 9, 40.f));
    // Subtracting the converted zero cancels the offset of the world's origin and leaves a pure
    // length.
    m_ui_width = screenXtoGame(m_ui_width_screen) - screenXtoGame(0);
    // 1 stands for a tall screen, 0 for the rest: 1080 by 1920 is tall because 1920 exceeds 1404.
    // The layout methods below branch on this, so it must be set before they run.
    m_screenType = screen().height > screen().width * 1.3f ? 1 : 0;
    fillBars();
    for (ui_pos* panel : scene().all<ui_pos>()) {
        // Both values are only raised, so a panel that already holds a larger one keeps it.
        panel->ui_speed = std::max(panel->ui_speed, 3);
        panel->edit_t = std::max(panel->edit_t, 45);
    }
    if (UiCanvas* canvas = scene().find<UiCanvas>("Canvas")) {
        (void)canvas;
    }
    layoutStrip();
    placePlane();
    if (SceneObject* line = scene().find("status")) {
        // Text and line grow together once a cell exceeds 48 pixels: a cell of 72 gives a font of
        // 27 and a height of 60. Smaller cells keep 18 and 40.
        if (Text* label = line->getInChildren<Text>()) label->fontSize = 18 * std::max(1.f, m_ui_width_screen / 48);
        line->get<RectTransform>()->sizeDelta.y = 40 * std::max(1.f, m_ui_width_screen / 48);
    }
}

void WidgetTestHost::placePlane() {
    ui_plane* plane = scene().find<ui_plane>("plane");
    RectTransform* rect = plane ? plane->object().get<RectTransform>() : nullptr;
    if (!rect) return;
    // As tall as the hue strip beside it: an inch and a half, within a quarter and six tenths of the smaller side.
    const float smaller = float(std::min(screen().width, screen().height));
    // At 1080 by 1920 and 400 dpi the inch and a half is 600 pixels, inside the bounds of 270 and
    // 648, and the tall screen's factor makes it 360. The factor applies after the clamp, so a
    // tall screen may go under the lower bound.
    const float side =
        std::clamp(screen().dpi * 1.5f, 0.25f * smaller, 0.6f * smaller) * (m_screenType == 1 ? 0.6f : 1);
    rect->sizeDelta = {side, side};
    const Rect safe = GetValidScreenSafeArea();
    const float gap = 0.25f * m_ui_width_screen;
    // Below the tool strip; on a phone also below the paint list, which is docked at the top centre there.
    float below = 1.5f * m_ui_width_screen + gap;
    if (m_screenType == 1) below += 3.4f * m_ui_width_screen;
    // Other screens drop the sum and keep only the gap. On a tall one it comes to 5.15 cells, or
    // 309 pixels with a cell of 60.
    if (m_screenType != 1) below = gap;
    // The safe area is measured from the bottom, so its top inset has to be worked out: a screen
    // 1920 high with a safe area from 60 to 1840 leaves 80. The sign is negative because the
    // offset runs downwards.
    rect->setAnchoredPosition({safe.x + gap, -(float(screen().height) - safe.y - safe.height) - below});
    for (SceneObject* marker : plane->object().children()) {
        // Markers take 9% of the side but stay at least 14 pixels wide, so that they remain
        // visible on a small plane.
        if (RectTransform* mark = marker->get<RectTransform>()) mark->sizeDelta = Vec2(std::max(side * 0.09f, 14.f));
    }
    plane->relist();
}

void WidgetTestHost::fillBars() {
    ui_pos* bar = findPanel("ui_tools");
    if (!bar) return;
    // The list is assigned afresh on each call, so the slider appended further down does not pile
    // up over repeated layouts.
    bar->m_itemList = {"draw", "daub", "e", "picker", "drawType"};
    if (!m_sizeSlider) m_sizeSlider = scene().find("slider_size");
    // Outside the bar the size slider is the column's row instead.
    if (m_sizeSlider) m_sizeSlider->setActive(m_screenType != 1);
    ui_pos* column = findPanel("sliders_");
    if (m_screenType == 1) {
        // A phone has no room for the size slider in the bar: it joins the slider column, which keeps only it
        // and the opacity and stands at the bottom, over the bar.
        if (column) {
            column->m_itemList = {"slider_size", "slider_a"};
            const float c = m_ui_width;
            // The sum is the column's height in world units; with c = 1 it is about 5.83.
            const float height = 0.2f * c + 3 * c / 0.9f + (c + 0.1f) * 2 + 0.1f * c;
            column->m_pos_info->y_type = int(DockMode::Low);
            // Half the height, expressed in cells, is added to 2.8, so the lower edge stays 2.8
            // cells up however tall the column is. With c = 1, y is about 5.72.
            column->m_pos_info->y = 2.8f + height / c / 2;
        }
    } else {
        bar->m_itemList.push_back("slider_size");
        if (column) {
            column->m_itemList = {"slider_r", "slider_g", "slider_b", "slider_a"};
            column->m_pos_info->y_type = int(DockMode::Centre);
            column->m_pos_info->y = -1;
        }
    }
    // Without a column the loop runs over an empty list. Otherwise the panel of each listed row
    // has its edit_t raised along with the column's new arrangement.
    for (const std::string& name : column ? column->m_itemList : std::vector<std::string>{}) {
        if (ui_pos* row = findPanel(name + "_info")) row->edit_t = std::max(row->edit_t, 45);
    }
}

void WidgetTestHost::layoutStrip() {
    ui_tools* strip = scene().find<ui_tools>("ui_tools_ex_");
    if (!strip) return;
    const float c = m_ui_width * 1.1f;
    // This method runs after each button command as well as on a new layout, so the old members
    // must go before the same ones are added again.
    strip->clear();
    strip->m_rect = {0, 0, 0, c};
    const char* const members[] = {"picker", "picker_image", "palette", "light", "eye"};
    for (const char* icon : members) {
        MaterialPtr look = widgetMaterial(WidgetLook::Button, icon);
        SceneObject& member = strip->addButton(std::string("strip_") + icon, nullptr, {0, 0.5f, c, c}, 0);
        if (MeshRenderer* renderer = member.get<MeshRenderer>()) renderer->setMaterial(look);
    }
    SceneObject* slider = scene().find("slider_a_");
    // A phone has room for a shorter opacity slider only.
    const float sliderLength = (m_screenType == 1 ? 2.5f : 4) * c;
    if (slider) strip->addButton("slider_a_", slider, {0, 0.5f, sliderLength, 0.6f * c}, 1);
    // The rect has no width until this sum is known. With c = 1 and no spacing it is 0.2 + 5 ×
    // 0.85 + 4 + 0.3 = 8.75, or 7.25 with the shorter slider of a tall screen.
    const float width =
        0.2f * c + float(std::size(members)) * (0.85f * c + strip->m_button_spacing) + sliderLength + 0.3f * c;
    strip->m_rect = {0, 0, width, c};
    // Translates act into a position in members: 1 marks "picker", 2 marks "picker_image", and
    // anything else gives -1, no member. Reordering members means changing this line too.
    strip->m_index = act == 1 ? 0 : act == 2 ? 1 : -1;
    const Rect safe = GetValidScreenSafeArea();
    // The strip's middle lies half its own height plus a fifth of a cell under the safe area's
    // top. As c is 1.1 cells, that is 0.75 of a cell.
    const float top = screenYtoGame(safe.y + safe.height) - c * 0.5f - m_ui_width * 0.2f;
    strip->object().setPosition({-width / 2, top, 0.3f});
    strip->relist();
}

void WidgetTestHost::placeHueStrip() {
    ui_plane* plane = scene().find<ui_plane>("plane");
    ui_index* strip = scene().find<ui_index>("index");
    if (!plane || !strip) return;
    const Rect shown = plane->screenRect();
    // A plane without a width yet offers no edge to stand beside, so the strip waits for a later
    // frame.
    if (shown.width <= 0) return;
    const Vec3 at{screenXtoGame(shown.x + shown.width + m_ui_width_screen * 0.2f),
                  screenYtoGame(shown.y + shown.height / 2), 0.3f};
    // Runs on each frame, so the position is written only when it differs.
    if (strip->object().position() != at) strip->object().setPosition(at);
}

void WidgetTestHost::relist_ui() {}

void WidgetTestHost::showText(const std::string& text, const std::string&) {
    // Recorded before the lookups, so status holds the latest message even when the scene has no
    // line to show it on.
    status = text;
    SceneObject* line = scene().find("status");
    if (!line) return;
    // The line stands on a frosted pill as wide as its text, so that it reads over black and over white.
    Text* label = line->getInChildren<Text>();
    if (!label) return;
    label->text = text;
    // The huge limit lets the text be measured without wrapping; the 36 is the pill's padding,
    // both sides together.
    const float width = label->preferredSize(10000).x + 36;
    line->get<RectTransform>()->setSize(0, width);
    // An empty text hides the line through its alpha and not its active state, because onFrame
    // switches that state when dialogs come and go.
    line->get<Image>()->color.a = text.empty() ? 0 : 1;
    label->color.a = text.empty() ? 0 : 1;
}

void WidgetTestHost::on_ui_scale() {
    // No real screen has this size, so the comparison in measure fails and the layout is done
    // again.
    m_measured = {0, 0};
    measure();
}

void WidgetTestHost::onButton(const std::string& command) {
    // Kept for every command, including those that no branch below handles.
    commands.push_back(command);
    const std::pair<const char*, int> tools[] = {
        {"draw", int(Tool::Brush)}, {"daub", int(Tool::Daub)}, {"e", int(Tool::Eraser)}};
    // Choosing a tool also clears act and pressure, so a picker mode does not outlast the change
    // of tool.
    for (const auto& [name, value] : tools) {
        if (command != name) continue;
        tool = value;
        act = 0;
        pressure = 0;
    }
    // Bar and strip toggle the same state. From act 2 a press switches to 1, and the next press
    // returns to 0.
    if (command == "picker" || command == "strip_picker") act = act == 1 ? 0 : 1;
    if (command == "strip_picker_image") act = act == 2 ? 0 : 2;
    if (command == "drawType") pressure = pressure == 1 ? 0 : 1;
    if (command == "saveSystemInfo") ++saves;
    if (command == "settings") openSettings();
    if (command == "gallery") openGallery();
    if (command == "brushes") openBrushes();
    if (command == "drop5") {
        if (ui_dlg* carousel = scene().find<ui_dlg>("ui_lib")) carousel->onButton();
    }
    if (ui_pos* bar = findPanel("ui_tools")) bar->update_ui();
    // Must follow the branches above, as the strip's marked member is taken from act.
    layoutStrip();
}

int WidgetTestHost::list_getCount(ui_menu&, int tag) { return tag == int(ListTag::Paints) ? 5 : 0; }

SceneObject* WidgetTestHost::list_get_ui(ui_menu& menu, int tag, int index) {
    if (tag != int(ListTag::Paints) || index < 0 || index >= 5) return nullptr;
    // Rows are made at their first request and handed out again later. Resizing to the same length
    // keeps the ones already there.
    m_paintRows.resize(5);
    if (!m_paintRows[index]) {
        SceneObject* row = scene().instantiate("list_row", scene().find("Canvas"));
        if (!row) return nullptr;
        row->setName(fmt::format("paint_{}", index));
        if (ui_group* group = row->get<ui_group>()) {
            // The shared id "row" does not tell rows apart; the index in m_value does, and
            // m_button_pre names the menu they belong to.
            group->m_id = "row";
            group->m_value = float(index);
            group->m_button_pre = &menu.object();
            group->m_info = this;
            if (group->m_buttonText) {
                group->m_buttonText->text = getString(PaintNames[index]);
            }
        }
        m_paintRows[index] = row;
    }
    return m_paintRows[index].get();
}

void WidgetTestHost::list_on_button(ui_menu& menu, int tag, int index) {
    if (tag != int(ListTag::Paints)) return;
    showText(getString("Paint") + ": " + getString(PaintNames[index]));
    // A press on a collapsed list only opens it. On an open list it collapses the menu and hides
    // the rows except the one held as m_note_button, unless the menu is pinned.
    if (menu.itemType == int(PanelState::Collapsed)) {
        menu.itemType = int(PanelState::Open);
    } else if (!menu.pinned()) {
        menu.itemType = int(PanelState::Collapsed);
        for (const Ref<SceneObject>& row : m_paintRows) {
            if (row && row.get() != menu.m_note_button.get()) row->setActive(false);
        }
    }
    menu.edit_t = std::max(menu.edit_t, 30);
    menu.relist();
}

void WidgetTestHost::openSettings() {
    // A second "settings" command while the panel exists changes nothing.
    if (scene().find("settings_panel")) return;
    SceneObject* canvas = scene().find("Canvas");
    SceneObject* panelObject = scene().instantiate("settings_panel", canvas);
    if (!panelObject) return;
    draw_ui& panel = *panelObject->get<draw_ui>();
    SceneObject& backdrop = scene().create("settings_back");
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    backdrop.add<MeshRenderer>(ui_touch::quad9(sw, sh, {0.5f, 0.5f}), [] {
        MaterialPtr dim = widgetMaterial(WidgetLook::Backdrop);
        dim->set("_bgColor", Color{0.05f, 0.05f, 0.07f, 0.25f});
        dim->set("_a", 0);
        return dim;
    }());
    backdrop.setPosition({0, 0, 0.1f});
    backdrop.layer = Layer::Ui;
    backdrop.tag = "background";
    backdrop.add<Collider>();
    // Panel and backdrop are linked both ways: close_ui holds the panel, and the panel holds the
    // backdrop as its back button.
    backdrop.add<close_ui>().m_ui = panelObject;
    panel.m_backButton = &backdrop;
    const SysInfo& info = settings();
    panel.onSet("slider", this, "ui_scale", info.ui_scale, 0.5f, 1.5f);
    panel.onSet("slider", this, "tools_scale", info.tools_scale, 0.5f, 2.5f);
    // Maps a range of -15 to 15 onto the slider's 0 to 1: a light_x of 6 shows as 0.7. Whoever
    // reads the slider back must invert this.
    panel.onSet("slider", this, "light_button", info.light_x / 30 + 0.5f, 0, 1);
    panel.onSet("slider", this, "light_button_y", info.light_y / 30 + 0.5f, 0, 1);
    panel.onSet("slider", this, "pressure_scale", info.pressure_scale, 0, 2);
    panel.onSet("slider", this, "shapeScale", 0.5f, 0, 1);
    panel.onSet("button", this, "saveDraw", 0, 0, 1, "", getString("Save"));
    panel.onSet("button", this, "cancel", 0, 0, 1, "", getString("cancel"));
    panel.update_menu();
    if (Text* title = panelObject->findChild("title") ? panelObject->findChild("title")->get<Text>() : nullptr)
        title->text = getString("System");
    if (RectTransform* rect = panelObject->get<RectTransform>()) {
        const Vec2 size = rect->size();
        const Rect safe = GetValidScreenSafeArea();
        // The tightest limit wins. A panel of 400 by 600 in a safe area of 1920 by 1080 with a
        // cell of 60 compares 2.4, 4.32, 1.44 and 1.5, and is scaled by 1.44. The outer max means
        // it is never shrunk below its own size.
        const float fit = std::max(
            1.f, std::min({2.4f, safe.width * 0.9f / size.x, safe.height * 0.8f / size.y, m_ui_width_screen / 40}));
        panelObject->setLocalScale({fit, fit, 1});
        // The offset is the distance between the centres of the safe area and the screen: a safe
        // area from 100 to 1920 on a width of 1920 gives 50.
        rect->setAnchoredPosition({safe.x + safe.width / 2 - float(screen().width) / 2,
                                   safe.y + safe.height / 2 - float(screen().height) / 2});
    }
}

void WidgetTestHost::openGallery() {
    if (scene().find("ui_lib")) return;
    SceneObject& object = scene().create("ui_lib");
    ui_dlg& carousel = object.add<ui_dlg>();
    const float c = 0.6f * std::min(getScreenWidthInGame(), getScreenHeightInGame());
    carousel.m_direction = 0;
    carousel.m_rect = {0, 0, c, c};
    carousel.material_dlg = widgetMaterial(WidgetLook::Backdrop);
    carousel.material_button = widgetMaterial(WidgetLook::Hidden);
    carousel.material = widgetMaterial(WidgetLook::Picture);
    // Only queued here; the items are added by fillCarousels once the dialog has its mask.
    m_pending.emplace_back(&carousel);
}

void WidgetTestHost::openBrushes() {
    if (scene().find("ui_showDraw")) return;
    SceneObject& object = scene().create("ui_showDraw");
    ui_dlg& carousel = object.add<ui_dlg>();
    // The strip stands one unit in from the side panel's edge and must stay on it, which is 0.4 of the screen wide.
    const float c = std::min(0.3f * std::min(getScreenWidthInGame(), getScreenHeightInGame()),
                             0.4f * getScreenWidthInGame() - 1.2f);
    carousel.m_direction = 1;
    carousel.m_rect = {0, 0, c, c * 0.5f};
    carousel.material_dlg = widgetMaterial(WidgetLook::Panel);
    carousel.material_button = widgetMaterial(WidgetLook::Hidden);
    carousel.material = widgetMaterial(WidgetLook::Picture);
    m_pending.emplace_back(&carousel);
}

void WidgetTestHost::fillCarousels() {
    // A carousel takes its items once its start has built the backdrop it hangs from.
    for (const Ref<ui_dlg>& pending : m_pending) {
        ui_dlg* carousel = pending.get();
        // A dialog that has not started yet is passed over and stays in the queue for the next
        // frame.
        if (!carousel || !carousel->m_mask) continue;
        const bool gallery = carousel->horizontal();
        // The brush strip's side panel is built just left of the screen; here it slides in at once.
        if (!gallery && carousel->m_button) {
            const Vec3 at = carousel->m_button->position();
            // Half the world's width to the left of the middle is the screen's left edge; height
            // and depth are kept.
            carousel->m_button->setPosition({-0.5f * getScreenWidthInGame(), at.y, at.z});
        }
        const std::string folder = environment().persistentFolder + (gallery ? "/lib" : "/draw");
        files::createFolder(folder);
        for (int i = 0; i < (gallery ? 4 : 5); ++i) {
            const std::string path =
                gallery ? fmt::format("{}/image{}.img", folder, i) : fmt::format("{}/draw{}.json", folder, i);
            // Written only where no file exists, so files from an earlier run are left as they
            // are.
            if (!files::exists(path)) files::write(path, Bytes{1, 2, 3});
            if (!gallery && !files::exists(fmt::format("{}/draw{}.png", folder, i)))
                files::write(fmt::format("{}/draw{}.png", folder, i), Bytes{1});
            carousel->addButton(path, gallery ? IVec2{4, 3} : IVec2{2, 1}, makeTexture(thumbnail(i, gallery)));
        }
        carousel->m_index = 0;
        carousel->relist();
    }
    // Uses the same test as the loop, so a carousel filled above leaves the queue and is not
    // filled twice; dead references go with it. Erasing waits until the loop is over, because it
    // would invalidate the iteration.
    std::erase_if(m_pending, [](const Ref<ui_dlg>& pending) { return !pending || pending->m_mask; });
}

}  // namespace vt
