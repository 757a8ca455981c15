// The painting engine's records, files and mended faults.
#include "engine/buffer_temp.h"
#include "engine/mapping.h"
#include "platform/core/files.h"
#include "support/app_test.h"

namespace vt {
namespace {

using Engine = AppTest;

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

TEST(DrawQueue, MeasuresInputDistanceOnTheScreenEvenAfterTheWorkerRewroteThePoint) {
    DrawQueue queue({.captureState = [] { return std::make_shared<DrawStrokeRenderState>(); }}, false);
    auto first = std::make_shared<DrawPoint>(DrawPoint{.x = 100, .y = 100, .screen = {100, 100}});
    queue.AddStrokePoint(first);
    queue.EnqueueDrawMessage(1, first);
    first->x = 40;  // what the worker does: canvas pixels, in place
    first->y = 30;
    auto second = std::make_shared<DrawPoint>(DrawPoint{.x = 103, .y = 104, .screen = {103, 104}});
    queue.AddStrokePoint(second);
    queue.EnqueueDrawMessage(6, second);
    EXPECT_FLOAT_EQ(queue.messages().front()->inputDistance, 10.5f);
    EXPECT_FLOAT_EQ(queue.messages().back()->inputDistance, 5);
}

TEST(DrawQueue, MergesMovesOfTheSameStrokeBeyondTheLimitAndNeverBeginsOrEnds) {
    DrawQueue queue({.captureState = [] { return std::make_shared<DrawStrokeRenderState>(); }}, false);
    const auto send = [&](int code) {
        auto point = std::make_shared<DrawPoint>();
        queue.AddStrokePoint(point);
        queue.EnqueueDrawMessage(code, point);
        return point;
    };
    send(1);
    for (int i = 0; i < MaxQueuedMoveMessages; ++i) send(6);
    const DrawPointPtr last = send(6);
    EXPECT_EQ(queue.messages().size(), size_t(MaxQueuedMoveMessages) + 1);
    EXPECT_EQ(queue.messages().back()->obj, last);
    send(5);
    EXPECT_EQ(queue.messages().back()->what, 5);
    send(6);  // a move of no open stroke, against an older stroke's newest move: the oldest move goes
    EXPECT_EQ(queue.messages().size(), size_t(MaxQueuedMoveMessages) + 2);
}

TEST(Geometry, AnglesAndStepsAreExactWhereTheyMustBe) {
    EXPECT_NEAR(getRotate(0, 0, -1, -1), 225, 1e-3);
    EXPECT_NEAR(getRotate(0, 0, 1, -1), 315, 1e-3);
    EXPECT_EQ(getRotate(3, 3, 3, 3), 0);
    EXPECT_NEAR(lerp_angle(350, 10, 0.1f), 352, 1e-4);
    EXPECT_NEAR(lerp_angle(10, 350, 0.1f), 8, 1e-4);
    EXPECT_EQ(getLinePosFloat(90, 2), Vec2(0, 2));
}

TEST(CanvasSize, FollowsTheSizeRules) {
    const CanvasSizeRules landscape{CanvasSizeRules::maxSideFor(4096), {1920, 1080}};
    struct Case {
        IVec2 requested, expected;
    };
    for (const Case& c : {Case{{10, 500}, {900, 506}}, Case{{100, 5000}, {100, 1000}}, Case{{9000, 9000}, {4096, 4096}},
                          Case{{16, 200}, {16, 160}}, Case{{16, 9000}, {900, 506}}, Case{{4000, 2500}, {4000, 2500}}})
        EXPECT_EQ(landscape.sanitize(c.requested), c.expected) << c.requested.x << "x" << c.requested.y;
    EXPECT_EQ(CanvasSizeRules::maxSideFor(512), 1024);
    EXPECT_EQ(CanvasSizeRules::maxSideFor(0), 8192);
}

TEST(Settings, SanitiseRepairsFileValuesAndAStoredEngineOtherThanOneIsTheMaterialPath) {
    SysInfo read = json::parse<SysInfo>(
        R"({"ui_scale": 3, "tools_scale": 0.1, "m_paper_scale": 0, "light_x": NaN, "light_y": 40,
            "pressure_scale": Infinity, "m_smoothess": -Infinity, "engine": 2})");
    read.sanitize();
    EXPECT_EQ(read.ui_scale, 1.5f);
    EXPECT_EQ(read.tools_scale, 0.5f);
    EXPECT_EQ(read.m_paper_scale, 0.01f);
    EXPECT_EQ(read.light_x, 0.68f);
    EXPECT_EQ(read.light_y, 40);
    EXPECT_EQ(read.pressure_scale, 1);
    EXPECT_EQ(read.m_smoothess, 0.83f);
    EXPECT_EQ(read.renderPath(), 0);
}

TEST_F(Engine, FirstStartWritesTheResetSettingsAndPaintsWithTheDefaultBrush) {
    launch();
    const SysInfo stored = json::parse<SysInfo>(files::readText(path("systemInfo.json")));
    EXPECT_EQ(stored.pressure_start, 0.15f);
    EXPECT_EQ(stored._paper_grain_scale, 0.17f);
    EXPECT_EQ(stored.m_drawPath, "data:draw0");
    EXPECT_EQ(controller().layerStack().count(), 1);
    EXPECT_EQ(controller().brush().m_paintList.size(), 5u);
    EXPECT_EQ(controller().canvas().size(), IVec2(900, 506));
    EXPECT_EQ(controller().m_drawPath(), "data:draw0");
}

TEST_F(Engine, EveryPlatformFamilyDeciphersItsMaterialBundleAndFinishesTheHandshake) {
    for (const PlatformKind platform : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Windows,
                                        PlatformKind::MacOs, PlatformKind::Other}) {
        launch({.platform = platform});
        EXPECT_EQ(controller().code, platform == PlatformKind::Other ? bufferTemp::Handshake::Waiting
                                                                     : bufferTemp::Handshake::MaterialsTaken);
        EXPECT_TRUE(controller().ready());
        EXPECT_TRUE(controller().brushesList());
        run("stroke 300 300 500 300 10");
        EXPECT_EQ(controller().layerStack().stepCount(), 2);
    }
}

