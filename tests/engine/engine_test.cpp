// The painting engine's records, files and mended faults.
#include "engine/buffer_temp.h"
#include "engine/mapping.h"
#include "platform/core/files.h"
#include "platform/core/redraw.h"
#include "platform/scene/renderer.h"
#include "support/app_test.h"
#include "widgets/widget_host.h"

namespace vt {
namespace {

using Engine = AppTest;

// Looks the object up by name on each call, so a test that launches again gets the new scene's
// controller. The result is dereferenced unchecked: call it only after launch().
bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

// The second distance must be 5, from the screen offsets 3 and 4. Measured from the rewritten
// point (40, 30) to (103, 104) it would come out near 97, so the queue has to work from the screen
// field and not from x and y.
TEST(DrawQueue, MeasuresInputDistanceOnTheScreenEvenAfterTheWorkerRewroteThePoint) {
    DrawQueue queue({.captureState = [] { return std::make_shared<DrawStrokeRenderState>(); }}, false);
    auto first = std::make_shared<DrawPoint>(DrawPoint{.x = 100, .y = 100, .screen = {100, 100}});
    queue.AddStrokePoint(first);
    // Code 1 begins a stroke, 6 moves it and 5 ends it. This begin has no earlier point to measure
    // from, and its message is expected to carry 10.5.
    queue.EnqueueDrawMessage(1, first);
    first->x = 40;  // what the worker does: canvas pixels, in place
    first->y = 30;
    auto second = std::make_shared<DrawPoint>(DrawPoint{.x = 103, .y = 104, .screen = {103, 104}});
    queue.AddStrokePoint(second);
    queue.EnqueueDrawMessage(6, second);
    EXPECT_FLOAT_EQ(queue.messages().front()->inputDistance, 10.5f);
    EXPECT_FLOAT_EQ(queue.messages().back()->inputDistance, 5);
}

// With L as the limit, a begin and L moves make L + 1 messages. One more move keeps that count by
// merging, the end raises it to L + 2, and a late move keeps it at L + 2 by pushing out the oldest
// move.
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
    // The comparison is by pointer: the merged message must carry the newest point itself, or the
    // stroke would stop short of where the pointer is.
    EXPECT_EQ(queue.messages().back()->obj, last);
    send(5);
    EXPECT_EQ(queue.messages().back()->what, 5);
    send(6);  // a move of no open stroke, against an older stroke's newest move: the oldest move goes
    EXPECT_EQ(queue.messages().size(), size_t(MaxQueuedMoveMessages) + 2);
}

// Nothing is merged in preview mode, so the count is exact: one begin, 500 moves and one end make
// 502.
TEST(DrawQueue, APreviewCanvasKeepsEveryMove) {
    DrawQueue queue({.captureState = [] { return std::make_shared<DrawStrokeRenderState>(); }}, false);
    queue.setPreview(true);
    queue.EnqueueDrawMessage(1, std::make_shared<DrawPoint>());
    for (int i = 0; i < 500; ++i) queue.EnqueueDrawMessage(6, std::make_shared<DrawPoint>());
    queue.EnqueueDrawMessage(5, std::make_shared<DrawPoint>());
    EXPECT_EQ(queue.messages().size(), 502u);
}

TEST(Geometry, AnglesAndStepsAreExactWhereTheyMustBe) {
    // Angles run counter-clockwise from the x axis through 0 to 360, so the lower left is 225 and
    // not the -135 that atan2 would give. Two equal points have no direction and yield exactly 0.
    EXPECT_NEAR(getRotate(0, 0, -1, -1), 225, 1e-3);
    EXPECT_NEAR(getRotate(0, 0, 1, -1), 315, 1e-3);
    EXPECT_EQ(getRotate(3, 3, 3, 3), 0);
    // Interpolation takes the shorter way across zero. From 350 to 10 is 20 degrees, a tenth of it
    // is 2, hence 352; the opposite way gives 8. A plain lerp would give 316 and 44.
    EXPECT_NEAR(lerp_angle(350, 10, 0.1f), 352, 1e-4);
    EXPECT_NEAR(lerp_angle(10, 350, 0.1f), 8, 1e-4);
    // This is an exact comparison on purpose. A plain float cosine of 90 degrees is tiny but not
    // zero, which would fail here.
    EXPECT_EQ(getLinePosFloat(90, 2), Vec2(0, 2));
    // Stored records turn with 6.28 for a full circle, so half a turn ends a little short of the axis.
    EXPECT_GT(getLinePosByAngle(1, 180).y, 0.001f);
    // At a quarter turn the short circle hardly shows: 6.28 / 4 is 1.57, whose sine is 0.9999997.
    // At half a turn the sine of 3.14 is about 0.0016, above the 0.001 asked for.
    EXPECT_NEAR(getLinePosByAngle(2, 90).y, 2, 1e-5);
    // The point lies one unit along x from the centre. A quarter turn about z moves that offset to
    // y, giving (1, 1, 5), with the depth unchanged.
    const Vec3 turned = RotateRound({2, 0, 5}, {1, 0, 5}, {0, 0, 1}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 1, 1e-5);
    EXPECT_NEAR(turned.z, 5, 1e-5);
    // The side is the next power of two strictly above the wanted width, held between 2 and 1024.
    // An exact power therefore moves up: 2 gives 4 and 256 gives 512. Negative input lands on the
    // lower bound.
    for (const auto& [wanted, side] :
         {std::pair{-3, 2}, {1, 2}, {2, 4}, {200, 256}, {256, 512}, {1000, 1024}, {5000, 1024}})
        EXPECT_EQ(bufferTemp::GetLegacyDrawBufferWidth(wanted), side) << wanted;
}

TEST(CanvasSize, FollowsTheSizeRules) {
    // The fallback size 900 x 506 has the proportions of the 1920 x 1080 screen: 900 * 1080 / 1920
    // is 506.25.
    const CanvasSizeRules landscape{CanvasSizeRules::maxSideFor(4096), {1920, 1080}};
    struct Case {
        IVec2 requested, expected;
    };
    // A side of 10 is too small and brings the fallback, while 16 is accepted. The long side is
    // cut to ten times the short one, so 100 x 5000 becomes 100 x 1000, and no side exceeds 4096.
    // The extreme 16 x 9000 is not trimmed like 16 x 200 but replaced by the fallback.
    for (const Case& c : {Case{{10, 500}, {900, 506}}, Case{{100, 5000}, {100, 1000}}, Case{{9000, 9000}, {4096, 4096}},
                          Case{{16, 200}, {16, 160}}, Case{{16, 9000}, {900, 506}}, Case{{4000, 2500}, {4000, 2500}}})
        EXPECT_EQ(landscape.sanitize(c.requested), c.expected) << c.requested.x << "x" << c.requested.y;
    // A small texture limit is raised to 1024, but a limit of zero is a case of its own and yields
    // 8192, not that floor.
    EXPECT_EQ(CanvasSizeRules::maxSideFor(512), 1024);
    EXPECT_EQ(CanvasSizeRules::maxSideFor(0), 8192);
}

TEST(Brush, CommandsCycleTheirValuesAndAPreviewPaintKeepsWhatIsNotFinite) {
    Brush brush;
    brush.addDefaultPaints([](std::string_view name) { return std::string(name); });
    for (int i = 0; i < 3; ++i) brush.cycleTool();
    EXPECT_EQ(brush.m_info.m_toolsType, 0);
    // Both fields start at or outside the edge of their range: 6 must wrap to 0, and -1 must step
    // to 0 instead of staying negative.
    brush.m_info.m_paintType = 6;
    brush.m_info.m_grainPressureType = -1;
    brush.cycle("type");
    brush.cycle("m_grainPressureType");
    EXPECT_EQ(brush.m_info.m_paintType, 0);
    EXPECT_EQ(brush.m_info.m_grainPressureType, 0);
    // Paint 4 is the last of the five defaults, so the next one is 0. Moving to a paint also loads
    // its values into m_info, which is why diluteRate reads 0.3 afterwards.
    brush.paint_id = 4;
    brush.nextPaint();
    EXPECT_EQ(brush.paint_id, 0);
    EXPECT_EQ(brush.m_info.diluteRate, 0.3f);

    // The sync copies m_info back into the current paint, field by field. A value that is not
    // finite is skipped, so the paint keeps its 0.3, while a finite one out of range is clamped,
    // 50 to 20.
    brush.m_info.diluteRate = NAN;
    brush.m_info._paintTypeRate = 50;
    brush.SyncPreviewPaintInfo();
    EXPECT_EQ(brush.m_paintList[0]->diluteRate, 0.3f);
    EXPECT_EQ(brush.m_paintList[0]->_paintTypeRate, 20);
}

TEST(Settings, SanitiseRepairsFileValuesAndAStoredEngineOtherThanOneIsTheMaterialPath) {
    // The parser has to accept the bare words NaN and Infinity, which strict JSON forbids.
    // Repairing them is the job of sanitize(), a separate step.
    SysInfo read = json::parse<SysInfo>(
        R"({"ui_scale": 3, "tools_scale": 0.1, "m_paper_scale": 0, "light_x": NaN, "light_y": 40,
            "pressure_scale": Infinity, "m_smoothess": -Infinity, "engine": 2})");
    read.sanitize();
    // Finite values are clamped to the nearest bound: 3 becomes 1.5 and 0.1 becomes 0.5. Values
    // that are not finite have no nearest bound and take a fixed replacement instead. The valid
    // light_y of 40 passes through untouched.
    EXPECT_EQ(read.ui_scale, 1.5f);
    EXPECT_EQ(read.tools_scale, 0.5f);
    EXPECT_EQ(read.m_paper_scale, 0.01f);
    EXPECT_EQ(read.light_x, 0.68f);
    EXPECT_EQ(read.light_y, 40);
    EXPECT_EQ(read.pressure_scale, 1);
    EXPECT_EQ(read.m_smoothess, 0.83f);
    // The stored 2 is interpreted when it is asked for: renderPath() answers 0 for it.
    EXPECT_EQ(read.renderPath(), 0);
}

