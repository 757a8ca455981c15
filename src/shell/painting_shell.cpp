#include "shell/painting_shell.h"
#include "widgets/config_mat.h"

#include "documents/draw_process.h"
#include "engine/canvas.h"
#include "engine/mapping.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "shell/option_labels.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_look.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

/// The shell's own words: the controls of the interface that are handlers rather than commands.
constexpr std::string_view SwatchPrefix = "swatch:";

}  // namespace

PaintingShell* findShell() { return scene().find<PaintingShell>("buffer"); }

void PaintingShell::onStart() {
    m_colorPanel = scene().find("color_button");
    if (m_colorPanel) m_colorPanel->setActive(false);
    registerCommands();
    InitializeScreenMetrics();
    RecalculateUiMetricsForCurrentScreen();
}

void PaintingShell::onFrame() {
    bufferTemp* buffer = controller();
    if (!buffer || !buffer->ready()) return;
    // The bars' sliders started before this frame's handlers.
    m_barSlidersStarting = false;
    if (!m_toolButtonsMade) {
        // The cell as the loaded settings give it.
        RecalculateUiMetricsForCurrentScreen();
        setUpToolButtons();
        m_toolButtonsMade = true;
    }
    if (!m_screenMetricsReady) return;
    UpdateScreenMetricsIfNeeded();
    placeColourPanel();
    hoverFeedback();
}

void PaintingShell::startUpEnded() {
    m_startUpPending = false;
    if (m_screenMetricsReady) return;
    m_screenMetricsReady = true;
    ApplyCurrentScreenUiLayout(false);
    on_ui_scale();
    WakeUiPositionUpdates();
}

void PaintingShell::hoverFeedback() {
    // The tool button under the pointer shows a faint well, so that it reads as something to press.
    // Not while a button is held: a stroke moves the pointer every frame, and a press shows its own feedback.
    const Vec2 mouse = input().mousePosition();
    if (mouse == m_lastMouse || input().held(Key::Mouse0)) return;
    m_lastMouse = mouse;
    const WidgetRouter::Hit hit = WidgetRouter::hitAt(mouse);
    ui_pos* over = dynamic_cast<ui_pos*>(hit.widget.get());
    if (over && over->categroy != Category::Button) over = nullptr;
    if (over == m_hovered.get()) return;
    if (ui_pos* before = m_hovered.get(); before && before->material_button) before->material_button->set("_rate", 0);
    m_hovered = over;
    if (over && over->material_button) over->material_button->set("_rate", 0.6f);
}

void PaintingShell::onButton(const std::string& command) {
    if (command.starts_with(SwatchPrefix)) {
        const int index = parseInt(command.substr(SwatchPrefix.size())).value_or(-1);
        SceneObject* swatch = scene().find(command);
        if (const Image* chip = swatch ? swatch->get<Image>() : nullptr; chip && index >= 0) OnColor(chip->color);
        return;
    }
    if (command.starts_with("close:")) {
        closePopup(command.substr(6));
        return;
    }
    // "page:WORD:POPUP" gives a popup's panel the word "back" or "next".
    if (command.starts_with("page:")) {
        const size_t split = command.find(':', 5);
        if (split != std::string::npos) pageTurn(command.substr(split + 1), command.substr(5, split - 5));
        return;
    }
    bufferTemp* buffer = controller();
    if (!buffer) return;
    // The corner button of the presentation is named apart from its command, which a tool button may also carry.
    if (command == "showScene_") return buffer->onButton("showScene");
    const bool passes = buffer->m_button_t <= 1;
    buffer->onButton(command);
    // The typed size has been read: the popup it was typed into goes. A listed size closes the page panel.
    if (command == "paper_a" && passes) closePopup("ui_newCanvas");
    constexpr std::string_view ListedSizes[] = {"paper_b", "paper_c", "paper_d", "paper_screen"};
    if (passes && std::ranges::find(ListedSizes, command) != std::end(ListedSizes)) closePopup("m_ui");
}

