#include <gmock/gmock.h>

#include <QKeyEvent>
#include <QPointingDevice>
#include <QWindow>

#include "platform/devices/input.h"
#include "platform/devices/qt_input.h"
#include "platform/devices/window.h"

namespace vt {
namespace {

TEST(Keys, KeepTheNumbersThatShortcutFilesStore) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"Backspace", 8},
                          Case{"Return", 13},
                          Case{"Space", 32},
                          Case{"Alpha0", 48},
                          Case{"Alpha7", 55},
                          Case{"A", 97},
                          Case{"S", 115},
                          Case{"Z", 122},
                          Case{"Delete", 127},
                          Case{"Keypad5", 261},
                          Case{"KeypadEnter", 271},
                          Case{"UpArrow", 273},
                          Case{"F1", 282},
                          Case{"F12", 293},
                          Case{"RightShift", 303},
                          Case{"LeftShift", 304},
                          Case{"LeftControl", 306},
                          Case{"LeftAlt", 308},
                          Case{"LeftCommand", 310},
                          Case{"Mouse0", 323},
                          Case{"Mouse6", 329},
                          Case{"JoystickButton0", 330},
                          Case{"Joystick8Button19", 509},
                          Case{"F16", 670},
                          Case{"F24", 678}}) {
        EXPECT_EQ(static_cast<int>(keyNamed(c.name)), c.code) << c.name;
        EXPECT_EQ(keyName(static_cast<Key>(c.code)), c.name);
    }
    EXPECT_EQ(keyNamed("NoSuchKey"), Key::None);
    EXPECT_EQ(keyName(static_cast<Key>(5000)), "");
}

TEST(Input, APressShorterThanAFrameIsStillSeenInTwoFrames) {
    Input input;
    input.post(KeyEvent{Key::Mouse0, true});
    input.post(KeyEvent{Key::Mouse0, false});
    input.post(KeyEvent{Key::S, true});
    input.beginFrame();
    EXPECT_TRUE(input.wentDown(Key::Mouse0));
    EXPECT_FALSE(input.wentUp(Key::Mouse0));
    EXPECT_FALSE(input.held(Key::S));  // it waits: it must not look held during the click
    input.beginFrame();
    EXPECT_TRUE(input.wentUp(Key::Mouse0));
    EXPECT_FALSE(input.held(Key::S));  // nor during the release
    input.beginFrame();
    EXPECT_FALSE(input.wentUp(Key::Mouse0));
    EXPECT_TRUE(input.wentDown(Key::S));
    EXPECT_FALSE(input.hasPendingEvents());
}

TEST(Input, EveryWheelNotchReachesTheFrameAndOnePhysicsStepEach) {
    Input input;
    input.post(WheelEvent{3});
    input.beginFrame();
    EXPECT_EQ(input.wheel(), 3);
    std::vector<int> perStep;
    for (int step = 0; step < 5; ++step) {
        input.beginPhysicsStep();
        perStep.push_back(input.wheel());
        input.endPhysicsStep();
    }
    EXPECT_THAT(perStep, testing::ElementsAre(1, 1, 1, 0, 0));
    input.beginFrame();
    EXPECT_EQ(input.wheel(), 0);
}

TEST(Input, TheFirstFingerAndThePenDriveTheMouse) {
    Input input;
    input.post(Touch{.id = 7, .position = {10, 20}, .pressure = 0.5f});
    input.beginFrame();
    EXPECT_TRUE(input.wentDown(Key::Mouse0));
    EXPECT_EQ(input.mousePosition(), Vec2(10, 20));
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    input.post(Touch{.id = 8, .position = {300, 300}});
    input.post(Touch{.id = 7, .position = {15, 20}});
    input.beginFrame();
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.mousePosition(), Vec2(15, 20));
    input.post(LiftEvent{8});
    input.beginFrame();
    EXPECT_TRUE(input.held(Key::Mouse0));
    input.post(LiftEvent{7});
    input.beginFrame();
    EXPECT_TRUE(input.wentUp(Key::Mouse0));
    EXPECT_EQ(input.touchCount(), 0);

    input.post(Pen{.position = {40, 50}, .pressure = 0, .inRange = true});  // hovering
    input.beginFrame();
    EXPECT_EQ(input.mousePosition(), Vec2(40, 50));
    EXPECT_FALSE(input.held(Key::Mouse0));
    input.post(Pen{.position = {41, 50}, .pressure = 0.7f, .tip = true, .inRange = true});
    input.beginFrame();
    EXPECT_TRUE(input.wentDown(Key::Mouse0));
}