// Unlike the plain json::parse above, SysInfo::parse reads an absent number as zero. A number
// outside its choices becomes 0 as well, except that history is capped, 500 to 30.
TEST(Settings, AFileReadsWhatItLacksAsZeroAndKeepsItsValuesWithinTheirChoices) {
    // One byte over the limit is enough: an overlong text is dropped whole, not cut to length.
    const std::string huge(SysInfo::MaxTextBytes + 1, 'x');
    const SysInfo read = SysInfo::parse(fmt::format(R"({{"m_drawPath": "data:draw3", "ver_string": "{}",
        "m_mapLevel": 9, "paper_type": 2147483647, "manualToolsType": -3, "history": 500, "engine": 1,
        "ui_text_color": {{"r": 1, "g": 0, "b": 0, "a": 1}}}})",
                                                    huge));
    EXPECT_EQ(read.m_drawPath, "data:draw3");
    EXPECT_EQ(read.ver_string, "") << "no setting is that long";
    EXPECT_EQ(read.m_smoothess, 0);
    EXPECT_EQ(read._map_scale, 0);
    EXPECT_EQ(read.ui_scale, 0);
    EXPECT_EQ(read.light_x, 0);
    EXPECT_EQ(read.workPath, "");
    EXPECT_EQ(read.m_mapLevel, 0);
    EXPECT_EQ(read.paper_type, 0);
    EXPECT_EQ(read.manualToolsType, 0);
    EXPECT_EQ(read.history, 30);
    EXPECT_EQ(read.engine, 1);
    // Zero would hide the interface or paint nothing: these keep their defaults.
    EXPECT_EQ(read.pressure_scale, 1);
    EXPECT_EQ(read.ui_color, SysInfo{}.ui_color);
    EXPECT_EQ(read.ui_text_color, (Color{1, 0, 0, 1}));
    // Parsing and repairing are separate. The zero scales that parse() left in place become usable
    // only here, ui_scale rising to 0.5 and m_paper_scale to 0.01.
    SysInfo sanitized = read;
    sanitized.sanitize();
    EXPECT_EQ(sanitized.ui_scale, 0.5f);
    EXPECT_EQ(sanitized.m_paper_scale, 0.01f);
}