void PaintingShell::relist_ui() {
    // The recording hears of every palette change, whether the interface follows now or later.
    if (DrawProcess* process = object().get<DrawProcess>()) process->RecordDrawPaletteChangeIfNeeded(false);
    bufferTemp* buffer = controller();
    if (!buffer || buffer->draw_image || m_inRefresh) return;
    if (m_deferUiRefresh || !buffer->ready()) {
        m_pendingUiRefresh = true;  // the first refresh after the set-up does it all
        return;
    }
    m_inRefresh = true;
    buffer->SanitizeSystemInfo();
    SanitizeUiMetrics();
    // The brush takes up the current colour, unless it carries a picked patch of the picture.
    if (buffer->brush().m_useImage < 1) {
        Canvas& canvas = buffer->canvas();
        const Color current = buffer->brush().m_color;
        if (canvas.colorBuffer) canvas.fill(*canvas.colorBuffer, current);
        if (canvas.m_colorBuffer) canvas.fill(*canvas.m_colorBuffer, current);
    }
    refreshColourWidgets();
    placeSliders();
    placeCorners();
    placeCarousel();
    placeToolBars();
    markTools();
    refreshSecondaryStrip();
    refreshLabels();
    scaleColourAndTools();
    refreshListMarks();
    placeOpenPopups();
    placeStatus();
    m_inRefresh = false;
}

void PaintingShell::refreshColourWidgets() {
    const Color shown = color();
    if (SceneObject* swatch = scene().find("color")) {
        swatch->getOrAdd<Collider>();
        if (MeshRenderer* renderer = swatch->get<MeshRenderer>(); renderer && renderer->material()) {
            // While a picked image patch is the brush's paint, the swatch shows the patch the brush holds.
            bufferTemp* buffer = controller();
            Material& look = *renderer->material();
            if (buffer && buffer->brush().m_useImage >= 1) {
                look.set("_Color", Color{0, 0, 0, 0});
                look.set("_tex", buffer->canvas().m_colorBuffer);
            } else {
                look.set("_Color", Color{shown.r, shown.g, shown.b, 1});
            }
        }
    }
    ui_plane* plane = scene().find<ui_plane>("plane");
    // A pick in progress owns the plane's colour: converting it back would lose the hue of a grey.
    if (plane && plane->mouse_t == 0) {
        plane->takeColor(shown);
        plane->relist();
    }
    if (ui_index* strip = scene().find<ui_index>("index"); strip && plane && strip->mouse_t == 0) {
        strip->_h = plane->_h;
        strip->showHue();
    }
    // The text fields of the RGB panel show the channels in the 0..255 of a typed value.
    const std::pair<const char*, float> fields[] = {{"r_value", shown.r}, {"g_value", shown.g}, {"b_value", shown.b}};
    for (const auto& [name, channel] : fields) {
        InputField* field = scene().find<InputField>(name);
        if (field && !field->isFocused()) field->setText(std::to_string(truncInt(channel * 256)));
    }
    const std::pair<const char*, float> channels[] = {
        {"rgb_r", shown.r}, {"rgb_g", shown.g}, {"rgb_b", shown.b}, {"rgb_a", shown.a}};
    for (const auto& [name, channel] : channels) {
        SceneObject* row = scene().find(name);
        Slider* slider = row ? row->getInChildren<Slider>() : nullptr;
        if (slider && std::abs(slider->value() - channel) > 1e-4f) slider->setValueWithoutNotify(channel);
    }
}

void PaintingShell::placeSliders() {
    // The left column: size, thickness and opacity from the bottom up, in shares of the safe height d. A tall
    // screen keeps its lowest g of it (and a cell and a half more) for the tool bars. Each slider hangs down from
    // its place, the column's left edge on the safe area's.
    const Rect safe = GetValidScreenSafeArea();
    const float cell = m_ui_width;
    const bool tall = float(screen().height) / float(std::max(screen().width, 1)) > 1.5f;
    const float fullHeight = getScreenHeightInGame();
    float d = fullHeight * safe.height / float(std::max(screen().height, 1));
    d = std::isfinite(d) ? std::clamp(d, 0.001f, fullHeight) : fullHeight;
    const float b = screenYtoGame(safe.y) - screenYtoGame(0);
    const float g = tall ? cell * 1.5f / d + 0.3f : 0;
    const float h = ((tall ? 0.95f : 0.9f) - g) * 0.3f;
    const float gap = (1 - g - 3 * h) * (tall ? 0.3f : 0.25f);
    const float l = d * h;
    const char* const names[] = {"slider_size_", "slider_houdu_", "slider_a_"};
    // Each shows the value it sets, through the exponent it sets it with.
    bufferTemp& buffer = *controller();
    const float shown[] = {
        std::pow(std::max(float(buffer.brush().m_info.size) / std::max(drawSize(), 1.f), 0.f), 1 / size_scale),
        std::pow(std::max(buffer.brush().m_heightMapRate, 0.f), 1 / houdu_scale),
        std::pow(std::max(buffer.brush().m_color.a, 0.f), 1 / color_a_scale)};
    for (int k = 1; k <= 3; ++k) {
        ui_slider* slider = scene().find<ui_slider>(names[k - 1]);
        if (!slider) continue;
        if (slider->mouse_t == 0) slider->m_speed = std::clamp(shown[k - 1], 0.f, 1.f);
        const bool flat = k == 3 && slider->m_direction == 0;
        slider->m_rect = flat ? Rect{0, 0, l, cell} : Rect{0, 0, cell, l};
        const float top = screenYtoGame(0) + b + d * float(k) * (h + gap) + (tall ? cell * 1.5f : 0);
        const Vec2 extent = slider->m_rect.size();
        slider->object().setPosition({screenXtoGame(safe.x) + extent.x / 2, top - extent.y / 2, m_ui_pos});
        if (slider->material_dlg) slider->material_dlg->set("_img", uiTexture());
        slider->relist();
    }
    // The bars' size and thickness sliders show the brush's values too; the bars place them.
    const std::pair<const char*, float> members[] = {{"slider_size", shown[0]}, {"slider_houdu", shown[1]}};
    for (const auto& [name, value] : members) {
        ui_slider* slider = scene().find<ui_slider>(name);
        if (!slider || slider->mouse_t != 0) continue;
        const float v = std::clamp(value, 0.f, 1.f);
        if (std::abs(slider->m_speed - v) < 1e-5f) continue;
        slider->m_speed = v;
        slider->relist();
    }
}