TEST_F(Engine, APresetFromAFileCannotHangCrashOrReachOtherFiles) {
    launch();
    files::writeText(path("odd.json"),
                     R"({"size": 2000000000, "m_drawWidth": NaN, "m_shapeScale": Infinity, "m_shapeName": "../../x",
                         "m_grainName": "/etc/passwd", "diluteRate": 7})");
    ASSERT_TRUE(controller().onLoadDraw(path("odd.json")));
    const data_info& brush = controller().brush().m_info;
    EXPECT_TRUE(std::isfinite(brush.m_drawWidth));
    EXPECT_LE(brush.m_shapeScale, 20);
    EXPECT_FALSE(controller().brush().m_shape);
    EXPECT_FALSE(controller().brush().m_grain);
    EXPECT_FALSE(controller().onLoadDraw(path("missing.json")));
    EXPECT_GT(brush.size, 0);
    run("stroke 300 300 500 300 10");  // and it still paints, in bounded time
}

TEST_F(Engine, AFullPresetFolderOrAFailedSettingsWriteSaysSoAndOverwritesNothing) {
    launch();
    files::createFolder(path("draw"));
    for (int i = 0; i < 700; ++i) files::writeText(path(fmt::format("draw/draw{}.json", i)), "kept");
    EXPECT_EQ(controller().saveDraw(), "");
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("full"));
    EXPECT_EQ(files::readText(path("draw/draw0.json")), "kept");

    files::remove(path("systemInfo.json"));
    files::createFolder(path("systemInfo.json"));  // a folder where the file should be: the write must fail
    EXPECT_FALSE(controller().saveSystemInfo());
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("not saved"));
    EXPECT_TRUE(files::isFolder(path("systemInfo.json")));
}

TEST_F(Engine, ACanvasTooLargeForTheMachineIsRefusedAndThePaintingStays) {
    launch();
    run("stroke 300 300 500 300 10");
    const Canvas* before = &controller().canvas();
    environment().availableMemory = [] { return int64_t(64) << 20; };
    run("command paper_d");
    EXPECT_EQ(&controller().canvas(), before);
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("too large"));
    EXPECT_EQ(controller().layerStack().stepCount(), 2);
    environment().availableMemory = nullptr;
    for (const char* size : {"paper_b", "paper_c", "paper_d", "paper_screen"}) {
        run("command {}\nsettle\nstroke 300 300 500 300 10", size);
        EXPECT_EQ(controller().layerStack().stepCount(), 2) << size;
    }
    EXPECT_EQ(controller().canvas().size(), IVec2(1280, 720));
}

TEST_F(Engine, AnEmptyPickUpRectanglePicksNothingUp) {
    launch();
    bufferTemp& buffer = controller();
    const Bitmap before = buffer.canvas().colorBuffer->read();
    const RenderStatePtr state = std::make_shared<DrawStrokeRenderState>();
    state->paintList = {CopyPaintInfoForDraw(buffer.brush().currentPaint())};
    state->info = buffer.brush().m_info;
    const ResolvedBrush brush{state.get(), state->paintList[0].get(), buffer.layerStack().current(), 0, true};
    buffer.renderer().drawMove(brush, {}, {-5000, -5000});
    EXPECT_EQ(buffer.canvas().colorBuffer->read(), before);
}

TEST_F(Engine, BothRenderPathsGiveTheSamePicture) {
    const auto paint = [&](bool compute) {
        launch();
        if (compute) run("command engine\nsettle");
        run("color 252 211 0\nstroke 200 300 900 320 30\ncolor 0 33 133\nstroke 500 150 560 600 30\n"
            "command back\nsettle\ncommand next\nsettle\ncommand paintButton\nsettle\nstroke 300 500 1000 480 30");
        return driver().shot();
    };
    const Bitmap material = paint(false), compute = paint(true);
    double difference = 0;
    for (size_t i = 0; i < material.pixels.size(); ++i)
        difference += std::abs(material.pixels[i].g - compute.pixels[i].g);
    EXPECT_LT(difference / material.pixels.size(), 1.0);
}

}  // namespace
}  // namespace vt