TEST_F(Engine, StartUpForgetsTheStoredToolAndWritesNoOverlongText) {
    // The file must exist before launch(), since the settings are read during start-up. It holds
    // one ordinary value, m_smoothess, to show that a bad neighbour does not cause the whole file
    // to be discarded.
    files::writeText(path("systemInfo.json"), fmt::format(R"({{"toolsType": 3, "workPath": "{}", "m_smoothess": 0.5}})",
                                                          std::string(1 << 20, 'w')));
    launch();
    EXPECT_EQ(controller().m_sysInfo.toolsType, 0);
    EXPECT_EQ(controller().m_sysInfo.m_smoothess, 0.5f);
    EXPECT_EQ(controller().m_sysInfo.workPath, controller().defaultWorkFolder());
    run("command saveSystemInfo");
    // The text read in was one mebibyte long, so a saved file under 4096 bytes proves that it was
    // not carried through memory and written back.
    EXPECT_LT(files::size(path("systemInfo.json")), 4096u);
}

TEST_F(Engine, FirstStartWritesTheResetSettingsAndPaintsWithTheDefaultBrush) {
    launch();
    // No settings file was written beforehand, so whatever is read here was put there by the
    // start-up itself.
    const SysInfo stored = json::parse<SysInfo>(files::readText(path("systemInfo.json")));
    EXPECT_EQ(stored.pressure_start, 0.15f);
    EXPECT_EQ(stored._paper_grain_scale, 0.17f);
    EXPECT_EQ(stored.m_drawPath, "data:draw0");
    EXPECT_EQ(controller().layerStack().count(), 1);
    EXPECT_EQ(controller().brush().m_paintList.size(), 5u);
    EXPECT_EQ(controller().canvas().size(), IVec2(900, 506));
    EXPECT_EQ(controller().m_drawPath(), "data:draw0");
}

TEST_F(Engine, ResetPutsTheViewAndTheLightBackAndWindowsKeepsItsWorkOnTheFirstDriveThatExists) {
    // Two drives exist, e and f, so the choice of e shows that the search stops at its first hit.
    // The work folder and its lib subfolder are created during the launch.
    files::createFolder(path("drives/e"));
    files::createFolder(path("drives/f"));
    launch({.platform = PlatformKind::Windows});
    bufferTemp& buffer = controller();
    EXPECT_EQ(buffer.m_sysInfo.workPath, "e:/Veltrassin/");
    EXPECT_TRUE(files::isFolder("e:/Veltrassin/lib"));

    SceneObject& canvas = *scene().find("map");
    Light& light = *scene().find<Light>("light");
    // The canvas depth is remembered because a reset must restore x and y only. Setting z to zero
    // as well would move the canvas in the drawing order.
    const float depth = canvas.localPosition().z;
    canvas.setLocalPosition({3, -2, depth});
    canvas.setLocalScale(Vec3(2.5f));
    canvas.setLocalRotation(glm::angleAxis(0.4f, Vec3(0, 0, 1)));
    light.setIntensity(0.3f);
    // A preset path unlike the default shows that reset leaves the chosen preset alone, and the
    // work folder with it.
    buffer.m_sysInfo.m_drawPath = "kept.json";
    buffer.m_button_t = 0;
    const int saves = timesLogged("saveSystemInfo {");
    buffer.onButton("reset");
    EXPECT_EQ(canvas.localPosition(), Vec3(0, 0, depth));
    EXPECT_EQ(canvas.localScale(), Vec3(1));
    EXPECT_EQ(canvas.localRotation(), NoRotation);
    EXPECT_EQ(light.intensity(), 1);
    EXPECT_EQ(buffer.m_sysInfo.m_drawPath, "kept.json");
    EXPECT_EQ(buffer.m_sysInfo.workPath, "e:/Veltrassin/");
    EXPECT_EQ(timesLogged("saveSystemInfo {"), saves + 1);  // the log shows the record written
}