TEST(Input, LosingTheFocusReleasesEverythingHeld) {
    Input input;
    input.post(KeyEvent{Key::LeftControl, true});
    input.post(Touch{.id = 1, .position = {5, 5}});
    input.beginFrame();
    input.beginFrame();
    input.post(FocusLostEvent{});
    input.beginFrame();
    EXPECT_TRUE(input.wentUp(Key::LeftControl));
    EXPECT_TRUE(input.wentUp(Key::Mouse0));
    EXPECT_FALSE(input.held(Key::LeftControl));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Screen, DensityIsInDevicePixelsAndFallsBackToTheDesktopsSetting) {
    struct Case {
        double physical, logical, ratio;
        float expected;
    };
    for (const Case& c : {Case{96, 96, 1, 96}, Case{110, 96, 2, 220}, Case{48, 96, 2, 96}, Case{NAN, 96, 2, 192},
                          Case{5, 96, 1, 96}, Case{INFINITY, 120, 1, 120}}) {
        EXPECT_FLOAT_EQ(pixelDensity(c.physical, c.logical, c.ratio), c.expected) << c.physical << " " << c.ratio;
    }
    EXPECT_EQ((Screen{.width = 800, .height = 600}.safeArea()), (Rect{0, 0, 800, 600}));
}

/// The window system's events, as a real window gets them.
class QtEvents : public testing::Test {
protected:
    static void SetUpTestSuite() { startWindowSystem(Display::Headless); }
    QtEvents() {
        window.resize(200, 100);
        window.create();
    }

    void send(QEvent&& event) {
        EXPECT_TRUE(translator.translate(event));
        input.beginFrame();
    }

    QWindow window;
    Input input;
    QtInput translator{window, input};
    QPointingDevice stylus{"pen",
                           1,
                           QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
                               QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt |
                               QInputDevice::Capability::Rotation,
                           1,
                           3};
};

TEST_F(QtEvents, APenReportsHoverPressureTiltAndTwist) {
    const QPointF at(50, 30);  // from the top left of a 100 high window: 69 from the bottom, counting pixels
    send(QTabletEvent(QEvent::TabletMove, &stylus, at, at, 0, 0, 0, 0, 0, 0, {}, Qt::NoButton, {}));
    ASSERT_TRUE(input.pen());
    EXPECT_TRUE(input.pen()->inRange);
    EXPECT_FALSE(input.pen()->tip);
    EXPECT_EQ(input.pen()->position, Vec2(50, 69));

    send(
        QTabletEvent(QEvent::TabletPress, &stylus, at, at, 0.6, 30, -15, 0, 90, 0, {}, Qt::LeftButton, Qt::LeftButton));
    const Pen pen = *input.pen();
    EXPECT_TRUE(pen.tip);
    EXPECT_FLOAT_EQ(pen.pressure, 0.6f);
    EXPECT_FLOAT_EQ(pen.tilt.x, 0.5f);   // 30 of the 60 degrees that count as full tilt
    EXPECT_FLOAT_EQ(pen.tilt.y, 0.25f);  // toward the top of the screen is up
    EXPECT_FLOAT_EQ(pen.twist, 0.25f);   // a quarter turn
    EXPECT_TRUE(input.wentDown(Key::Mouse0));

    send(QTabletEvent(QEvent::TabletRelease, &stylus, at, at, 0, 0, 0, 0, 0, 0, {}, Qt::LeftButton, {}));
    EXPECT_TRUE(input.wentUp(Key::Mouse0));
    send(QTabletEvent(QEvent::TabletLeaveProximity, &stylus, at, at, 0, 0, 0, 0, 0, 0, {}, Qt::NoButton, {}));
    EXPECT_FALSE(input.pen()->inRange);
}

TEST_F(QtEvents, KeysKeepTheirNamesUnderShiftAndTellLeftFromRight) {
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, '1', 0, "!"));  // Shift+1
    EXPECT_TRUE(input.wentDown(Key::Alpha1));
    ASSERT_EQ(input.typed().size(), 1u);
    EXPECT_EQ(input.typed()[0].text, "!");
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 62, 0xffe2, 0));
    EXPECT_TRUE(input.held(Key::RightShift));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, 37, 0xffe3, 0));
    EXPECT_TRUE(input.held(Key::LeftControl));
    // Released as what it went down as, though Shift changed its character meanwhile.
    send(QKeyEvent(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, 10, '1', 0, "1"));
    EXPECT_TRUE(input.wentUp(Key::Alpha1));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 84, 0xffb5, 0, "5"));
    EXPECT_TRUE(input.wentDown(Key::Keypad0 + 5));
}

TEST_F(QtEvents, WheelEighthsAddUpToWholeNotches) {
    const auto wheel = [&](int eighths) {
        return QWheelEvent({10, 10}, {10, 10}, {}, {0, eighths}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    };
    send(wheel(60));
    EXPECT_EQ(input.wheel(), 0);
    send(wheel(60));
    EXPECT_EQ(input.wheel(), 1);
    send(wheel(-240));
    EXPECT_EQ(input.wheel(), -2);
}

}  // namespace
}  // namespace vt
