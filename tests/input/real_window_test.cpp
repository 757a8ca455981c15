// The window system's own tablet, touch and focus events, sent to the application's real window: a hovering pen
// never paints, a pen's press opens exactly one stroke, two fingers pinch the view, and losing the focus ends a
// stroke. These run on a display of their own (the test "Window.real_input"); elsewhere they are skipped.
#include <gmock/gmock.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/options.h"
#include "engine/buffer_temp.h"
#include "platform/devices/window.h"
#include "platform/runtime.h"

namespace vt {
namespace {

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("VELTRASSIN_REAL_WINDOW")) GTEST_SKIP() << "needs a display of its own";
        folder = testing::TempDir() + "veltrassin-window-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder.data()));
        startWindowSystem(Display::Windowed);
        window.emplace(IVec2{1280, 720});
        runtime.emplace(Environment::native(folder), window->screen());
        window->attach(*runtime);
        startScene(*runtime, "painting");
        for (int i = 0; i < 600 && !(controller() && controller()->ready()); ++i) frames(1);
        ASSERT_TRUE(controller() && controller()->ready());
        surface = QGuiApplication::topLevelWindows().front();
        frames(10);
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    bufferTemp* controller() { return scene().find<bufferTemp>("buffer"); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    void send(QEvent&& event) { QCoreApplication::sendEvent(surface, &event); }
    /// Window coordinates, from the top left, in the desktop's units.
    void tablet(QEvent::Type type, QPointF at, float pressure, Qt::MouseButton button, Qt::MouseButtons held) {
        send(QTabletEvent(type, &stylus, at, surface->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, {}, button, held));
    }
    void touches(QEvent::Type type, const QList<QEventPoint>& points) {
        send(QTouchEvent(type, &screen, Qt::NoModifier, points));
    }
    Bitmap canvas() { return controller()->canvas().texture->read(); }
    float zoom() { return scene().find("mapCon") ? scene().find("mapCon")->localScale().x : 1; }

    std::string folder;
    std::optional<Window> window;
    std::optional<Runtime> runtime;
    QWindow* surface = nullptr;
    QPointingDevice stylus{"pen",
                           1,
                           QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                           1,
                           3};
    QPointingDevice screen{"touch screen",
                           2,
                           QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                           10,
                           0};
};

// One window a process: a second OpenGL context would not share the first one's objects.
TEST_F(RealWindow, PenTouchAndFocusEventsOfTheWindowSystem) {
    const Bitmap blank = canvas();
    for (int x = 300; x <= 800; x += 25) {
        tablet(QEvent::TabletMove, QPointF(x, 300), 0, Qt::NoButton, Qt::NoButton);
        frames(1);
    }
    frames(20);
    EXPECT_TRUE(canvas() == blank) << "a hovering pen painted";

    const int stepsBefore = controller()->layerStack().stepCount();
    tablet(QEvent::TabletPress, QPointF(300, 350), 0.7f, Qt::LeftButton, Qt::LeftButton);
    frames(2);
    for (int x = 320; x <= 800; x += 20) {
        tablet(QEvent::TabletMove, QPointF(x, 360), 0.7f, Qt::NoButton, Qt::LeftButton);
        frames(1);
    }
    tablet(QEvent::TabletRelease, QPointF(800, 360), 0, Qt::LeftButton, Qt::NoButton);
    frames(60);
    EXPECT_FALSE(canvas() == blank);
    EXPECT_EQ(controller()->layerStack().stepCount(), stepsBefore + 1) << "one press, one stroke";
    EXPECT_EQ(controller()->mouse_t, 0);

    // Two fingers pinch the view.
    const float before = zoom();
    const auto point = [](int id, QEventPoint::State state, QPointF at) { return QEventPoint(id, state, at, at); };
    touches(QEvent::TouchBegin,
            {point(1, QEventPoint::Pressed, {500, 360}), point(2, QEventPoint::Pressed, {700, 360})});
    frames(2);
    for (int step = 1; step <= 6; ++step) {
        touches(QEvent::TouchUpdate, {point(1, QEventPoint::Updated, {500.0 - step * 10, 360}),
                                      point(2, QEventPoint::Updated, {700.0 + step * 10, 360})});
        frames(1);
    }
    touches(QEvent::TouchEnd,
            {point(1, QEventPoint::Released, {440, 360}), point(2, QEventPoint::Released, {760, 360})});
    frames(5);
    EXPECT_GT(zoom(), before * 1.05f) << "the pinch did not zoom";

    // A stroke whose button is still down when the window loses the focus ends there.
    tablet(QEvent::TabletPress, QPointF(300, 500), 0.7f, Qt::LeftButton, Qt::LeftButton);
    frames(2);
    tablet(QEvent::TabletMove, QPointF(400, 500), 0.7f, Qt::NoButton, Qt::LeftButton);
    frames(2);
    ASSERT_EQ(controller()->mouse_t, 1);
    send(QFocusEvent(QEvent::FocusOut, Qt::ActiveWindowFocusReason));
    frames(5);
    EXPECT_EQ(controller()->mouse_t, 0);
}

}  // namespace
}  // namespace vt