TEST_F(Engine, EveryPlatformFamilyDeciphersItsMaterialBundleAndFinishesTheHandshake) {
    // The bundle's way through the start-up names the platform three times; without a bundle, once.
    const std::pair<PlatformKind, const char*> families[] = {{PlatformKind::Android, "Running on Android"},
                                                             {PlatformKind::IPhone, "Running on IPhonePlayer"},
                                                             {PlatformKind::Windows, "Running on WindowsPlayer"},
                                                             {PlatformKind::MacOs, "Running on OSXPlayer"},
                                                             {PlatformKind::Other, "Not running on Android Linux"}};
    for (const auto& [platform, line] : families) {
        // The expected counts are differences from this value, so lines logged before this launch
        // do not enter into them.
        const int before = timesLogged(line);
        launch({.platform = platform});
        // The platform without a bundle stays at Waiting, yet the checks below are the same for
        // all five: shaders set, controller ready, and a stroke that can be painted.
        EXPECT_EQ(controller().code, platform == PlatformKind::Other ? bufferTemp::Handshake::Waiting
                                                                     : bufferTemp::Handshake::MaterialsTaken);
        if (platform == PlatformKind::Android)  // and its device line, and the preview canvas painting a thumbnail
            EXPECT_GE(timesLogged(line) - before, 4);
        else
            EXPECT_EQ(timesLogged(line) - before, platform == PlatformKind::Other ? 1 : 3) << line;
        EXPECT_TRUE(controller().renderer().draw_shader && controller().renderer().putLayer_shader);
        EXPECT_TRUE(controller().ready());
        EXPECT_TRUE(controller().brushesList());
        run("stroke 300 300 500 300 10");
        // A fresh canvas counts one history step, so one finished stroke makes two. The other
        // tests here rely on the same count.
        EXPECT_EQ(controller().layerStack().stepCount(), 2);
    }
}

TEST_F(Engine, APresetFromAFileCannotHangCrashOrReachOtherFiles) {
    launch();
    files::writeText(path("odd.json"),
                     R"({"size": 2000000000, "m_drawWidth": NaN, "m_shapeScale": Infinity, "m_shapeName": "../../x",
                         "m_grainName": "/etc/passwd", "diluteRate": 7})");
    // Loading succeeds although the values are out of range: the file is accepted and its numbers
    // are repaired. Texture names that lead out of the preset's own place leave the shape and
    // grain empty.
    ASSERT_TRUE(controller().onLoadDraw(path("odd.json")));
    const data_info& brush = controller().brush().m_info;
    EXPECT_TRUE(std::isfinite(brush.m_drawWidth));
    EXPECT_LE(brush.m_shapeScale, 20);
    EXPECT_FALSE(controller().brush().m_shape);
    EXPECT_FALSE(controller().brush().m_grain);
    // A failed load returns false. Because brush refers to the live settings, the size check after
    // it also shows that a usable brush remains in place.
    EXPECT_FALSE(controller().onLoadDraw(path("missing.json")));
    EXPECT_GT(brush.size, 0);
    run("stroke 300 300 500 300 10");  // and it still paints, in bounded time
}

TEST_F(Engine, AFullPresetFolderOrAFailedSettingsWriteSaysSoAndOverwritesNothing) {
    launch();
    files::createFolder(path("draw"));
    // Occupying draw0 to draw699 leaves saveDraw() no free number. It then returns an empty name
    // and reports through the status text, and the content of draw0 shows that no file was reused.
    for (int i = 0; i < 700; ++i) files::writeText(path(fmt::format("draw/draw{}.json", i)), "kept");
    EXPECT_EQ(controller().saveDraw(), "");
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("full"));
    EXPECT_EQ(files::readText(path("draw/draw0.json")), "kept");

    // The file has to go first, because a folder cannot be created under a name that is taken.
    files::remove(path("systemInfo.json"));
    files::createFolder(path("systemInfo.json"));  // a folder where the file should be: the write must fail
    EXPECT_FALSE(controller().saveSystemInfo());
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("not saved"));
    // The failed save must not clear the obstacle out of its way either.
    EXPECT_TRUE(files::isFolder(path("systemInfo.json")));
}

TEST_F(Engine, ACanvasTooLargeForTheMachineIsRefusedAndThePaintingStays) {
    launch();
    run("stroke 300 300 500 300 10");
    // The address is kept, not a copy: finding the same Canvas object afterwards shows that the
    // refusal came before the old canvas was given up.
    const Canvas* before = &controller().canvas();
    const auto measured = environment().availableMemory;
    // 64 shifted left by 20 is 64 MiB, too little for paper_d. The original function is put back
    // below, since the sizes that follow must be granted.
    environment().availableMemory = [] { return int64_t(64) << 20; };
    run("command paper_d");
    EXPECT_EQ(&controller().canvas(), before);
    EXPECT_THAT(controller().statusText(), testing::HasSubstr("too large"));
    EXPECT_EQ(controller().layerStack().stepCount(), 2);
    environment().availableMemory = measured;
    for (const char* size : {"paper_b", "paper_c", "paper_d", "paper_screen"}) {
        run("command {}\nsettle\nstroke 300 300 500 300 10", size);
        // Each new canvas starts its own history, so the count is 2 again after every size instead
        // of growing.
        EXPECT_EQ(controller().layerStack().stepCount(), 2) << size;
    }
    EXPECT_EQ(controller().canvas().size(), IVec2(1280, 720));
}

