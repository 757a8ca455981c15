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
#include "widgets/draw_ui.h"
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

/// The screen as the change detection compares it: at least a pixel each way, and a dpi that makes sense.
Screen readScreen() {
    Screen now = screen();
    now.width = std::max(now.width, 1);
    now.height = std::max(now.height, 1);
    now.dpi = PaintingShell::CurrentScreenDpi();
    return now;
}

}  // namespace

float PaintingShell::CurrentScreenDpi() {
    const float dpi = screen().dpi;
    return std::isfinite(dpi) && dpi > 0 ? dpi : 96;
}

void PaintingShell::InitializeScreenMetrics() {
    m_current = readScreen();
    m_pending = m_current;
    m_screenMetricsStableFrames = 0;
    m_screenMetricsReady = false;
}

void PaintingShell::RecalculateUiMetricsForCurrentScreen() {
    if (bufferTemp* buffer = controller()) buffer->SanitizeSystemInfo();
    const SysInfo& info = settings();
    m_metrics = ResponsiveUi::Calculate(screen(), environment().isMobile(), info.ui_scale);
    m_screenType = m_metrics.portrait ? 1 : 0;
    const float t = std::isfinite(info.tools_scale) ? info.tools_scale : 1.5f;
    m_ui_width_screen = ResponsiveUi::CellPixels(m_metrics, t);
    const float visible = std::max(getScreenWidthInGame(), 0.001f);
    m_ui_width = visible * m_ui_width_screen / float(std::max(screen().width, 1));
    SanitizeUiMetrics();
}

void PaintingShell::SanitizeUiMetrics() {
    // Bounds of the cell, so that nothing is lost for a screen whose metrics make no sense.
    const float visible = getScreenWidthInGame();
    if (!std::isfinite(m_ui_width)) m_ui_width = visible / 40;
    const float lo = std::max(0.015f * visible, 0.001f), hi = std::max(lo, 0.18f * visible);
    m_ui_width = std::clamp(m_ui_width, lo, hi);
    const float W = float(std::max(screen().width, 1));
    float p = m_ui_width / std::max(visible, 1e-4f) * W;
    if (!std::isfinite(p)) p = W / 40;
    m_ui_width_screen = std::clamp(p, 1.f, W);
}

void PaintingShell::UpdateScreenMetricsIfNeeded() {
    const Screen now = readScreen();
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
            ApplyCurrentScreenUiLayout(true);
        }
    } else {
        m_screenMetricsStableFrames = 0;
    }
}

void PaintingShell::WakeUiPositionUpdates() {
    for (ui_pos* panel : scene().all<ui_pos>()) {
        // The left slider column is placed by the refresh itself, not docked.
        if (panel->object().name().ends_with('_')) continue;
        panel->edit_t = std::max(panel->edit_t, 45);
        panel->ui_width = m_ui_width;
        panel->ui_width_screen = m_ui_width_screen;
        panel->ui_speed = std::max(panel->ui_speed, 3);
    }
}

void PaintingShell::UpdateCachedScreenRect() {
    const Rect safe = GetValidScreenSafeArea();
    const float W = float(std::max(screen().width, 1)), H = float(std::max(screen().height, 1));
    screen_rect = {screenXtoGame(safe.x) - screenXtoGame(0), screenYtoGame(safe.y) - screenYtoGame(0),
                   safe.width / W * getScreenWidthInGame(), safe.height / H * getScreenHeightInGame()};
}

void PaintingShell::RefreshOpenMobilePopupSizes() {
    if (!environment().isMobile()) return;
    for (draw_ui* panel : scene().all<draw_ui>()) {
        ui_pos* place = panel->object().get<ui_pos>();
        const RectTransform* rect = panel->object().get<RectTransform>();
        if (!place || place->categroy != Category::Menu || !rect) continue;
        const Vec2 size = rect->size();
        const float k = GetResponsivePopupScale(size.x, std::max(size.y, float(panel->pageSize) * 80), 7, 10);
        panel->object().setLocalScale({k, k, 1});
        place->edit_t = std::max(place->edit_t, 45);
    }
}

void PaintingShell::RefreshResponsiveUiLayoutOnly() {
    const int before = m_screenType;
    RecalculateUiMetricsForCurrentScreen();
    UpdateCachedScreenRect();
    if (before != m_screenType) RebuildToolGroupsForScreenType();
    // A new cell needs tool buttons of the new size: their quads are built at it.
    if (const float side = toolButtonSide(); std::abs(side - m_builtButtonSide) > 1e-4f) {
        m_builtButtonSide = side;
        reskinToolButtons();
        placeToolBars();
    }
    WakeUiPositionUpdates();
    for (UiCanvas* canvas : canvasesFrontFirst()) rebuildLayout(canvas->object());
    relist_ui();
    for (ui_menu* menu : scene().all<ui_menu>()) {
        menu->edit_t = std::max(menu->edit_t, 45);
        menu->relist();
    }
    RefreshLayerMenus();
    RefreshColorControlSize();
    placeColourPanel();
    RefreshOpenMobilePopupSizes();
    // Each popup the factory made takes its own scale again, and its place on the new screen.
    placeOpenPopups(true);
}

void PaintingShell::ApplyCurrentScreenUiLayout(bool refreshScene) {
    RefreshResponsiveUiLayoutOnly();
    if (!refreshScene) return;
    // The tiles were sized for the old visible world: a new aspect needs new ones.
    if (bufferTemp* buffer = controller(); buffer && buffer->ready()) buffer->RefreshSceneForScreenMetrics();
    ScheduleDelayedScreenUiRefresh();
}

void PaintingShell::ScheduleDelayedScreenUiRefresh() {
    if (!isLive() || object().name() != "buffer") return;
    m_screenLayoutRefreshCoroutine.stop();
    m_screenLayoutRefreshCoroutine = start(DelayedScreenUiRefreshCoroutine());
}

Routine PaintingShell::DelayedScreenUiRefreshCoroutine() {
    // Some platforms report the final safe area a little after the size: the layout follows it three times.
    co_await endOfFrame();
    RefreshResponsiveUiLayoutOnly();
    co_await seconds(0.12);
    RefreshResponsiveUiLayoutOnly();
    co_await seconds(0.12);
    RefreshResponsiveUiLayoutOnly();
    m_screenLayoutRefreshCoroutine = {};
}

float PaintingShell::GetResponsiveToolButtonSize() const {
    const float tools = const_cast<PaintingShell*>(this)->settings().tools_scale;
    const float t = std::isfinite(tools) ? tools : 1.5f;
    return std::clamp(t * m_ui_width, 0.75f * m_ui_width, 2 * m_ui_width);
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
