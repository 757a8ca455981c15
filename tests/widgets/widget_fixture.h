// Widget tests: the widget test scene under the driver, and a way to point at widgets as the user sees them.
#pragma once

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "scenes/scenes.h"
#include "scenes/widget_test_host.h"
#include "support/app_test.h"

namespace vt {

class WidgetTest : public AppTest {
protected:
    void launchWidgets(Screen screenSize = {}) {
        launch({.screen = screenSize, .scene = "widgets"});
        run("frames 60");
    }
    /// An empty scene with the main camera and a host on "buffer", for widgets built by hand.
    WidgetTestHost& launchBare() {
        launch({.buildScene = [] {
            createMainCamera(Black);
            scene().create("buffer").add<WidgetTestHost>();
        }});
        return host();
    }
    WidgetTestHost& host() { return *scene().find<WidgetTestHost>("buffer"); }

    /// A world point as the driver's lines take it: pixels from the top left.
    static std::string at(Vec3 world) {
        const float x = gameXtoScreen(world.x), y = gameYtoScreen(world.y);
        return fmt::format("{} {}", int(x), int(float(screen().height) - 1 - y));
    }
    /// Taps the middle of a canvas-interface object.
    std::string tapUi(std::string_view name) {
        const SceneObject* object = scene().find(name);
        const Rect shown = object->get<RectTransform>()->canvasRect();
        const float k = scene().find<UiCanvas>("Canvas")->scaleFactor();
        const Vec2 middle = (shown.min() + shown.size() * 0.5f) * k;
        return fmt::format("mouse {} {}\ndown\nup\nframes 2", int(middle.x),
                           int(float(screen().height) - 1 - middle.y));
    }
    /// Moves to the object's centre, presses and releases: a tap.
    std::string tapObject(std::string_view name) {
        return fmt::format("mouse {}\ndown\nup\nframes 2", at(scene().find(name)->position()));
    }
};

}  // namespace vt