TEST_F(Engine, APenStrokeTheColourPickAndTheEraserActOnTheCanvas) {
    launch();
    bufferTemp& buffer = controller();
    const auto paintAt = [&](float x, float y) {
        // The scripted strokes and the mapping count y from opposite edges of the 720-pixel
        // screen, so 300 becomes 419. A single pixel of the lowest layer is then read.
        const Vec2 canvas = buffer.mapping().toCanvas({x, 719 - y});
        return buffer.layerStack().layers()[0]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0);
    };
    run("command paintButton\nsettle\ncolor 250 210 0\nstroke 300 300 700 300 20 0.9");
    EXPECT_GT(paintAt(500, 300).a, 200);
    EXPECT_NEAR(paintAt(500, 300).r, 250, 8);  // a firm stroke of "Oil" is the chosen colour

    // The brush is first set to blue, with no red at all, so a red above 0.8 can only have come
    // from the picked stroke, whose red is 250 / 255 or about 0.98.
    run("color 0 0 200\ncommand picker\nsettle\nmouse 500 300\ndown\nup\nsettle");
    EXPECT_GT(buffer.brush().m_color.r, 0.8f);
    EXPECT_EQ(buffer.m_act, 0);

    run("command e\nsettle\nstroke 300 300 700 300 20 1");  // the pen is the input since it pressed
    EXPECT_LT(paintAt(500, 300).a, 20);
}

TEST_F(Engine, BothGroundsServeANewCanvasAndTheTypedSizeFallsBackToTheDefault) {
    launch();
    bufferTemp& buffer = controller();
    buffer.m_sysInfo.paper_type = 1;
    run("command paper_a\nsettle\nstroke 300 300 500 300 10");
    EXPECT_EQ(buffer.canvas().size(), IVec2(900, 506));
    EXPECT_EQ(buffer.paperMaterial(), buffer.m_map_material_b);
    EXPECT_EQ(buffer.paperMaterial()->number("u_groundKind"), 1);
    EXPECT_EQ(buffer.layerStack().stepCount(), 2);
    run("command paperMat_button\nsettle");
    EXPECT_EQ(buffer.paperMaterial(), buffer.m_map_material_a);
    EXPECT_EQ(buffer.m_sysInfo.paper_type, 0);
    // The file is read back because the button has to store the new ground at once, not just
    // change it in memory.
    EXPECT_EQ(json::parse<SysInfo>(files::readText(path("systemInfo.json"))).paper_type, 0);
}

TEST_F(Engine, ClearBlanksEveryLayerAndKeepsThemWithTheirHistoryAndForgetsTheDocumentAndTheAutosave) {
    launch();
    bufferTemp& buffer = controller();
    run("stroke 300 300 700 300 20\ncommand add_layer\nsettle\ncommand _layer:1\nstroke 300 500 700 500 20");
    // Counts the pixels with any cover, whatever their colour, so a cleared layer must give
    // exactly 0.
    const auto painted = [](const DrawLayer& layer) {
        const Bitmap colour = layer.layer->read();
        return std::ranges::count_if(colour.pixels, [](const Pixel& p) { return p.a > 0; });
    };
    const int steps = buffer.layerStack().stepCount();
    // The path and the autosave file are planted here; without them the checks after the clear
    // would pass with nothing to forget.
    buffer.m_filePath = path("kept.img");
    files::writeText(path("lib/_save.img"), "autosave");
    run("command clear_button\nsettle");
    ASSERT_EQ(buffer.layerStack().layers().size(), 2u);
    for (const LayerPtr& layer : buffer.layerStack().layers()) EXPECT_EQ(painted(*layer), 0);
    EXPECT_EQ(buffer.layerStack().layer_id, 1);
    EXPECT_EQ(buffer.layerStack().stepCount(), steps);
    EXPECT_TRUE(buffer.m_filePath.empty());
    EXPECT_FALSE(files::exists(path("lib/_save.img")));
    const Bitmap shown = buffer.canvas().texture->read();
    // Comparing each pixel with the first one tests for a blank picture without fixing the colour
    // of the ground.
    EXPECT_TRUE(std::ranges::all_of(shown.pixels, [&](const Pixel& p) { return p == shown.pixels.front(); }));
    run("command back\nsettle");  // the history still holds the strokes
    // Going back may take one stroke away, so the paint of both layers is added up and neither
    // layer is checked alone.
    EXPECT_GT(painted(*buffer.layerStack().layers()[1]) + painted(*buffer.layerStack().layers()[0]), 1000);
}

TEST_F(Engine, TheHeightPassesBlendTheDabIntoTheTargetAndLayThickPaintOverWhatIsBelow) {
    launch();
    Canvas& c = controller().canvas();
    // Heights are 16 bits, high byte in red and low byte in green; blue is the wetness.
    const auto height = [](float h, float wet = 0) {
        // For 0.2 the whole number is 13107, which splits into the bytes 51 and 51; reading back,
        // (51 * 256 + 51) / 65535 is 0.2 again. The passes must blend the joined height, since
        // blending the bytes separately would lose the carry between them.
        const int whole = int(std::round(h * 65535));
        return makeTexture({4, 4}, Color{(whole >> 8) / 255.f, (whole & 255) / 255.f, wet, 0});
    };
    const auto heightOf = [](const Texture& t) {
        const Pixel p = t.read().at(1, 1);
        return (p.r * 256 + p.g) / 65535.f;
    };
    const TexturePtr target = height(0.2f);
    // The pass takes its rate from the material, so it must be set before the call. The result is
    // 0.2 + 0.25 * (0.6 - 0.2) = 0.3.
    c.m_fillMat->set("m_rate", 0.25f);
    c.fillPass(1, height(0.6f), *target);  // a quarter of the way from what is there to the dab
    EXPECT_NEAR(heightOf(*target), 0.3f, 1e-3f);

    struct Case {
        float below, thick, cover, expected;
    };
    // Full cover raises 0.2 to 0.6 and no cover leaves 0.2. The third case guards the other
    // direction: thinner paint of 0.3 over 0.5 must not lower what is there.
    for (const Case& k : {Case{0.2f, 0.6f, 1, 0.6f}, Case{0.2f, 0.6f, 0, 0.2f}, Case{0.5f, 0.3f, 1, 0.5f}}) {
        const TexturePtr out = height(0);
        c.m_layerMat->set("_MainTexLayer", height(k.below));
        c.m_layerMat->set("heightMap", makeTexture({4, 4}, Color{1, 1, 1, k.cover}));
        c.layerPass(53, height(k.thick), *out);
        EXPECT_NEAR(heightOf(*out), k.expected, 1e-3f) << k.below << " " << k.thick << " " << k.cover;
    }
}

