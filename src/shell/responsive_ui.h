// Screen metrics: the validated safe area, the kind of device, its dots per inch, the size of one control and the
// scale of the canvas interface. Everything here is a plain function of the screen, so every device is tested on
// any machine.
#pragma once

#include "platform/core/math.h"
#include "platform/devices/environment.h"

namespace vt {

enum class ResponsiveUiDeviceClass { Desktop = 0, Phone = 1, Tablet = 2 };

struct ResponsiveUiMetrics {
    int screenWidth = 1, screenHeight = 1;  ///< pixels, at least 1
    Rect safeArea;                          ///< pixels from the bottom left
    bool portrait = false;
    ResponsiveUiDeviceClass deviceClass = ResponsiveUiDeviceClass::Desktop;
    float logicalDpi = 96;
    float controlSizePixels = 24;  ///< the size of one control
    float canvasScale = 1;         ///< of the canvas interface
};

namespace ResponsiveUi {
inline constexpr float DefaultDesktopDpi = 96, DefaultMobileDpi = 320;

bool IsFinite(float value);
/// The reported safe area clamped into the screen; the whole screen when it is not a usable rectangle.
Rect GetSafeArea(const Screen& screen);
ResponsiveUiMetrics Calculate(const Screen& screen, bool mobile, float userScale);
float CalculateCanvasScale(const ResponsiveUiMetrics& metrics);
Rect GetLogicalSafeArea(const Screen& screen, float canvasScale);
/// The cell in pixels for these metrics and the tool-bar scale: as large as a control, small enough that the tool
/// bars fit across the safe area.
float CellPixels(const ResponsiveUiMetrics& metrics, float toolsScale);
/// Rectangles that differ by at most half a pixel in every component are the same.
bool ScreenRectsMatch(Rect a, Rect b);

/// The scale of a popup of width `width` (its own units): the cell times the units on a desktop, a share of the safe
/// area on a phone or tablet (no taller than the safe area in landscape).
struct PopupScaleInput {
    float width = 0, height = 0;  ///< the popup's rectangle; height 0 when it is not known
    bool mobile = false, portrait = false;
    float cellPixels = 40;
    Rect safeArea;
};
float PopupScale(const PopupScaleInput& popup, float landscapeUnits, float portraitUnits);
}  // namespace ResponsiveUi

}  // namespace vt
