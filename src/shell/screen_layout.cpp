// The shell follows the screen: its metrics, the cell the layout is counted in, the tool bars built for the kind
// of screen, and the delayed refreshes that follow a change of size or safe area.
#include "engine/mapping.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "shell/option_labels.h"
#include "shell/painting_shell.h"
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

/// Cells by which the tool bars of a portrait screen stand right of the middle, clear of the slider column.
constexpr float SideOfSliderColumn = 0.55f;

}  // namespace

void PaintingShell::initializeScreenMetrics() {
    m_current = screen();
    m_pending = screen();
    m_screenMetricsStableFrames = 0;
    m_screenMetricsReady = false;
}

void PaintingShell::recalculateCell() {
    const SysInfo& info = settings();
    m_metrics = ResponsiveUi::Calculate(screen(), environment().isMobile(), info.ui_scale);
    m_screenType = m_metrics.portrait ? 1 : 0;
    const float t = std::isfinite(info.tools_scale) ? info.tools_scale : 1.5f;
    m_ui_width_screen = ResponsiveUi::CellPixels(m_metrics, t);
    const float visible = std::max(getScreenWidthInGame(), 0.001f);
    m_ui_width = visible * m_ui_width_screen / float(std::max(screen().width, 1));
    // Bounds of the cell, so that nothing is lost for a screen whose metrics make no sense.
    if (!std::isfinite(m_ui_width)) m_ui_width = visible / 40;
    const float lo = std::max(0.015f * visible, 0.001f), hi = std::max(lo, 0.18f * visible);
    m_ui_width = std::clamp(m_ui_width, lo, hi);
    const float W = float(std::max(screen().width, 1));
    float p = m_ui_width / visible * W;
    if (!std::isfinite(p)) p = W / 40;
    m_ui_width_screen = std::clamp(p, 1.f, W);
}

void PaintingShell::UpdateScreenMetricsIfNeeded() {
    Screen now = screen();
    now.width = std::max(now.width, 1);
    now.height = std::max(now.height, 1);
    if (!(std::isfinite(now.dpi) && now.dpi > 0)) now.dpi = 96;
    const bool portrait = now.height > now.width;
    if (m_screenType != (portrait ? 1 : 0)) {
        // An orientation flip is laid out at once, and again when it has settled.
        RefreshResponsiveUiLayoutOnly();
        ScheduleDelayedScreenUiRefresh();
    }
    const auto differs = [&](const Screen& seen) {
        return seen.width != now.width || seen.height != now.height ||
               !ResponsiveUi::ScreenRectsMatch(ResponsiveUi::GetSafeArea(seen), ResponsiveUi::GetSafeArea(now)) ||
               std::abs(seen.dpi - now.dpi) > 1;
    };
    if (differs(m_pending)) {
        m_pending = now;
        m_screenMetricsStableFrames = 0;
    } else if (differs(m_current)) {
        if (++m_screenMetricsStableFrames >= StableScreenFrames) {
            m_current = now;
            m_screenMetricsStableFrames = 0;
            RefreshResponsiveUiLayoutOnly();
            // The tiles were sized for the old visible world: a new aspect needs new ones.
            if (bufferTemp* buffer = controller(); buffer && buffer->ready()) buffer->RefreshSceneForScreenMetrics();
            ScheduleDelayedScreenUiRefresh();
        }
    } else {
        m_screenMetricsStableFrames = 0;
    }
}

void PaintingShell::wakePanels() {
    for (ui_pos* panel : scene().all<ui_pos>()) {
        // The left slider column is placed by the refresh itself, not docked.
        if (panel->object().name().ends_with('_')) continue;
        panel->edit_t = std::max(panel->edit_t, 45);
        panel->ui_width = m_ui_width;
        panel->ui_width_screen = m_ui_width_screen;
        panel->ui_speed = std::max(panel->ui_speed, 3);
    }
}