TEST_F(Engine, TheBrushBundleIsSharedAndUnloadedWithItsLastController) {
    launch();
    const int held = bufferTemp::sharedBrushesReferences();
    ASSERT_EQ(held, 1);
    SceneObject& other = scene().create("other");
    other.setActive(false);  // so it never starts a canvas of its own
    bufferTemp& second = other.add<bufferTemp>();
    second.SetSharedBrushesList(controller().brushesList());
    // Setting the same list again must not count twice. A second count would never be released,
    // and the bundle would stay loaded after its last user.
    second.SetSharedBrushesList(controller().brushesList());
    EXPECT_EQ(bufferTemp::sharedBrushesReferences(), 2);
    second.ReleaseSharedBrushesList();
    EXPECT_EQ(bufferTemp::sharedBrushesReferences(), 1);
    EXPECT_TRUE(bufferTemp::LooksLikeBrushesBundle(controller().brushesList().get()));
    controller().ReleaseSharedBrushesList();
    EXPECT_EQ(bufferTemp::sharedBrushesReferences(), 0);
    EXPECT_FALSE(bufferTemp::LoadSharedBrushesBundle({1, 2, 3}));  // no bundle, none open
    EXPECT_EQ(timesLogged("Load brushes AssetBundle failed"), 1);
    bool shouldUnload = true;
    // On failure the flag is turned from true to false, which tells the caller that there is
    // nothing to unload.
    EXPECT_FALSE(bufferTemp::LoadTransientMapBundle({1, 2, 3}, shouldUnload));
    EXPECT_FALSE(shouldUnload);
    EXPECT_EQ(timesLogged("Load map AssetBundle failed"), 1);
}

TEST_F(Engine, TheLightFollowsTheSettingsAnglesOrWhenDynamicTheGyroscope) {
    launch();
    bufferTemp& buffer = controller();
    const auto lightIsAt = [](Vec3 degrees) {
        const Quat expected = fromEuler(degrees), actual = scene().find("light")->localRotation();
        // A quaternion and its negative describe the same rotation, hence the absolute value. The
        // threshold of 0.9999 allows a difference of about 1.6 degrees.
        return std::abs(glm::dot(expected, actual)) > 0.9999f;
    };
    buffer.m_sysInfo.light_x = 60;
    buffer.m_sysInfo.light_auto = 0;
    run("command light_button\nsettle");
    EXPECT_EQ(buffer.m_sysInfo.light_x, -30);
    EXPECT_TRUE(lightIsAt(buffer.m_light_con_pos + Vec3(-30, buffer.m_sysInfo.light_y, 0)));
    input().attitude = NoRotation;
    // These angles differ from the settings' -30, so the check tells which source turned the
    // light. The button is called directly because run() could let a frame pass and overwrite
    // them.
    buffer.m_light_pos = {10, -20, 0};
    buffer.onButton("autoLight_button");  // at once, before a frame reads the gyroscope again
    EXPECT_EQ(buffer.m_sysInfo.light_auto, 1);
    EXPECT_TRUE(lightIsAt(buffer.m_light_con_pos + buffer.m_light_pos));
    input().attitude.reset();
}

TEST_F(Engine, TheSlidersBrushSizeScaleAndTheLightRowsBaseAreTheControllersOnEveryCanvas) {
    launch();
    bufferTemp& buffer = controller();
    WidgetHost& host = *scene().find<WidgetHost>("buffer");
    // A quarter of width and height together, from 200 to 500: 900 x 506, then 600 x 1000 and 2000 x 1050.
    EXPECT_FLOAT_EQ(host.drawSize(), 351.5f);
    EXPECT_EQ(buffer.brush().m_info.size, 175);
    run("command paper_b\nsettle");
    EXPECT_FLOAT_EQ(host.drawSize(), 400);
    run("command paper_c\nsettle");
    EXPECT_FLOAT_EQ(host.drawSize(), 500);
    // A settings row turns the light from the same base angles as the light buttons.
    buffer.m_sysInfo.light_x = 12;
    buffer.m_sysInfo.light_y = -7;
    host.turnLight();
    const Quat expected = fromEuler(buffer.m_light_con_pos + Vec3(12, -7, 0));
    EXPECT_GT(std::abs(glm::dot(expected, scene().find("light")->localRotation())), 0.9999f);
}