void PaintingShell::placeCorners() {
    const Rect safe = GetValidScreenSafeArea();
    const float cell = m_ui_width;
    // The colour swatch stands in the top-left corner, right of the slider column where that reaches the top, and
    // the presentation button in the top-right one.
    if (SceneObject* swatch = scene().find("color")) {
        const float side = cell * 1.5f;
        const bool tall = float(screen().height) / float(std::max(screen().width, 1)) > 1.5f;
        swatch->setPosition({screenXtoGame(safe.x) + cell * (tall ? 0.3f : 1.4f) + side / 2,
                             screenYtoGame(safe.y + safe.height) - cell * 0.3f - side / 2, m_ui_pos});
        if (MeshRenderer* renderer = swatch->get<MeshRenderer>())
            renderer->setMesh(ui_touch::quad9(side, side, {0.5f, 0.5f}));
        swatch->getOrAdd<Collider>();
    }
    if (SceneObject* show = scene().find("showScene_")) {
        const float side = cell * 1.2f;
        const Vec2 corner{screenXtoGame(safe.x + safe.width) - cell * 0.2f,
                          screenYtoGame(safe.y + safe.height) - cell * 0.2f};
        show->setPosition({corner.x - side / 2, corner.y - side / 2, m_ui_pos - 0.05f});
        MeshRenderer* renderer = show->get<MeshRenderer>();
        if (renderer) renderer->setMesh(ui_touch::quad9(side, side, {0.5f, 0.5f}));
        show->getOrAdd<Collider>();
        // Its body is frosted from the interface backdrop, as the strips' are.
        if (Material* look = renderer ? renderer->material().get() : nullptr) {
            const float W = float(std::max(screen().width, 1)), H = float(std::max(screen().height, 1));
            const float x0 = gameXtoScreen(corner.x - side) / W, y0 = gameYtoScreen(corner.y - side) / H;
            setIcon(*look, "showScene");
            look->set("_direction", 0);
            look->set("_start_x", x0);
            look->set("_start_y", y0);
            look->set("_width", gameXtoScreen(corner.x) / W - x0);
            look->set("_height", gameYtoScreen(corner.y) / H - y0);
            look->set("_pos", 0);
            look->set("_screenWidth", W);
            look->set("_screenHeight", H);
            look->set("_img", uiTexture());
            look->set("_a", 1);
            look->set("_scale", 0.076f);
            look->set("rect_range", m_ui_width_screen / 5);
        }
    }
}

void PaintingShell::RefreshLayerMenus() {
    const int current = controller()->layerStack().layer_id;
    SceneObject* layer = scene().find("layer");
    if (const config_mat* driver = layer ? layer->get<config_mat>() : nullptr; driver && driver->m_target)
        layer = driver->m_target.get();
    for (SceneObject* object : {layer, scene().find("layer_button")}) {
        ui_menu* menu = object ? object->get<ui_menu>() : nullptr;
        if (!menu) continue;
        menu->m_index = current;
        menu->relist();
        menu->edit_t = 100;
    }
}

