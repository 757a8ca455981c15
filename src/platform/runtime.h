#pragma once

#include "platform/core/preferences.h"
#include "platform/devices/environment.h"
#include "platform/devices/input.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/ui/gui.h"

namespace vt {

/// Everything a running application has around it, and its frame. One exists at a time, on a current OpenGL context.
class Runtime {
public:
    Runtime(Environment environment, Screen screen);
    ~Runtime();

    static Runtime& current() { return *s_current; }

    /// One frame: input, physics steps, start handlers, frame handlers, routines, rendering, the GUI pass,
    /// end-of-frame routines, destruction. Says whether it was drawn.
    bool runFrame(double elapsedSeconds);
    /// The screen as the user sees it now.
    const Texture& screenImage();

    Environment environment;
    Screen screen;
    /// Kept in the persistent folder; saved when asked and when the runtime ends.
    Preferences preferences;
    Input input;
    Clock clock;
    Resources resources;
    Gui gui;
    Scene scene{clock};
    bool quitRequested = false;
    /// Leaves the screen undrawn until screenImage() asks for it. Scripts that mostly wait run far faster so.
    bool drawOnDemand = false;

private:
    void runPhysicsSteps(double elapsedSeconds);
    void draw();
    /// The screen has changed within `region` (screen pixels), or everywhere.
    void noteChange(std::optional<IRect> region);

    static inline Runtime* s_current = nullptr;
    double m_stepDebt = 0;
    bool m_screenIsStale = true;
    std::optional<IRect> m_staleRegion;  // while stale: where, or none for everywhere
    std::optional<Texture> m_screenImage;
};

inline Environment& environment() { return Runtime::current().environment; }
inline const Screen& screen() { return Runtime::current().screen; }
inline Input& input() { return Runtime::current().input; }
inline const Clock& frameClock() { return Runtime::current().clock; }
inline Resources& resources() { return Runtime::current().resources; }
inline Preferences& preferences() { return Runtime::current().preferences; }
inline Gui& gui() { return Runtime::current().gui; }
inline Scene& scene() { return Runtime::current().scene; }

/// Seconds since the application started.
inline float realTime() { return static_cast<float>(frameClock().now); }
inline void quitApplication() { Runtime::current().quitRequested = true; }

}  // namespace vt