TEST_F(Engine, APreviewCanvasKeepsEveryMoveOfItsSampleStroke) {
    launch();
    controller().paintPresetThumbnail("data:draw0");
    bufferTemp* preview = nullptr;
    for (int frame = 0; frame < 600 && !preview; ++frame) {  // thumbnails wait out the start-up's first moments
        run("frames 1");
        preview = scene().find<bufferTemp>("image");
    }
    ASSERT_TRUE(preview);
    run("frames 1");  // its start
    DrawQueue& queue = preview->queue();
    // The preview's own sample stroke is removed first. No frame runs between here and the count,
    // so the 500 messages are the ones sent below.
    queue.ClearDrawMessageQueue();
    for (int i = 0; i < 500; ++i) {
        auto point = std::make_shared<DrawPoint>(DrawPoint{.x = float(i), .y = 50, .screen = {float(i), 50}});
        queue.AddStrokePoint(point);
        queue.EnqueueDrawMessage(i == 0 ? 1 : 6, point);
    }
    EXPECT_EQ(queue.messages().size(), 500u);
    EXPECT_FALSE(controller().queue().preview());
    // Drops the made-up points before a later frame could paint them.
    queue.ClearDrawMessageQueue();
}

TEST_F(Engine, AFailureWhileDrawingDropsOnlyThatMessageAndTheWorkerGoesOn) {
    struct FailingOnce : EngineHooks {
        int failures = 1;
        void strokeBegan() override {
            // Only the first call throws: it finds 1 and leaves 0. A second call would leave -1,
            // so the check for 0 after the first stroke also shows that the hook ran exactly once.
            if (failures-- > 0) throw std::runtime_error("a pass failed");
        }
    } failing;
    launch();
    bufferTemp& buffer = controller();
    // The failing hooks are a local object, so the earlier pointer must be restored before the
    // test returns, or the controller would keep a dangling one.
    EngineHooks* const shell = buffer.hooks;
    buffer.hooks = &failing;
    run("stroke 300 300 500 300 10\nsettle");
    // The begin failed after it had placed the stroke: its moves and its end still reach the layer.
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("draw worker recovered from an exception: ")));
    EXPECT_EQ(failing.failures, 0);
    EXPECT_FALSE(buffer.worker().busy());
    EXPECT_TRUE(buffer.queue().empty());
    EXPECT_EQ(buffer.layerStack().stepCount(), 2);
    run("stroke 300 400 500 400 10");
    EXPECT_EQ(buffer.layerStack().stepCount(), 3);
    buffer.hooks = shell;
}

TEST_F(Engine, SpaceHeldAsAStrokeBeginsMakesTheWholeStrokeAnEraserStroke) {
    launch();
    bufferTemp& buffer = controller();
    run("stroke 300 300 700 300 20");
    const auto coverAt = [&](float x) {
        const Vec2 canvas = buffer.mapping().toCanvas({x, 719 - 300.f});
        return buffer.layerStack().layers()[0]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0).a;
    };
    ASSERT_GT(coverAt(500), 100);
    // Space is released before the canvas settles, so messages still waiting then must erase too.
    // The erased part runs from 450 to 550: 500 lies inside it, and 350 outside must keep its
    // paint.
    run("hold Space\nstroke 450 300 550 300 10\nrelease Space\nsettle");
    EXPECT_LT(coverAt(500), 20);
    EXPECT_GT(coverAt(350), 100);
    // The chosen tool stays the brush, as the key changes the stroke and not the selection.
    EXPECT_EQ(buffer.brush().toolsType, int(Tool::Brush));
}

TEST_F(Engine, AWalkThatPassedItsPointNeverTurnsTheTipBackWhileThePointerRests) {
    // The knife's dabs are spaced two pixels apart, and a walk can end up to a spacing beyond its point: the moves
    // that follow for the same point, the pointer resting, must not lay the blade backwards.
    launch();
    run("settle");
    ASSERT_TRUE(controller().onLoadDraw("data:knife"));
    StrokeWorker& worker = controller().worker();
    // The distance from east works on both sides of zero: 8 gives 8 and 352 gives 8. The pointer
    // only travels right, so a blade laid backwards would show up near 180.
    const auto turnFromEast = [&] { return std::min(worker.draw_r, 360 - worker.draw_r); };
    controller().sendMessage(DrawCode::Begin, {300, 360}, 1);
    float widest = 0;
    // The steps from 330 to 331 and from 397 to 398 are shorter than the dab spacing, which lets
    // the walk end beyond its point. Each position is then repeated eight times as the resting
    // pointer.
    for (const float x : {330.f, 331.f, 360.f, 397.f, 398.f}) {
        for (int rest = 0; rest < 8; ++rest) {
            controller().sendMessage(DrawCode::Move, {x, 360}, 1);
            run("frames 1");
            // The largest turn over all frames is kept, because a brief swing back could be gone
            // again by the end of the stroke.
            widest = std::max(widest, turnFromEast());
        }
    }
    controller().sendMessage(DrawCode::End, {398, 360}, -1);
    run("settle");
    EXPECT_LT(widest, 10);
}

TEST_F(Engine, AnEmptyPickUpRectanglePicksNothingUp) {
    launch();
    bufferTemp& buffer = controller();
    const Bitmap before = buffer.canvas().colorBuffer->read();
    const RenderStatePtr state = std::make_shared<DrawStrokeRenderState>();
    state->paintList = {CopyPaintInfoForDraw(buffer.brush().currentPaint())};
    state->info = buffer.brush().m_info;
    // The resolved brush holds raw pointers into state, so state has to outlive it. The position
    // passed below lies far off the canvas, which leaves the pick-up rectangle empty.
    const ResolvedBrush brush{state.get(), state->paintList[0].get(), buffer.layerStack().current(), 0, true};
    buffer.renderer().drawMove(brush, {}, {-5000, -5000});
    EXPECT_EQ(buffer.canvas().colorBuffer->read(), before);
}

