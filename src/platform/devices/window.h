#pragma once

#include <memory>

#include "platform/devices/environment.h"

namespace vt {

class Runtime;

/// Starts the window system library, once per process. Headless, it serves fonts and pictures without a display,
/// and an off-screen OpenGL context is made current. Throws std::runtime_error.
enum class Display { Headless, Windowed };
void startWindowSystem(Display display);
/// Lets window and network events through, without waiting.
void pumpEvents();

/// Device pixels per inch, from what the window system reports of its screen.
float pixelDensity(double physicalDpi, double logicalDpi, double pixelRatio);
/// The device's attitude in our space, from a rotation sensor's angles (degrees about x, y and z).
Quat attitudeFromRotation(Vec3 degrees);

/// The application's window with its OpenGL context, which is current from construction on.
class Window {
public:
    /// `size` is in the desktop's scaled pixels. Throws std::runtime_error without OpenGL 4.3.
    explicit Window(IVec2 size);
    ~Window();

    Screen screen() const;
    /// Sends the window's input to the runtime from now on.
    void attach(Runtime& runtime);
    /// Runs one frame of the attached runtime, and shows it if it was drawn.
    void runFrame();
    /// Runs frames, 60 a second at most, until the window is closed or the application quits.
    void run();

private:
    class Surface;
    std::unique_ptr<Surface> m_surface;
};

}  // namespace vt