void PaintingShell::RebuildToolGroupsForScreenType() {
    ui_pos* tools = findPanel("ui_tools");
    ui_pos* extra = findPanel("ui_tools_ex");
    if (!tools || !extra || !tools->m_pos_info || !extra->m_pos_info) return;
    // Landscape: the tools along the bottom, the rest down the right edge. Portrait: two rows of five at the
    // bottom; the image pick, light, pressure and wetness buttons give way to the page panel, and saving to the
    // system menu.
    const bool portrait = m_screenType == 1;
    const std::vector<std::string> bottom =
        portrait ? std::vector<std::string>{"draw", "daub", "e", "picker", "listDraw"}
                 : std::vector<std::string>{"draw",     "daub",     "e",   "picker", "picker_image",
                                            "drawType", "listDraw", "lib", "sys"};
    std::vector<std::string> side =
        portrait ? std::vector<std::string>{"back", "next", "lib", "sys", "showPage"}
                 : std::vector<std::string>{"back",          "next",           "save",    "light_ui",
                                            "humidity_left", "humidity_right", "showPage"};
    if (!portrait) {
        // A short landscape screen (a phone on its side, or large tool buttons) has no room for the whole right
        // bar between the corner buttons: the buttons that the page panel and the system menu also hold give way,
        // the wetness ones first.
        const float pitch = 1.15f * settings().tools_scale * m_ui_width_screen;
        const float room = GetValidScreenSafeArea().height - 3 * m_ui_width_screen;
        const size_t fits = size_t(std::max(room / std::max(pitch, 1.f), 3.f));
        for (const char* spare : {"humidity_right", "humidity_left", "light_ui", "save"}) {
            if (side.size() <= fits) break;
            std::erase(side, spare);
        }
    }
    // The buttons follow the cell: a little larger than the cell, their icons leave room around them, but never
    // wider than the bar's pitch (a cell and its gap), so that neighbours' press areas do not overlap.
    const BarMetrics bar = barMetrics(m_ui_width, settings().tools_scale);
    const float quad = std::min(1.1f * bar.t, bar.t + bar.gap);
    for (auto& [name, button] : m_toolButtons) {
        ui_pos* member = button ? button->get<ui_pos>() : nullptr;
        if (!member || !member->material_button) continue;
        member->add_Button(name, "", quad, quad, member->material_button, 0);
    }
    tools->m_itemList = bottom;
    extra->m_itemList = side;
    for (auto& [name, button] : m_toolButtons) {
        if (!button) continue;
        const bool shown =
            std::ranges::find(bottom, name) != bottom.end() || std::ranges::find(side, name) != side.end();
        button->setActive(shown);
    }
    ui_info& dock = *extra->m_pos_info;
    dock.x_type = int(portrait ? DockMode::Centre : DockMode::High);
    dock.y_type = int(portrait ? DockMode::Low : DockMode::Centre);
    // On a portrait screen the slider column comes down beside the bars: they stand right of it.
    dock.x = portrait ? SideOfSliderColumn : 0.25f;
    dock.y = portrait ? 2.9f : -0.5f;
    if (tools->m_pos_info) tools->m_pos_info->x = portrait ? SideOfSliderColumn : 0;
    dock.old_x = portrait ? 3 : 0;
    dock.old_y = portrait ? 0 : 3;
    tools->edit_t = extra->edit_t = std::max(tools->edit_t, 45);
    // The paint list stands clear of the colour swatch, which a narrow screen brings close.
    if (ui_menu* paints = scene().find<ui_menu>("paintButton"); paints && paints->m_pos_info) {
        paints->m_pos_info->x = portrait ? 4.3f : 5.6f;
        paints->edit_t = std::max(paints->edit_t, 45);
    }
    // The layer card stands left of the right bar, which large tool buttons widen.
    if (ui_menu* layers = scene().find<ui_menu>("layer_button"); layers && layers->m_pos_info)
        layers->m_pos_info->x = portrait ? 1.9f : 1.9f + std::max(settings().tools_scale - 1.5f, 0.f);
    // The brush list stands beside the colour swatch, or below the paint list and the layer card where the screen
    // is narrow.
    if (ui_menu* presets = scene().find<ui_menu>("ui_lib_pos"); presets && presets->m_pos_info) {
        presets->m_pos_info->x_type = int(DockMode::Low);
        presets->m_pos_info->y_type = int(DockMode::High);
        presets->m_pos_info->x = portrait ? 4.6f : 6.1f;
        presets->m_pos_info->y = portrait ? 6.4f : 0.9f;
        presets->edit_t = std::max(presets->edit_t, 45);
    }
    for (auto& [name, button] : m_toolButtons) {
        if (button) button->setLocalScale(Vec3(1));
    }
}

void PaintingShell::RefreshResponsiveUiLayoutOnly() {
    const int before = m_screenType;
    recalculateCell();
    const float buttonSide = m_ui_width * settings().tools_scale;
    if (before != m_screenType || !m_toolGroupsBuilt || m_builtButtonSide != buttonSide) {
        m_toolGroupsBuilt = true;
        m_builtButtonSide = buttonSide;
        RebuildToolGroupsForScreenType();
    }
    wakePanels();
    relist_ui();
    for (ui_menu* menu : scene().all<ui_menu>()) {
        menu->edit_t = std::max(menu->edit_t, 45);
        menu->relist();
    }
    placeOpenPopups();
}

void PaintingShell::ScheduleDelayedScreenUiRefresh() {
    if (!isLive() || object().name() != "buffer") return;
    m_delayedRefresh.stop();
    m_delayedRefresh = start(delayedScreenRefresh());
}

Routine PaintingShell::delayedScreenRefresh() {
    // Some platforms report the final safe area a little after the size: the layout follows it three times.
    co_await endOfFrame();
    RefreshResponsiveUiLayoutOnly();
    co_await seconds(0.12);
    RefreshResponsiveUiLayoutOnly();
    co_await seconds(0.12);
    RefreshResponsiveUiLayoutOnly();
}

void PaintingShell::on_ui_scale() {
    // The cell follows both scales, and the tool buttons are rebuilt at the new cell with it.
    RefreshResponsiveUiLayoutOnly();
}

float PaintingShell::GetResponsivePopupScale(float width, float height, float landscapeUnits,
                                             float portraitUnits) const {
    ResponsiveUi::PopupScaleInput input;
    input.width = width;
    input.height = height;
    input.mobile = environment().isMobile();
    input.portrait = m_screenType == 1;
    input.cellPixels = m_ui_width_screen;
    input.safeArea = GetValidScreenSafeArea();
    return ResponsiveUi::PopupScale(input, landscapeUnits, portraitUnits);
}

}  // namespace vt
