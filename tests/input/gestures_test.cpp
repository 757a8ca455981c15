// The view gestures and host samples, through the real input path: after any pan, zoom or turn the paint lands under
// the pointer, the zoom ranges hold, and bad host samples change nothing.
#include "engine/buffer_temp.h"
#include "input/canvas_input.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "support/app_test.h"

namespace vt {
namespace {

/// Red enough to tell from the ground and from the default paint.
bool isPaint(Pixel p) { return p.r > p.g + 50 && p.r > p.b + 50; }

class Gestures : public AppTest {
protected:
    /// Paints a short dab at a screen point (top left origin) and says whether the screen shows paint there.
    bool paintsUnder(int x, int y) {
        run("stroke {} {} {} {} 4 0.8\nsettle", x - 3, y, x + 3, y);
        const Bitmap shot = driver().shot();
        return isPaint(shot.at(x, shot.height - 1 - y));
    }
};

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
CanvasGestures& gestures() { return *scene().find<CanvasInput>("buffer")->viewGestures(); }
float zoom() { return scene().find("mapCon") ? scene().find("mapCon")->localScale().x : 1; }

TEST_F(Gestures, PaintLandsUnderThePointerAfterEveryViewChange) {
    files::writeText(path("codeManager.json"), R"({"list":[{"control":0,"code":120,"id":"scale"}]})");
    launch();
    run("color 220 30 30\nframes 5");
    struct Case {
        const char* what;
        const char* script;
        int x, y;
    };
    const Case cases[] = {
        {"wheel in", "mouse 400 300\nwheel 1\nframes 2\nwheel 1\nframes 2", 420, 320},
        {"wheel out", "mouse 900 500\nwheel -1\nframes 2", 880, 200},
        {"right-button pan", "mouse 600 400\ndown right\nmouse 650 380\nframes 2\nmouse 700 340\nframes 2\nup right",
         300, 600},
        {"move drag",
         "hold Z\nmouse 500 300\ndown\nframes 2\nmouse 540 330\nframes 2\nmouse 580 350\nframes 2\nup\n"
         "release Z",
         1000, 150},
        {"scale drag with a turn",
         "hold X\nmouse 640 360\ndown\nframes 2\nmouse 800 300\nframes 2\nmouse 820 200\nframes 2\nup\nrelease X", 200,
         500},
        {"pinch",
         "touch 1 500 360\ntouch 2 700 360\nframes 2\ntouch 1 490 370\ntouch 2 720 340\nframes 2\n"
         "touch 1 480 380\ntouch 2 740 330\nframes 2\nlift 1\nlift 2\nframes 3",
         700, 550},
        {"window resize", "resize 1000 700\nframes 5", 500, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.script);
        EXPECT_TRUE(paintsUnder(c.x, c.y));
        const Vec3 at = controller().m_target->position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(zoom()));
        EXPECT_FLOAT_EQ(at.z, 0.5f);
    }
}

TEST_F(Gestures, ZoomedFarOutEveryCanvasStillPaints) {
    for (const char* canvas : {"frames 1", "command paper_b", "command paper_c"}) {
        SCOPED_TRACE(canvas);
        launch();
        run(canvas);
        // A new canvas's command holds back the moves of a stroke for its debounce.
        run("frames 40\ncolor 220 30 30\nmouse 640 360\nwheel -3\nframes 3\nwheel -3\nframes 3\nwheel -3\nframes 3");
        EXPECT_TRUE(paintsUnder(640, 360));
    }
}

TEST_F(Gestures, ZoomRangesAndRejectedPinchSteps) {
    launch();
    run("mouse 640 360\nframes 2");
    scene().find("mapCon") || (scene().create("mapCon"), true);
    scene().find("mapCon")->setLocalScale(Vec3(8));
    run("wheel 1\nframes 2");
    EXPECT_NEAR(zoom(), 8.5f, 1e-4);
    scene().find("mapCon")->setLocalScale(Vec3(0.105f));
    run("wheel -1\nframes 2");
    EXPECT_NEAR(zoom(), 0.1f, 1e-4);

    // A pinch step that jumps by more than two world units is ignored; the next one measures from there.
    scene().find("mapCon")->setLocalScale(Vec3(1));
    const float unit = 720 / 10.f;  // pixels per world unit: the camera shows ten units of height
    run("touch 1 400 360\ntouch 2 600 360\nframes 1");
    run("touch 1 400 360\ntouch 2 {} 360\nframes 1", int(600 + 2.5f * unit));
    EXPECT_NEAR(zoom(), 1, 1e-4);
    // Two fingers on one point never make the view non-finite.
    run("touch 1 500 300\ntouch 2 500 300\nframes 2\ntouch 2 500 300\nframes 2\nlift 1\nlift 2\nframes 2");
    EXPECT_TRUE(std::isfinite(zoom()));
    EXPECT_TRUE(std::isfinite(controller().m_target->position().x));
}

TEST_F(Gestures, AFingerRestingHoldsTheLightAndTheFixedKeys) {
    launch();
    controller().m_sysInfo.light_auto = 1;
    input().attitude = Quat(0.8f, 0.6f, 0, 0);  // x component 0.6: the light leans by 63 degrees
    const int lists = linesLogged("onButton: showDraw");
    run("touch 1 640 300\nframes 3\nkey R\nframes 2");
    EXPECT_EQ(controller().m_light_pos.x, 0);
    EXPECT_EQ(linesLogged("onButton: showDraw"), lists);
    run("lift 1\nframes 2\nkey R\nframes 2");
    EXPECT_NEAR(controller().m_light_pos.x, 63, 1e-3);
    EXPECT_EQ(linesLogged("onButton: showDraw"), lists + 1);
    input().attitude.reset();
}

TEST_F(Gestures, HeldSizeFollowsThePointer) {
    launch();
    run("mouse 300 300\nhold S\nframes 1");
    const int before = controller().brush().m_info.size;
    run("mouse 310 300\nframes 1\nmouse 320 300\nframes 1\nmouse 330 300\nframes 1\nrelease S");
    const int after = controller().brush().m_info.size;
    EXPECT_GT(after, before);
    EXPECT_THAT(controller().statusText(), testing::HasSubstr(fmt::format("({})", after)));
    EXPECT_TRUE(gestures().m_shortcutAdjustId.empty() || gestures().m_shortcutAdjustId == "size");
}

TEST_F(Gestures, HostSamplesPaintAndBadOnesChangeNothing) {
    launch();
    const Bitmap blank = controller().canvas().texture->read();
    // Broken, nested, non-finite and out-of-order samples: warnings at most, and nothing painted.
    const char* bad[] = {
        "{\"what\":1,\"x\":",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]",
        "{\"what\":1,\"x\":{\"a\":{\"b\":{\"c\":[1,2,3]}}},\"y\":5}",
        "{\"what\":1,\"x\":NaN,\"y\":5,\"p\":0.5}",
        "{\"what\":1,\"x\":5,\"y\":Infinity,\"p\":0.5}",
        "{\"what\":5,\"x\":300,\"y\":300,\"p\":0.5}",
        "{\"what\":6,\"x\":320,\"y\":300,\"p\":0.5}",
        "",
    };
    for (const char* sample : bad) run("host addPoint {}\nsettle", sample);
    EXPECT_TRUE(controller().canvas().texture->read() == blank);
    EXPECT_GE(timesLogged("addPoint ignored invalid data"), 3);
    takeErrors();

    // A host stroke, with positions beyond the screen clamped to its edge.
    run(R"(host addPoint {"what":1,"x":300,"y":300,"p":0.6})");
    for (int x = 310; x <= 700; x += 30) run("host addPoint {{\"what\":6,\"x\":{},\"y\":320,\"p\":0.6}}\nframes 1", x);
    run(R"(host addPoint {"what":6,"x":5000,"y":-40,"p":0.6})");
    EXPECT_EQ(controller().mouse_t, 50);
    ASSERT_FALSE(controller().queue().points().empty());
    EXPECT_EQ(controller().queue().points().back()->screen, Vec2(1279, 720));
    run(R"(host addPoint {"what":5,"x":700,"y":320,"p":0.6})");
    run("settle");
    EXPECT_EQ(controller().mouse_t, 0);
    EXPECT_FALSE(controller().canvas().texture->read() == blank);
    // With the host as input, the mouse no longer opens strokes.
    const Bitmap painted = controller().canvas().texture->read();
    run("stroke 300 500 700 500 10\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == painted);
}

}  // namespace
}  // namespace vt
