#include "platform/devices/window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QOpenGLContext>
#include <QRotationSensor>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <clocale>
#include <thread>

#include "platform/core/files.h"
#include "platform/devices/qt_input.h"
#include "platform/gpu/device.h"
#include "platform/gpu/draw.h"
#include "platform/runtime.h"

namespace vt {
namespace {

using RealClock = std::chrono::steady_clock;

/// Qt's own complaints are routine on a bare machine; a fatal one would abort, so it becomes one clear line.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    std::fprintf(stderr, "veltrassin: no window can be opened: %s\n", qPrintable(message.section('\n', 0, 0)));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void startWindowSystem(Display display) {
    if (!QGuiApplication::instance()) {
        static const char* arguments[] = {"veltrassin", "-platform", "offscreen", nullptr};
        static int count = display == Display::Headless ? 3 : 1;
        qInstallMessageHandler(onQtMessage);
        QGuiApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTabletEvents, false);
        QGuiApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
        new QGuiApplication(count, const_cast<char**>(arguments));  // lives until the process ends
        QGuiApplication::setApplicationName("Veltrassin");
        QGuiApplication::setDesktopFileName("veltrassin");
        std::setlocale(LC_NUMERIC, "C");
    }
    if (display == Display::Headless) gpu::useOffscreenContext();
}

void pumpEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Window::Surface : public QWindow {
public:
    QOpenGLContext context;
    QRotationSensor gyroscope;
    Runtime* runtime = nullptr;
    std::optional<QtInput> input;
    RealClock::time_point lastFrame;
    bool closed = false;
    bool needsPresenting = true;

protected:
    bool event(QEvent* event) override {
        if (input && input->translate(*event)) return true;
        needsPresenting |= event->type() == QEvent::Expose;
        if (event->type() != QEvent::Close) return QWindow::event(event);
        closed = true;
        event->ignore();  // the surface must outlive the scene's GPU objects
        return true;
    }

    /// Proximity events go to the application, not to a window.
    bool eventFilter(QObject*, QEvent* event) override {
        return input && event->type() == QEvent::TabletLeaveProximity && input->translate(*event);
    }
};

Window::Window(IVec2 size) : m_surface(std::make_unique<Surface>()) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(4, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);

    Surface& surface = *m_surface;
    surface.setSurfaceType(QWindow::OpenGLSurface);
    surface.setFormat(format);
    surface.setTitle("Veltrassin");
    surface.setIcon(QIcon(QString::fromStdString(files::shareFolder() + "/assets/veltrassin.svg")));
    surface.resize(size.x, size.y);
    surface.create();
    surface.context.setFormat(format);
    if (!surface.context.create() || !surface.context.makeCurrent(&surface)) {
        throw std::runtime_error("Veltrassin needs a graphics driver with OpenGL 4.3");
    }
    gpu::useCurrentContext();
    surface.gyroscope.start();
    qApp->installEventFilter(&surface);
    surface.show();
    surface.requestActivate();
}

Window::~Window() = default;

Screen Window::screen() const {
    // Qt measures in scaled units; the application sees device pixels, and dots per inch of those.
    const float ratio = m_surface->devicePixelRatio();
    const QScreen& display = *m_surface->screen();
    return {.width = std::max(qRound(m_surface->width() * ratio), 1),
            .height = std::max(qRound(m_surface->height() * ratio), 1),
            .dpi = pixelDensity(display.physicalDotsPerInch(), display.logicalDotsPerInch(), ratio)};
}

float pixelDensity(double physicalDpi, double logicalDpi, double pixelRatio) {
    // The monitor's own size gives the true density; without a believable one, what the desktop is set to.
    const double measured = physicalDpi * pixelRatio;
    return float(std::isfinite(measured) && measured >= 50 && measured <= 2000 ? measured : logicalDpi * pixelRatio);
}

Quat attitudeFromRotation(Vec3 degrees) {
    // The sensor turns right-handed about the device's axes (x right, y up the screen, z out of it). Seen in our
    // left-handed space, z into the screen, the same turn has its x and y angles reversed; the order stays z, x, y.
    return fromEuler({-degrees.x, -degrees.y, degrees.z});
}

void Window::attach(Runtime& runtime) {
    m_surface->runtime = &runtime;
    m_surface->input.emplace(*m_surface, runtime.input);
    m_surface->lastFrame = RealClock::now();
    if (m_surface->gyroscope.isActive()) runtime.input.attitude = NoRotation;
}

void Window::runFrame() {
    Surface& surface = *m_surface;
    Runtime& runtime = *surface.runtime;
    pumpEvents();
    runtime.screen = screen();
    if (const QRotationReading* turn = surface.gyroscope.isActive() ? surface.gyroscope.reading() : nullptr) {
        runtime.input.attitude = attitudeFromRotation({turn->x(), turn->y(), turn->z()});
    }

    const RealClock::time_point now = RealClock::now();
    surface.needsPresenting |=
        runtime.runFrame(std::chrono::duration<double>(now - std::exchange(surface.lastFrame, now)).count());
    if (!surface.needsPresenting || !surface.isExposed()) return;
    surface.context.makeCurrent(&surface);
    gpu::present(runtime.screenImage(), surface.context.defaultFramebufferObject());
    surface.context.swapBuffers(&surface);
    surface.needsPresenting = false;
}

void Window::run() {
    // The swap interval cannot be trusted to pace frames, and idle frames swap nothing.
    const auto period =
        std::chrono::duration_cast<RealClock::duration>(std::chrono::duration<double>(Clock::FrameSeconds));
    for (auto due = RealClock::now(); !m_surface->closed && !m_surface->runtime->quitRequested;) {
        runFrame();
        due = std::max(due + period, RealClock::now());
        std::this_thread::sleep_until(due);
    }
}

}  // namespace vt
