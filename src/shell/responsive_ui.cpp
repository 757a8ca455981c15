/*
 * Turns the raw screen values into sizes for the interface. Calculate cleans the safe area first,
 * then picks the device class, and from that the control size and the canvas scale. CellPixels
 * shrinks the control size until the tool bars fit, and PopupScale works from a cell and safe area
 * handed to it. No state is kept between calls, so results must be computed again when the screen
 * changes.
 */
#include "shell/responsive_ui.h"

#include <algorithm>
#include <cmath>

namespace vt::ResponsiveUi {

bool IsFinite(float value) { return std::isfinite(value); }

Rect GetSafeArea(const Screen& screen) {
    const float W = float(std::max(screen.width, 1)), H = float(std::max(screen.height, 1));
    const Rect whole{0, 0, W, H};
    if (!screen.reportedSafeArea) return whole;
    const Rect r = *screen.reportedSafeArea;
    // NaN fails the comparisons with zero and would pass through the clamps, so it is caught here.
    if (!IsFinite(r.x) || !IsFinite(r.y) || !IsFinite(r.width) || !IsFinite(r.height) || r.width <= 0 || r.height <= 0)
        return whole;
    // xMax is clamped from xMin up, so the width cannot turn negative: x = -20 and width 500 on a
    // 1000 pixel screen give 0 to 480. An area wholly off the screen shrinks to nothing and falls
    // back to the whole screen below.
    const float xMin = std::clamp(r.x, 0.f, W), xMax = std::clamp(r.x + r.width, xMin, W);
    const float yMin = std::clamp(r.y, 0.f, H), yMax = std::clamp(r.y + r.height, yMin, H);
    if (xMax - xMin < 1 || yMax - yMin < 1) return whole;
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

ResponsiveUiMetrics Calculate(const Screen& screen, bool mobile, float userScale) {
    ResponsiveUiMetrics m;
    m.screenWidth = std::max(screen.width, 1);
    m.screenHeight = std::max(screen.height, 1);
    m.safeArea = GetSafeArea(screen);
    const bool dpiValid = IsFinite(screen.dpi) && screen.dpi >= 72 && screen.dpi <= 1000;
    m.logicalDpi = dpiValid ? screen.dpi : mobile ? DefaultMobileDpi : DefaultDesktopDpi;
    const float shortSide = std::max(std::min(m.safeArea.width, m.safeArea.height), 1.f);
    const float longSide = std::max(m.safeArea.width, m.safeArea.height);
    m.portrait = m.screenWidth < m.screenHeight;
    float e = 0;
    if (!mobile) {
        m.deviceClass = ResponsiveUiDeviceClass::Desktop;
        // 5.5% of the short side within limits: 1080 gives 59.4, while 600 gives 33 and is raised
        // to 38.
        e = std::min(std::max(0.055f * shortSide, shortSide < 520 ? 30.f : 38.f), 82.f);
    } else if ((dpiValid && shortSide * 160 / screen.dpi >= 600) ||
               (!dpiValid && longSide / shortSide < 1.72f && shortSide >= 900)) {
        // With a valid dpi the short side is measured at 160 to the inch: 1600 pixels at 320 dpi
        // make 800, a tablet. Without one, shape and pixel count decide.
        m.deviceClass = ResponsiveUiDeviceClass::Tablet;
        e = shortSide / 19;
    } else {
        m.deviceClass = ResponsiveUiDeviceClass::Phone;
        e = m.portrait ? m.safeArea.width / 9.6f : m.safeArea.height / 8.2f;
    }
    const float u = std::clamp(IsFinite(userScale) ? userScale : 1.f, 0.65f, 1.5f);
    // A portrait phone 1080 wide has e = 112.5; a user scale of 1.5 asks for 168.75, and the cap
    // of 14% of the short side leaves 151.2.
    m.controlSizePixels = e * u < 24 ? 24 : std::min(e * u, 0.14f * shortSide);
    // Reads the safe area, device class and orientation, so it comes after they are set.
    m.canvasScale = CalculateCanvasScale(m);
    return m;
}

float CalculateCanvasScale(const ResponsiveUiMetrics& m) {
    const float shortSide = std::max(std::min(m.safeArea.width, m.safeArea.height), 1.f);
    switch (m.deviceClass) {
        case ResponsiveUiDeviceClass::Tablet: return std::clamp(shortSide / 900, 1.f, 2.5f);
        case ResponsiveUiDeviceClass::Phone: return std::clamp(shortSide / (m.portrait ? 580.f : 540.f), 1.f, 3.5f);
        case ResponsiveUiDeviceClass::Desktop: break;
    }
    return std::clamp(std::min(float(m.screenWidth) / 1920, float(m.screenHeight) / 1080), 0.8f, 2.f);
}

Rect GetLogicalSafeArea(const Screen& screen, float canvasScale) {
    const Rect safe = GetSafeArea(screen);
    const float k = std::max(canvasScale, 0.01f);
    return {safe.x / k, safe.y / k, safe.width / k, safe.height / k};
}

float CellPixels(const ResponsiveUiMetrics& m, float toolsScale) {
    const float t = toolsScale;
    const float f = m.deviceClass == ResponsiveUiDeviceClass::Phone ? 0.98f : 0.94f;
    const float sw = m.safeArea.width, sh = m.safeArea.height;
    // The tightest direction wins: a portrait phone with a safe area of 1080 x 2160 and t = 2 fits
    // 82.7 across and 120.9 up, so the cell is 82.7 rather than the control's 112.5. Landscape
    // checks the width alone.
    const float fit = m.portrait
                          ? std::min(sw * f / std::max(6 * t + 0.8f, 1.f), sh * 0.94f / std::max(3 * t + 10.8f, 1.f))
                          : sw * f / std::max(8 * t + 5.8f, 1.f);
    return std::min(m.controlSizePixels, std::max(fit, 14.f));
}

bool ScreenRectsMatch(Rect a, Rect b) {
    return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f && std::abs(a.width - b.width) <= 0.5f &&
           std::abs(a.height - b.height) <= 0.5f;
}

float PopupScale(const PopupScaleInput& p, float landscapeUnits, float portraitUnits) {
    const float w = std::abs(p.width);
    // Written as a negation so that a NaN width also gives 1.
    if (!(w > 0.0001f)) return 1;
    if (!p.mobile) return std::max(p.cellPixels * (p.portrait ? portraitUnits : landscapeUnits) / w, 0.01f);
    float k = p.safeArea.width * (p.portrait ? 0.92f : 0.88f) / w;
    // A 400 x 500 popup in a 2000 x 1000 landscape safe area could be scaled 4.4 by width, but its
    // height holds it to 1.76. The units play no part on mobile.
    if (!p.portrait && p.height > 0.0001f) k = std::min(k, p.safeArea.height * 0.88f / p.height);
    return std::max(k, 0.01f);
}

}  // namespace vt::ResponsiveUi