TEST_F(Engine, WetOilMixesAsPigmentAndKeepsItsColourOnBlankGround) {
    launch();
    bufferTemp& buffer = controller();
    ASSERT_TRUE(buffer.brush().m_colorBlend);
    const auto layerAt = [&](int x, int y) {
        const Vec2 canvas = buffer.mapping().toCanvas({float(x), 719.f - float(y)});
        return buffer.layerStack().layers()[0]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0);
    };
    run("command paintButton\nsettle\ncolor 252 211 0\nstroke 150 170 1080 170 40 0.9\nstroke 150 550 1130 550 40 0.9");
    for (const int y : {170, 550}) {  // a firm stroke on blank ground is the chosen colour
        const Pixel yellow = layerAt(640, y);
        EXPECT_GT(yellow.a, 200) << y;
        EXPECT_NEAR(yellow.r, 252, 4) << y;
        EXPECT_NEAR(yellow.g, 211, 4) << y;
        EXPECT_NEAR(yellow.b, 0, 4) << y;
    }

    // Dragged along the wet yellow, each colour takes it up and mixes with it as paint does: blue turns green,
    // red turns orange (a mixing by channels keeps that red nearly red).
    struct Case {
        const char* color;
        int y;
        int (*how)(const Pixel&);
    };
    // Each measure is high only for the wanted mixture. For blue, green must exceed both other
    // channels: the pure blue scores 33 - 133 = -100 and the yellow 211 - 252 = -41. For red, the
    // channels must fall from red through green to blue: the pure red scores min(180, -10) = -10.
    const Case cases[] = {
        {"0 33 133", 170, [](const Pixel& p) { return int(p.g) - std::max(int(p.r), int(p.b)); }},
        {"200 20 30", 550, [](const Pixel& p) { return std::min(int(p.r) - int(p.g), int(p.g) - int(p.b)); }},
    };
    for (const Case& c : cases) {
        run("color {}\nstroke 300 {} 1000 {} 40 0.9", c.color, c.y, c.y);
        // -255 is the lowest score possible, so a stroke without a single well covered pixel
        // fails. The scan keeps the best pixel along the stroke, because the mixture need not be
        // even.
        int best = -255;
        for (int x = 300; x <= 1000; x += 5)
            for (int y = c.y - 20; y <= c.y + 20; y += 4)
                if (const Pixel p = layerAt(x, y); p.a > 128) best = std::max(best, c.how(p));
        EXPECT_GE(best, 25) << c.color;
    }
}

TEST_F(Engine, BothRenderPathsGiveTheSamePicture) {
    const auto paint = [&](bool compute) {
        launch();
        if (compute) run("command engine\nsettle");
        // The script goes beyond plain strokes, with crossing colours, a step back and forward and
        // a change of paint, so that both paths must agree on the history as well.
        run("color 252 211 0\nstroke 200 300 900 320 30\ncolor 0 33 133\nstroke 500 150 560 600 30\n"
            "command back\nsettle\ncommand next\nsettle\ncommand paintButton\nsettle\nstroke 300 500 1000 480 30");
        return driver().shot();
    };
    const Bitmap material = paint(false), compute = paint(true);
    double difference = 0;
    for (size_t i = 0; i < material.pixels.size(); ++i)
        difference += std::abs(material.pixels[i].g - compute.pixels[i].g);
    // The limit is an average of one level out of 255 per pixel in the green channel. Small
    // rounding differences pass, while a missing stroke would not.
    EXPECT_LT(difference / material.pixels.size(), 1.0);
}

TEST_F(Engine, FramesRedrawnOnlyWhereStrokesChangedThemShowTheWholePicture) {
    launch();
    driver().runtime().drawOnDemand = false;  // every frame drawn, each only where it changed
    // Takes the screen twice with no input in between, first as built up from partial redraws and
    // then drawn whole, and counts the pixels that differ. On-demand drawing is switched off again
    // at the end so that the next strokes are once more drawn in parts.
    const auto pixelsOffAWholeRedraw = [&] {
        const Bitmap drawnInParts = driver().shot();
        driver().runtime().drawOnDemand = true;
        requestRedraw();  // a change the runtime cannot place: the whole screen is drawn again
        const Bitmap whole = driver().shot();
        driver().runtime().drawOnDemand = false;
        EXPECT_EQ(drawnInParts.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) differing += !(drawnInParts.pixels[i] == whole.pixels[i]);
        return differing;
    };
    std::string moves = "mouse 150 200\ndown\n";
    // The thirty moves run from (180, 209) to (1050, 470), a slanting path that changes a
    // different part of the screen at each step.
    for (int i = 1; i <= 30; ++i) moves += fmt::format("mouse {} {}\n", 150 + i * 30, 200 + i * 9);
    // A second stroke held over the first, then an eraser held across both: it changes its layer, and the
    // layer's row in the list shows that.
    run(moves + "up\nsettle\ncolor 200 30 40\nmouse 1100 650\ndown\nmouse 900 600\nmouse 700 420\nmouse 690 100\n");
    EXPECT_EQ(pixelsOffAWholeRedraw(), 0u) << "a stroke";
    // The button is still down when the script ends, so the comparison catches the eraser in the
    // middle of its stroke; the release follows in the next script.
    run("up\nsettle\ncommand e\nsettle\nmouse 200 230\ndown\nmouse 400 280\nmouse 600 330\nmouse 800 380\n");
    EXPECT_EQ(pixelsOffAWholeRedraw(), 0u) << "an eraser stroke";
    run("up\nsettle");
}

}  // namespace
}  // namespace vt
