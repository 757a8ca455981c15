// Host samples work every control the mouse works, on the desktop and on Android, and the mouse goes on working
// after them; a mouse stroke released over a button runs it; bad samples change nothing.
#include <sstream>

#include "engine/buffer_temp.h"
#include "input/canvas_input.h"
#include "platform/runtime.h"
#include "support/app_test.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"

namespace vt {
namespace {

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

class HostRouting : public AppTest, public testing::WithParamInterface<PlatformKind> {
protected:
    HostRouting() { launch({.platform = GetParam()}); }

    /// The centre of a control as shown, in pixels from the top left.
    IVec2 centreOf(std::string_view name) {
        std::istringstream lines(run("objects"));
        std::string found;
        int x = 0, y = 0, w = 0, h = 0;
        while (lines >> found >> x >> y >> w >> h)
            if (found == name) return {x + w / 2, y + h / 2};
        ADD_FAILURE() << name << " is not shown";
        return {0, 0};
    }
    void hostSample(int what, IVec2 at) {
        run(R"(host addPoint {{"what":{},"x":{},"y":{},"p":0.5}})", what, at.x, at.y);
    }
    void hostTap(IVec2 at) {
        hostSample(1, at);
        hostSample(5, at);
    }
    int dispatched(std::string_view command) const { return linesLogged(fmt::format("onButton: {}", command)); }
};

TEST_P(HostRouting, EveryBarButtonTappedByTheHostRunsAtOnceAndLeavesTheMouseWorking) {
    // The popups that cover parts of the bars come last.
    const char* const buttons[] = {"draw",           "daub", "e",       "picker", "picker_image",
                                   "drawType",       "sys",  "back",    "next",   "humidity_left",
                                   "humidity_right", "lib",  "showPage"};
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        const IVec2 at = centreOf(name);
        const int before = dispatched(name);
        hostSample(1, at);
        EXPECT_EQ(dispatched(name), before + 1) << "at the press";
        hostSample(5, at);
        EXPECT_EQ(dispatched(name), before + 1) << "and not again at the release";
        EXPECT_EQ(controller().mouse_t, 0);
        const std::string_view command = name;
        if (command == "sys") hostTap({5, 5});  // its backdrop closes it
        if (command == "lib") hostTap(centreOf("lib_close"));
        // A host press picks before it asks what it hit: the pick tools' presses land on the canvas.
        if (command.starts_with("picker")) hostTap({640, 300});
        run("frames 35");
    }
    // The mouse works the bar as before.
    const int before = dispatched("sys");
    run("tap sys");
    EXPECT_EQ(dispatched("sys"), before + 1);
}

TEST_P(HostRouting, HostSamplesPickOnThePlaneAndTheStripAsTheMouseDoes) {
    hostTap(centreOf("color"));
    run("frames 10");
    ui_plane* plane = scene().find<ui_plane>("plane");
    ASSERT_TRUE(plane);
    const Vec3 shown(plane->_h, plane->_s, plane->_v);
    // The saturation field lies above the swatches' first row, and the hue strip right of its last swatch.
    const IVec2 onField = centreOf("swatch:0") + IVec2(80, -70), onStrip = centreOf("swatch:5") + IVec2(39, -67);
    const Color start(0.2f, 0.6f, 0.3f, 0.4f);
    // The mouse first: once the host's samples are the input, its presses no longer reach the widgets.
    std::vector<Color> byMouse;
    for (const IVec2 at : {onField, onStrip}) {
        controller().brush().m_color = start;
        run("frames 35\nmouse {} {}\ndown\nframes 1\nmouse {} {}\nframes 2\nup\nframes 2", at.x, at.y, at.x + 6,
            at.y - 6);
        byMouse.push_back(controller().brush().m_color);
    }
    plane->_h = shown.x, plane->_s = shown.y, plane->_v = shown.z;
    // The host's press lands a pixel apart from the mouse's (its rows count from the top edge).
    const float pixel = 0.01f;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const IVec2 at = k == 0 ? onField : onStrip;
        controller().brush().m_color = start;
        run("frames 2");
        hostSample(1, at);
        hostSample(6, at + IVec2(6, -6));
        hostSample(5, at + IVec2(6, -6));
        const Color byHost = controller().brush().m_color;
        EXPECT_NE(byHost, start);
        EXPECT_FLOAT_EQ(byHost.a, 0.4f);
        EXPECT_EQ(controller().mouse_t, 0);
        EXPECT_NEAR(byHost.r, byMouse[k].r, pixel);
        EXPECT_NEAR(byHost.g, byMouse[k].g, pixel);
        EXPECT_NEAR(byHost.b, byMouse[k].b, pixel);
    }
    EXPECT_NE(byMouse[0], byMouse[1]);
}

