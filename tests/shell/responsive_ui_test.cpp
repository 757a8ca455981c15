// Screen metrics, popup scale and option labels: plain functions of their inputs, so every device is checked here.
#include <gtest/gtest.h>

#include "shell/option_labels.h"
#include "shell/responsive_ui.h"

namespace vt {
namespace {

Screen screenOf(int width, int height, float dpi, std::optional<Rect> safe = std::nullopt) {
    Screen s;
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    s.reportedSafeArea = safe;
    return s;
}

TEST(ResponsiveUi, TheSafeAreaIsClampedIntoTheScreenOrIsTheWholeScreen) {
    struct Case {
        std::optional<Rect> reported;
        Rect expected;
    };
    const Case cases[] = {
        {Rect{0, 0, 0, 0}, {0, 0, 1080, 2340}},          // empty: the whole screen
        {Rect{0, 80, 1080, 2150}, {0, 80, 1080, 2150}},  // a notch and a bar
        {Rect{-20, 80, 2000, 4000}, {0, 80, 1080, 2260}},
        {Rect{0, NAN, 1080, 2000}, {0, 0, 1080, 2340}},
        {Rect{1079.5f, 0, 0.4f, 100}, {0, 0, 1080, 2340}},  // less than a pixel across
        {std::nullopt, {0, 0, 1080, 2340}},
    };
    for (const Case& c : cases) {
        const Rect got = ResponsiveUi::GetSafeArea(screenOf(1080, 2340, 440, c.reported));
        EXPECT_EQ(got, c.expected) << (c.reported ? c.reported->x : -1);
    }
}

TEST(ResponsiveUi, DeviceClassControlSizeAndCanvasScale) {
    const ResponsiveUiMetrics desktop = ResponsiveUi::Calculate(screenOf(1280, 720, 96), false, 1);
    EXPECT_EQ(desktop.deviceClass, ResponsiveUiDeviceClass::Desktop);
    EXPECT_FLOAT_EQ(desktop.controlSizePixels, 39.6f);
    EXPECT_FLOAT_EQ(desktop.canvasScale, 0.8f);

    const ResponsiveUiMetrics phone = ResponsiveUi::Calculate(screenOf(1080, 2340, 440), true, 1);
    EXPECT_EQ(phone.deviceClass, ResponsiveUiDeviceClass::Phone);  // 1080 x 160 / 440 is about 393 < 600
    EXPECT_FLOAT_EQ(phone.controlSizePixels, 112.5f);
    EXPECT_TRUE(phone.portrait);

    // No usable dpi: a tablet by its proportions.
    const ResponsiveUiMetrics tablet = ResponsiveUi::Calculate(screenOf(1600, 2560, 0), true, 1);
    EXPECT_EQ(tablet.deviceClass, ResponsiveUiDeviceClass::Tablet);
    EXPECT_FLOAT_EQ(tablet.logicalDpi, ResponsiveUi::DefaultMobileDpi);
    EXPECT_FLOAT_EQ(tablet.controlSizePixels, 1600.f / 19);

    // The user's scale is clamped, and a scale that is no number counts as 1.
    EXPECT_FLOAT_EQ(ResponsiveUi::Calculate(screenOf(1280, 720, 96), false, 9).controlSizePixels, 39.6f * 1.5f);
    EXPECT_FLOAT_EQ(ResponsiveUi::Calculate(screenOf(1280, 720, 96), false, NAN).controlSizePixels, 39.6f);
    // The floor of 24 pixels wins on a tiny screen.
    EXPECT_FLOAT_EQ(ResponsiveUi::Calculate(screenOf(200, 150, 96), false, 0.65f).controlSizePixels, 24);
}

TEST(ResponsiveUi, TheCellLetsTheToolBarsFitAcrossTheSafeArea) {
    const ResponsiveUiMetrics phone = ResponsiveUi::Calculate(screenOf(1080, 2340, 440), true, 1);
    const float cell = ResponsiveUi::CellPixels(phone, 1.5f);
    EXPECT_FLOAT_EQ(cell, 1080 * 0.98f / 9.8f);
    EXPECT_LE(6 * 1.5f * cell, 1080);
    const ResponsiveUiMetrics desktop = ResponsiveUi::Calculate(screenOf(1280, 720, 96), false, 1);
    EXPECT_FLOAT_EQ(ResponsiveUi::CellPixels(desktop, 1.5f), 39.6f);  // the control size, which fits
}

TEST(ResponsiveUi, ScreenRectanglesMatchWithinHalfAPixel) {
    EXPECT_TRUE(ResponsiveUi::ScreenRectsMatch({0, 80, 1080, 2150}, {0.4f, 80, 1080, 2150}));
    EXPECT_FALSE(ResponsiveUi::ScreenRectsMatch({0, 80, 1080, 2150}, {0.6f, 80, 1080, 2150}));
}

TEST(ResponsiveUi, PopupScaleOnDesktopAndMobile) {
    ResponsiveUi::PopupScaleInput popup{.width = 164, .height = 500, .cellPixels = 40, .safeArea = {0, 0, 1280, 720}};
    EXPECT_FLOAT_EQ(ResponsiveUi::PopupScale(popup, 7, 10), 40 * 7 / 164.f);
    popup.portrait = true;
    EXPECT_FLOAT_EQ(ResponsiveUi::PopupScale(popup, 7, 10), 40 * 10 / 164.f);
    popup.mobile = true;
    popup.safeArea = {0, 80, 1080, 2150};
    EXPECT_FLOAT_EQ(ResponsiveUi::PopupScale(popup, 7, 10), 1080 * 0.92f / 164);
    // In landscape a tall popup is held to the safe height.
    popup.portrait = false;
    popup.safeArea = {0, 0, 2150, 1080};
    EXPECT_FLOAT_EQ(ResponsiveUi::PopupScale(popup, 7, 10), 1080 * 0.88f / 500);
    popup.width = 0;
    EXPECT_EQ(ResponsiveUi::PopupScale(popup, 7, 10), 1);
}

TEST(OptionLabels, EachValueHasItsText) {
    data_info brush;
    SysInfo settings;
    OptionState state{.brush = &brush, .settings = &settings};
    brush.m_renderType = 1;
    brush.m_blendType = 2;
    brush.m_grainPressureType = 4;
    settings.m_mapLevel = 3;
    settings.manualToolsType = 0;
    state.drawToolsType = 1;
    state.lightAngles = {50.7f, -29.2f};
    const std::pair<const char*, const char*> expected[] = {
        {"render", "Thick"},
        {"blendType", "Hard Tail"},
        {"m_grainPressureType", "Dynamics4"},
        {"size_button", "Level3"},
        {"drawToolsType", "Auto1"},
        {"light_button", "灯光角度 x51"},
        {"light_button_y", "灯光角度 y-29"},
        {"engine", "Old"},
        {"shortcut_config", "快捷键"},
        {"auto light", "Fixed"},
        {"paper_button", "Rich"},
        {"shape_button", "Basic Model"},
    };
    for (const auto& [id, text] : expected) {
        ASSERT_TRUE(optionLabel(id, state)) << id;
        EXPECT_EQ(*optionLabel(id, state), text) << id;
    }
    brush.m_renderType = 7;  // a value the table does not know keeps the caption as it is
    EXPECT_FALSE(optionLabel("render", state));
    EXPECT_FALSE(optionLabel("no such row", state));
    EXPECT_EQ(fixedOptionLabel("saveDraw1"), "Copy");
}

}  // namespace
}  // namespace vt