void PaintingShell::refreshListMarks() {
    bufferTemp* buffer = controller();
    const LayerStack& layers = buffer->layerStack();
    // Rows of layers that are gone go with them; the rest stay, kept by identity through undo and redo.
    for (auto it = m_layerRows.begin(); it != m_layerRows.end();) {
        const bool kept =
            std::ranges::any_of(layers.layers(), [&](const LayerPtr& layer) { return layer->index == it->first; });
        if (!kept && it->second) it->second->destroy();
        it = kept ? std::next(it) : m_layerRows.erase(it);
    }
    if (ui_menu* menu = scene().find<ui_menu>("layer_button")) {
        menu->m_index = layers.layer_id;
        menu->edit_t = std::max(menu->edit_t, 30);
        menu->relist();
    }
    if (ui_menu* menu = scene().find<ui_menu>("paintButton"); menu && menu->m_index != buffer->brush().paint_id) {
        menu->m_index = buffer->brush().paint_id;
        menu->relist();
    }
}

void PaintingShell::placeCarousel() {
    // The gallery carousel, when one is open: a square of six tenths of the smaller side, on the interface backdrop.
    ui_dlg* carousel = scene().find<ui_dlg>("ui_lib");
    bufferTemp* buffer = controller();
    if (!carousel || !buffer) return;
    const float side = 0.6f * std::min(getScreenWidthInGame(), getScreenHeightInGame());
    carousel->m_str = buffer->m_filePath;
    // Laid out again only for a new screen: a relist starts its items afresh.
    if (carousel->m_rect == Rect{0, 0, side, side}) return;
    // Its items lie on the paper in use.
    if (const MaterialPtr& paper = buffer->paperMaterial()) carousel->material = copyOf(paper);
    carousel->m_direction = 0;
    carousel->m_type = 0;
    carousel->m_rect = {0, 0, side, side};
    if (carousel->material_dlg) {
        carousel->material_dlg->set("_img", uiTexture());
        carousel->material_dlg->set("_a", 0);
    }
    carousel->relist();
}

void PaintingShell::markTools() {
    for (const char* name : {"ui_tools", "ui_tools_ex"}) {
        if (ui_pos* bar = findPanel(name)) bar->update_ui();
    }
}

void PaintingShell::fitCaption(Text& caption, bool lines) {
    // A caption is set in its template's size on one line, or larger where its popup is shown small, so that it
    // reads on the screen. One too long for its button breaks onto two lines, and only one that does not fit on
    // two is set smaller.
    const RectTransform* rect = caption.object().get<RectTransform>();
    if (!rect || rect->size().x <= 1) return;
    const Vec2 room = rect->size();
    const float shown = std::abs(caption.object().lossyScale().x);
    const float base =
        shown > 0.01f ? std::clamp(ReadableCaptionPixels / shown, CaptionSize, 2 * CaptionSize) : CaptionSize;
    caption.fontSize = base;
    caption.wrap = false;
    const float wide = caption.preferredSize(10000).x;
    if (wide <= room.x) return;
    if (lines) {
        caption.wrap = true;
        for (float size = base; size >= SmallestCaptionSize; size -= 1) {
            caption.fontSize = size;
            const Vec2 needs = caption.preferredSize(room.x);
            // A word longer than the line is not broken: it comes out wider than the room.
            if (needs.y <= room.y && needs.x <= room.x + 1) return;
        }
    }
    caption.wrap = false;
    caption.fontSize = std::max(base * room.x / wide, SmallestCaptionSize);
}

void PaintingShell::refreshLabels() {
    bufferTemp* buffer = controller();
    if (!buffer) return;
    OptionState state;
    state.brush = &buffer->brush().m_info;
    state.settings = &buffer->m_sysInfo;
    state.gpu_draw = buffer->gpu_draw;
    state.richPaper = buffer->paperMaterial() == buffer->m_map_material_a;
    if (const SceneObject* light = scene().find("light")) state.lightAngles = Vec2(toEuler(light->localRotation()));
    if (const PaintInfo* paint = buffer->brush().currentPaint()) state.paint = paint->id;
    if (activeInputType) state.drawToolsType = activeInputType();
    for (ui_group* row : scene().all<ui_group>()) {
        if (!row->m_buttonText || row->m_id.empty()) continue;
        const auto title = m_rowTitles.find(row->m_id);
        // A row opening more options keeps its caption.
        if (title != m_rowTitles.end() && title->second.ends_with("…")) continue;
        const std::optional<OptionLabel> value = optionLabel(row->m_id, state);
        if (!value) continue;
        const std::string shown = getString(value->text) + value->number;
        // The light's angles name themselves.
        const bool named = row->m_id == "light_button" || row->m_id == "light_button_y";
        const bool titled = !named && title != m_rowTitles.end() && !title->second.empty() && title->second != shown &&
                            title->second != row->m_id;
        row->m_buttonText->text = titled ? title->second + ": " + shown : shown;
        fitCaption(*row->m_buttonText);
    }
}

}  // namespace vt