TEST_P(HostRouting, TheHostDragsASliderQuietlyAndOnlyWithDeviceMoves) {
    // The size slider lies along the bottom bar: its low end at the left.
    const IVec2 middle = centreOf("slider_size");
    ui_slider* slider = scene().find<ui_slider>("slider_size");
    ASSERT_TRUE(slider);
    const IVec2 low = middle - IVec2(60, 0), high = middle + IVec2(60, 0);
    // The mouse's drag reports the size it sets.
    run("frames 35\nmouse {} {}\ndown\nframes 2\nmouse {} {}\nframes 5\nup\nframes 35", low.x, low.y, high.x, high.y);
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("Size"));
    controller().showText("before");
    hostSample(1, low);
    const int pressed = controller().brush().m_info.size;
    EXPECT_EQ(controller().mouse_t, 50) << "the slider is held";
    hostSample(15, high);  // the host's own move code is for strokes
    EXPECT_EQ(controller().brush().m_info.size, pressed);
    hostSample(6, high);
    EXPECT_GT(controller().brush().m_info.size, pressed);
    EXPECT_EQ(controller().statusText(), "before");
    hostSample(5, high);
    EXPECT_EQ(controller().mouse_t, 0);
    EXPECT_EQ(slider->mouse_t, 0);
}

TEST_P(HostRouting, AStrokeReleasedOverAButtonPaintsAndRunsIt) {
    const IVec2 sys = centreOf("sys");
    const Bitmap blank = controller().canvas().texture->read();
    const int before = dispatched("sys");
    run("stroke 600 300 {} {} 10\nsettle", sys.x, sys.y);
    EXPECT_EQ(dispatched("sys"), before + 1);
    EXPECT_EQ(controller().mouse_t, 0);
    EXPECT_FALSE(controller().canvas().texture->read() == blank);
    // Once the host's samples are the input, the mouse opens no stroke but still works the buttons at release.
    hostTap({5, 5});
    hostTap({640, 300});
    run("frames 35");
    const int e = dispatched("e");
    const IVec2 eraser = centreOf("e");
    run("mouse {} {}\ndown\nframes 1\nup\nframes 2", eraser.x, eraser.y);
    EXPECT_EQ(dispatched("e"), e + 1);
}

TEST_P(HostRouting, BadSamplesAndPressesBeyondTheScreenChangeNothing) {
    run("settle");
    const Bitmap blank = controller().canvas().texture->read();
    const int warned = timesLogged("addPoint ignored invalid data: ");
    // A pointer code without a place, a place of the wrong kind, places and pressures that are no numbers, and no
    // object at all; a null only is let pass.
    for (const char* sample :
         {R"({"what":1,"y":300,"p":0.5})", R"({"what":1,"x":300,"p":0.5})", R"({"what":6,"x":"far","y":300})",
          R"({"what":1,"x":300,"y":300,"p":[1]})", R"({"what":1,"x":NaN,"y":300,"p":0.5})",
          R"({"what":1,"x":300,"y":300,"p":Infinity})", "[1,2]", "null"})
        run("host addPoint {}", sample);
    EXPECT_EQ(timesLogged("addPoint ignored invalid data: "), warned + 7);
    takeErrors();
    // Presses beyond each edge: no stroke, no control, not even the one at the nearest edge pixel.
    const int sys = dispatched("sys");
    const IVec2 bar = centreOf("sys");
    for (const IVec2 at : {IVec2(-5, 300), IVec2(5000, 300), IVec2(bar.x, 5000), IVec2(640, -1)}) {
        hostSample(1, at);
        EXPECT_EQ(controller().mouse_t, 0);
        hostSample(6, {650, 310});
        hostSample(5, {660, 320});
    }
    run("settle");
    EXPECT_EQ(dispatched("sys"), sys);
    EXPECT_TRUE(controller().queue().points().empty());
    EXPECT_TRUE(controller().canvas().texture->read() == blank);
}

using Routing = AppTest;

TEST_F(Routing, AMouseClickWhileAPenHoversTapsARowOnce) {
    launch();
    // A pen stroke makes the pen the input; the pen then hovers, without pressure.
    run("stroke 600 400 800 400 20 0.6\nsettle");
    run("tap data:draw0\nsettle\nframes 40");
    const int settings = linesLogged("onButton: listDraw");
    run("tap data:chalk\nsettle\nseconds 1");
    EXPECT_EQ(timesLogged("onLoadDraw data:chalk"), 1);
    EXPECT_EQ(linesLogged("onButton: listDraw"), settings) << "a second tap of the row opened its settings";
}

TEST_F(Routing, ASettingsRowRunsUnderTheReleaseHoweverLongThePress) {
    launch();
    run("tap sys\nframes 10");
    std::istringstream lines(run("objects"));
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    while (lines >> name >> x >> y >> w >> h && name != "listDraw") {
    }
    ASSERT_EQ(name, "listDraw");
    const int before = linesLogged("onButton: listDraw");
    run("mouse {} {}\ndown\nframes 40\nup\nframes 2", x + w / 2, y + h / 2);
    EXPECT_EQ(linesLogged("onButton: listDraw"), before + 1);
}

TEST_F(Routing, ThePenTestIsReachedFromThePageAndFromTheHost) {
    launch({.platform = PlatformKind::Android});
    // It is on the page panel's third page.
    EXPECT_THAT(run("tap showPage\nframes 30\ntap page_next:m_ui\nframes 20\ntap page_next:m_ui\nframes 20\ntap "
                    "OnPen\nframes 2"),
                testing::HasSubstr("host: test"));
    EXPECT_THAT(run("host OnPen 0.5"), testing::HasSubstr("host: test"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, HostRouting, testing::Values(PlatformKind::Other, PlatformKind::Android),
                         [](const auto& info) { return info.param == PlatformKind::Android ? "Android" : "Desktop"; });

}  // namespace
}  // namespace vt
