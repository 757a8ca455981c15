// The five input types: where each takes its position and pressure, what opens a stroke, the automatic detection
// and the cycle of the user's choice.
#include "documents/draw_record.h"
#include "engine/buffer_temp.h"
#include "input/canvas_input.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "support/app_test.h"

namespace vt {
namespace {

using Devices = AppTest;

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
CanvasInput& canvasInput() { return *scene().find<CanvasInput>("buffer"); }

TEST_F(Devices, EachDevicePaintsWithItsOwnPressure) {
    struct Case {
        const char* what;
        int choice;          // the user's choice of device
        const char* press;   // held while the pressure is read
        float pressure;      // what the samples carry then
        const char* stroke;  // a stroke by this device
        bool paints;
    };
    const Case cases[] = {
        {"mouse", 1, "mouse 300 300\ndown", -1, "stroke 300 300 700 320 8", true},
        {"pen", 2, "pen 300 300 0.6", 0.6f, "stroke 300 300 700 320 8 0.6", true},
        {"hovering pen", 2, "pen 300 300 0", -1, "pen 300 300 0\npen 500 320 0\nframes 3\npen 700 320 0\npen away",
         false},
        {"stylus touch", 4, "touch 1 300 300 0.8 stylus", 0.4f,
         "touch 1 300 300 0.8 stylus\nframes 2\ntouch 1 500 320 0.8 stylus\nframes 2\ntouch 1 700 320 0.8 "
         "stylus\nframes 2\n"
         "lift 1",
         true},
        {"finger pressure", 5, "touch 1 300 300 0.6", 0.12f,
         "touch 1 300 300 0.6\nframes 2\ntouch 1 500 320 0.6\nframes 2\ntouch 1 700 320 0.6\nframes 2\nlift 1", true},
        {"finger without pressure", 5, "touch 1 300 300 0", -1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch();
        controller().m_sysInfo.manualToolsType = c.choice;
        canvasInput().m_drawToolsType = InputType(c.choice - 1);
        run(c.press);
        run("frames 1");
        EXPECT_NEAR(canvasInput().samplePressure(), c.pressure, 1e-5);
        run("up\nlift 1\npen away\nframes 2\ncommand back\nsettle");
        const Bitmap blank = controller().canvas().texture->read();
        if (*c.stroke) run(c.stroke);
        run("settle");
        EXPECT_EQ(controller().canvas().texture->read() != blank, c.paints);
    }
}

TEST_F(Devices, AHoveringPenShowsTheBrushCursorUntilItLeaves) {
    launch();
    run("frames 5");
    const Bitmap bare = driver().shot();
    run("pen 600 340 0\nframes 2");
    const Bitmap hovering = driver().shot();
    EXPECT_FALSE(hovering == bare);
    run("pen away\nframes 8");
    EXPECT_TRUE(driver().shot() == bare);
}

TEST_F(Devices, ThePensTipSinksWithThePressureAndGivesTheBrushItsFootprint) {
    launch();
    controller().brush().m_info.m_shapePressureType = PenTip::PenShapePressureType;
    controller().m_sysInfo.manualToolsType = 2;
    canvasInput().m_drawToolsType = InputType::Pen;
    const auto cover = [] {
        const Bitmap footprint = canvasInput().penTip().footprint()->read();
        return std::ranges::count_if(footprint.pixels, [](Pixel p) { return p.a > 128; });
    };
    run("pen 640 360 0.25\nframes 40");
    ASSERT_TRUE(canvasInput().penTip().tip());
    const long light = cover();
    run("pen 640 360 1\nframes 40");
    EXPECT_NEAR(canvasInput().penTip().tip()->position().z, -2, 0.01);
    EXPECT_GT(cover(), light * 2) << "a harder press spreads the bristles";
    EXPECT_GT(light, 0);
    // The brush's shape is the footprint now.
    EXPECT_TRUE(controller().brush().m_shape->read() == canvasInput().penTip().footprint()->read());
    const Vec3 resting = canvasInput().penTip().tip()->position();
    run("pen 300 300 0\nframes 10");
    EXPECT_EQ(canvasInput().penTip().tip()->position(), resting);
}

TEST_F(Devices, DetectionAndTheChoiceCycle) {
    launch();
    // A stylus turns a manual choice of the mouse into the automatic one; a choice of touch stays.
    controller().m_sysInfo.manualToolsType = 1;
    canvasInput().m_drawToolsType = InputType::Mouse;
    run("touch 1 300 300 0.5 stylus\nframes 1\nlift 1\nframes 1");
    EXPECT_EQ(controller().m_sysInfo.manualToolsType, 0);
    EXPECT_EQ(canvasInput().m_drawToolsType, InputType::StylusTouch);
    // After a stylus, a finger on empty canvas opens no stroke.
    const Bitmap before = controller().canvas().texture->read();
    run("touch 2 300 300\nframes 2\ntouch 2 600 320\nframes 2\nlift 2\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == before);

    controller().m_sysInfo.manualToolsType = 4;
    canvasInput().m_drawToolsType = InputType::StylusTouch;
    run("touch 1 300 300 0.5 stylus\nframes 1\nlift 1\nframes 1");
    EXPECT_EQ(controller().m_sysInfo.manualToolsType, 4);

    // The cycle skips host samples except on Android.
    std::vector<int> seen;
    controller().m_sysInfo.manualToolsType = 0;
    for (int i = 0; i < 5; ++i) {
        run("command drawToolsType");
        seen.push_back(controller().m_sysInfo.manualToolsType);
    }
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 4, 5, 0));
    launch({.platform = PlatformKind::Android});
    controller().m_sysInfo.manualToolsType = 2;
    run("command drawToolsType");
    EXPECT_EQ(controller().m_sysInfo.manualToolsType, 3);
    EXPECT_EQ(canvasInput().m_drawToolsType, InputType::Host);
    // With the host's samples as the input a mouse press paints nothing, but a click still works the tool bar.
    run("settle");
    const Bitmap blank = controller().canvas().texture->read();
    run("mouse 300 300\ndown\nmouse 600 320\nframes 5\nup\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == blank);
    EXPECT_EQ(controller().brush().m_info.m_toolsType, int(Tool::Brush));
    run("tap e\nframes 3");
    EXPECT_EQ(controller().brush().m_info.m_toolsType, int(Tool::Eraser));
}

TEST_F(Devices, APenTipWithoutPressureStillOpensAStroke) {
    launch();
    controller().m_sysInfo.manualToolsType = 2;
    canvasInput().m_drawToolsType = InputType::Pen;
    run("key F5\npen 400 300 0.6\nframes 2\npen 450 300 0.6\nframes 2");
    // The pressure falls to nothing with the tip still down: the stroke ends, and the resting tip opens another.
    Pen resting{.position = {450, float(screen().height) - 300}, .pressure = 0, .tip = true, .inRange = true};
    driver().runtime().input.post(resting);
    run("frames 3\npen away\nframes 2\nkey F8");
    const auto record = json::parse<DrawProcessRecord>(files::readText(path("lib/_save.drawrecord")));
    ASSERT_GE(record.strokes.size(), 2u);
    EXPECT_EQ(record.strokes[1].points.front().what, 1);
    EXPECT_EQ(controller().mouse_t, 0);
}

TEST_F(Devices, StrokesOfAPenTipRestingWithoutPressureLeaveNoUndoStep) {
    launch();
    controller().m_sysInfo.manualToolsType = 2;
    canvasInput().m_drawToolsType = InputType::Pen;
    run("stroke 300 300 600 300 12 0.6");
    const LayerStack& layers = controller().layerStack();
    const int steps = layers.stepCount();
    const int shown = layers.layer_index;
    // The tip rests without pressure for a while: a stroke opens and closes every frame, and none lays a dab.
    Pen resting{.position = {450, float(screen().height) - 400}, .pressure = 0, .tip = true, .inRange = true};
    driver().runtime().input.post(resting);
    run("frames 12\npen away\nsettle");
    EXPECT_EQ(layers.stepCount(), steps);
    EXPECT_EQ(layers.layer_index, shown);
    // So the painted stroke is still the one that "back" takes away.
    const Bitmap painted = controller().canvas().texture->read();
    run("command back\nsettle");
    EXPECT_FALSE(controller().canvas().texture->read() == painted);
}

}  // namespace
}  // namespace vt
