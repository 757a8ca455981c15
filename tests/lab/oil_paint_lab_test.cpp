/*
 * Drives the oil paint lab with scripted keys, strokes and frames, then reads the canvas cells and
 * brush nodes back from their buffers and checks where the paint went. The fixture's launch finds
 * the two lab components and keeps pointers to them, so it has to run before the helpers that read
 * through those pointers. The helpers turn cells into paint per column and screen points into
 * columns, which lets a test compare the paint with the path of a stroke. Where a script is too
 * coarse, tests move the brush marker or call the fluid controller directly.
 */
#include <filesystem>
#include <numbers>

#include "lab/oil/oil_paint_debug_bootstrap.h"
#include "platform/core/files.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

// Holds what the tests share: pointers into the launched scene and ways to measure its paint.
// Lengths come in two units, world units for the marker and cells for nodes and columns, with
// cellSize converting between them.
class OilPaintLab : public AppTest {
protected:
    // The scene name in the options is overwritten, while the caller's other settings, such as the
    // platform, are passed on. The canvas buffer has to exist by the end, since cells() reads it
    // without a check.
    void launchLab(DriverOptions options = {}) {
        options.scene = "lab";
        launch(options);
        fluid = scene().find<OilPaintFluidController>("Oil Paint Lab");
        bench = scene().find<OilPaintDebugBootstrap>("Oil Paint Lab");
        ASSERT_TRUE(fluid && bench && fluid->CanvasData());
    }

    // Reads the whole buffer back on each call, so loops over many cells take one copy first and
    // index into that.
    std::vector<PaintParticle> cells() const { return fluid->CanvasData()->read<PaintParticle>(); }
    std::vector<BrushNode> nodes() const { return fluid->BrushesData()->read<BrushNode>(); }

    /// The paint in each column of the canvas, x fastest.
    std::vector<float> columnPaint() const {
        const IVec3 size = fluid->canvasSize;
        std::vector<float> paint(size_t(size.x) * size.z);
        const std::vector<PaintParticle> all = cells();
        // Cells are stored x fastest, then y, then z, and the y part is dropped to add up a
        // column. On a canvas 4 wide and 3 high, cell 17 has x = 17 % 4 = 1 and z = 17 / 12 = 1,
        // so it adds to paint[5].
        for (size_t i = 0; i < all.size(); ++i) paint[i % size.x + size.x * (i / (size.x * size.y))] += all[i].density;
        return paint;
    }
    float paintAt(const std::vector<float>& paint, IVec2 column) const {
        // The second component of the column is its z on the canvas. Nothing is range-checked
        // here, so the column has to lie on the canvas.
        return paint[column.x + fluid->canvasSize.x * column.y];
    }
    float totalPaint() const {
        float total = 0;
        for (const PaintParticle& cell : cells()) total += cell.density;
        // Empty brush slots carry a negative density and would lower the sum, so they count as
        // zero. Brush and canvas are added together because paint moves between them.
        for (const BrushNode& node : nodes()) total += std::max(node.density, 0.f);
        return total;
    }

    /// The canvas column under a screen point given as in a script, from the top left.
    IVec2 columnUnder(Vec2 scriptPoint) const {
        // Scripts count y from the top and the camera from the bottom: on a screen 720 high,
        // script y 430 becomes 289.
        const auto [near, far] = Camera::main()->lineThrough({scriptPoint.x, screen().height - 1 - scriptPoint.y});
        // Follows the ray to the height of the canvas plane. With near at height 2, far at -3 and
        // the plane at 0, the fraction is -2 / -5 = 0.4. A ray parallel to the plane would divide
        // by zero, so the camera has to look down on the canvas.
        const Vec3 hit = near + (far - near) * ((fluid->canvasOrigin.y - near.y) / (far - near).y);
        return IVec2(glm::round(Vec2(hit.x, hit.z) / fluid->cellSize));
    }

    /// Lowers the brush onto the middle of the canvas, pressed `depth` cells into it, and lets it settle.
    void pressBrush(float depth) {
        bench->PlaceBrushAtCanvasCenterForTest();
        SceneObject& marker = *bench->brushTransform;
        // The marker sits at the brush's top layer and the tip lies one layer less than the
        // brush's height below it: a brush 12 nodes high reaches down 11 brush cells. The depth is
        // then taken off in canvas cells.
        const float tipAtFloor = fluid->brushCellSize * (fluid->brushSize.y - 1);
        marker.setPosition({marker.position().x, tipAtFloor - depth * fluid->cellSize, marker.position().z});
        marker.setRotation(NoRotation);
        fluid->BuildDefaultBrush();
        run("frames 40");
    }

    /// The tip layer's nodes, as positions in canvas cells.
    std::vector<Vec3> tipNodes() const {
        // Nodes are chosen by their rest position, not their current height, so a bristle that
        // bends upward still belongs to the tip. Slots with negative density hold no bristle and
        // are left out.
        std::vector<Vec3> tip;
        for (const BrushNode& node : nodes())
            if (node.localRestPos.y == 0 && node.density >= 0) tip.push_back(node.currentPos);
        return tip;
    }

    // Both components belong to the scene; these pointers are null until a launch and have to be
    // looked up again after another one.
    OilPaintFluidController* fluid = nullptr;
    OilPaintDebugBootstrap* bench = nullptr;
};

TEST_F(OilPaintLab, AStrokeLeavesPaintAlongItsPathAndNoneElsewhere) {
    struct Case {
        const char* how;
        std::string line;
    };
    for (const Case& stroke :
         {Case{"mouse", "stroke 420 430 860 430 60"}, Case{"pen", "stroke 420 430 860 430 60 0.9"}}) {
        SCOPED_TRACE(stroke.how);
        // Launching inside the loop gives the pen its own scene, so paint left by the mouse stroke
        // cannot pass for the pen's.
        launchLab();
        run("key Alpha4\n" + stroke.line);
        const std::vector<float> paint = columnPaint();
        const IVec2 from = columnUnder({420, 430}), to = columnUnder({860, 430});
        // Samples run from 0.15 to 0.85 of the path. The ends are left out because the brush eases
        // in at the start and trails its handle when moving.
        for (float t = 0.15f; t < 0.9f; t += 0.1f) {
            const IVec2 along = IVec2(glm::mix(Vec2(from), Vec2(to), t));
            EXPECT_GT(paintAt(paint, along), 0.2f) << "at " << along.x << ", " << along.y;
        }
        // Beyond half the brush's diagonal (it turns to the stroke as it starts), its lag and its splay from the path
        // there is no paint at all.
        const float reach = fluid->brushSize.x / std::sqrt(2.f) + fluid->brushMaxLagCells + 4;
        for (int z = 0; z < fluid->canvasSize.z; ++z) {
            for (int x = 0; x < fluid->canvasSize.x; ++x) {
                const Vec2 p(x, z), a(from), b(to);
                // Finds the point of the stroke nearest to p, clamped so that columns beyond an
                // end are measured from that end. For a = (10, 20), b = (50, 20) and p = (60, 25),
                // t is 2000 / 1600 = 1.25, clamped to 1, and the distance is about 11.2 cells.
                const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
                if (glm::distance(p, glm::mix(a, b, t)) > reach) {
                    ASSERT_EQ(paintAt(paint, {x, z}), 0) << x << ", " << z;
                }
            }
        }
        const Color yellow = bench->key4Color;
        const IVec2 middle = (from + to) / 2;
        // The index has no y term, so it takes the lowest cell of the middle column, the one lying
        // on the canvas.
        const Vec4 laid =
            cells()[size_t(middle.x) + size_t(fluid->canvasSize.x) * fluid->canvasSize.y * middle.y].color;
        EXPECT_NEAR(laid.r, yellow.r, 0.02);
        EXPECT_NEAR(laid.g, yellow.g, 0.02);
    }
}

TEST_F(OilPaintLab, BlueWorkedIntoWetYellowTurnsGreen) {
    launchLab();
    // The second stroke runs down x = 640 and crosses the first at (640, 430), before the yellow
    // has had any extra time to rest.
    run("key Alpha4\nstroke 420 430 860 430 60\nkey Alpha5\nstroke 640 300 640 560 60");
    int green = 0;
    for (const PaintParticle& cell : cells()) {
        const Vec4 c = cell.color * 255.f;
        // Green has to lead both other channels by more than 25 of 255, in a cell with more than a
        // trace of paint. A colour of (90, 140, 60) counts; (200, 190, 40) does not, because red
        // is higher than green.
        green += cell.density > 0.1f && c.g > c.r + 25 && c.g > c.b + 25;
    }
    EXPECT_GT(green, 50);
}

TEST_F(OilPaintLab, LaidPaintHoldsItsRidgesAtRestAndTheRunnySetFlows) {
    launchLab();
    run("key Alpha3\nstroke 420 430 860 430 60\nframes 30");
    const std::vector<float> laid = columnPaint();
    run("seconds 3");
    const std::vector<float> later = columnPaint();
    float moved = 0, total = 0;
    // Changes are summed per column, so paint that only sinks within its column does not show,
    // while one unit passing to another column counts twice, once where it left and once where it
    // arrived.
    for (size_t i = 0; i < laid.size(); ++i) moved += std::abs(later[i] - laid[i]), total += laid[i];
    EXPECT_GT(total, 100);
    EXPECT_LT(moved, 0.01f * total) << "viscous paint at rest keeps its ridges";

    fluid->set();  // wetter, heavier, less friction
    run("seconds 3");
    float slumped = 0;
    const std::vector<float> runny = columnPaint();
    for (size_t i = 0; i < laid.size(); ++i) slumped += std::abs(runny[i] - later[i]);
    // The flow is measured against the drift of the first parameter set over an equal three
    // seconds, so the two sets are compared and not just an absolute amount.
    EXPECT_GT(slumped, 10 * moved) << "the wetter, heavier paint of the alternative set flows";
    float after = 0;
    for (const float column : runny) after += column;
    EXPECT_NEAR(after, total, 0.01f * total) << "and flowing makes or loses no paint";
}

TEST_F(OilPaintLab, TheSoftBrushSplaysOnContactLagsInMotionAndSpringsBack) {
    launchLab();
    const auto spanX = [](const std::vector<Vec3>& points) {
        // The list must not be empty, since minmax needs at least one element.
        const auto [low, high] = std::ranges::minmax(points, {}, [](Vec3 p) { return p.x; });
        return high.x - low.x;
    };
    // A row of 24 nodes spans 23 cells, hence the one taken off.
    const float rest = float(fluid->brushSize.x - 1);
    pressBrush(6);
    EXPECT_GT(spanX(tipNodes()), rest + 2) << "a pressed brush spreads its tip";
    for (const Vec3& tip : tipNodes()) EXPECT_GE(tip.y, 0) << "and no bristle goes through the canvas";

    const auto centroid = [](const std::vector<Vec3>& points) {
        Vec3 sum(0);
        for (const Vec3& p : points) sum += p;
        return sum / float(points.size());
    };
    SceneObject& marker = *bench->brushTransform;
    for (int frame = 0; frame < 20; ++frame) {
        // The marker advances in twenty small steps with a frame after each, so the simulation
        // sees a moving handle and not a single jump.
        marker.setPosition(marker.position() + Vec3(0.004f, 0, 0));
        run("frames 1");
    }
    const float handleX = (marker.position().x - fluid->canvasOrigin.x) / fluid->cellSize;
    EXPECT_LT(centroid(tipNodes()).x, handleX - 1) << "the tip trails the handle";

    // Only the height changes, so handleX still describes the handle when the tip's centre is
    // compared with it below.
    marker.setPosition(marker.position() + Vec3(0, 0.3f, 0));
    run("frames 120");
    EXPECT_NEAR(spanX(tipNodes()), rest, 0.5) << "lifted, it springs back to its shape";
    EXPECT_NEAR(centroid(tipNodes()).x, handleX, 0.5);
}

TEST_F(OilPaintLab, StaysFiniteAndBoundedWithBothParameterSetsAtAnyFrameTimeAndOffTheCanvas) {
    launchLab();
    run("key Alpha3\nstroke 500 400 800 450 40");
    // Measured over canvas and brush once the key has loaded the brush and the stroke is done;
    // this is the ceiling for the totals checked in the loop.
    const float loaded = totalPaint();
    SceneObject& marker = *bench->brushTransform;
    const Vec3 centre = fluid->GetCanvasCenterWorld();
    for (const bool alternative : {false, true}) {
        if (alternative) {
            run("key P");
            EXPECT_EQ(fluid->oilPaintFluid->number("_CanvasFriction"), 8);
            EXPECT_EQ(fluid->oilPaintFluid->number("_Gravity"), 1.5f);
        }
        for (const float seconds : {0.f, 1 / 60.f, 0.25f, 5.f}) {
            SCOPED_TRACE(fmt::format("alternative {}, {} s", alternative, seconds));
            // The places are just above the canvas, pushed far down through it, and well beyond
            // its edge. The paint carries over from one case to the next, so the bounds have to
            // hold after a whole series of bad poses and frame times.
            for (const Vec3 place :
                 {centre + Vec3(0, 0.02f, 0), centre + Vec3(0.3f, -0.5f, 0.1f), centre + Vec3(9, 0, -9)}) {
                marker.setPosition(place);
                for (int step = 0; step < 5; ++step) fluid->Simulate(seconds);
            }
            for (const PaintParticle& cell : cells()) {
                ASSERT_THAT(cell.density, AllOf(Ge(0), Le(fluid->maxPaintDensity)));
                ASSERT_TRUE(isFinite(cell.velocity) && glm::length(cell.velocity) <= 5);
                ASSERT_TRUE(std::isfinite(cell.color.r + cell.color.g + cell.color.b));
            }
            for (const BrushNode& node : nodes()) ASSERT_TRUE(isFinite(node.currentPos) && isFinite(node.velocity));
            // This is an upper limit only: a loaded total of 2000 allows up to 2021, and paint may
            // be lost without failing here.
            EXPECT_LE(totalPaint(), loaded * 1.01f + 1) << "paint is never made";
        }
    }

    // Far off the canvas only the brush moves.
    marker.setPosition(centre + Vec3(9, 0, -9));
    const std::vector<PaintParticle> before = cells();
    const std::vector<BrushNode> brushBefore = nodes();
    marker.setPosition(centre + Vec3(9.5f, 0, -9));
    // A frame time of 0 is raised to 0.0001 before it reaches the shader, so this step still moves
    // the brush.
    fluid->Simulate(0);
    EXPECT_EQ(fluid->oilPaintFluid->number("_DeltaTime"), 0.0001f);
    // Compares raw bytes, so the smallest change to a canvas cell would show. The brush is
    // compared the same way next and has to differ, which proves that the step really ran.
    EXPECT_EQ(std::memcmp(before.data(), cells().data(), before.size() * sizeof(PaintParticle)), 0);
    EXPECT_NE(std::memcmp(brushBefore.data(), nodes().data(), brushBefore.size() * sizeof(BrushNode)), 0);
}

TEST_F(OilPaintLab, ThePressurePictureGoesToTheDataFolderAndAFailedExportSaysSo) {
    launchLab();
    pressBrush(6);
    run("key E");
    const std::string picture = path("BrushPressureTest.png");
    const Bitmap pressure = Bitmap::decode(files::read(picture));
    EXPECT_EQ(pressure.size(), IVec2(64, 64));
    int pressed = 0;
    for (const Pixel& pixel : pressure.pixels) pressed += pixel.r > 0;
    EXPECT_GT(pressed, 100) << "the brush's footprint shows";
    EXPECT_EQ(timesLogged("尺寸: 64x64"), 1);
    EXPECT_TRUE(scene().find("image"));

    files::remove(picture);
    // With a folder of the same name the write fails for any user, whatever the file permissions.
    // The size message must stay at one, so a failed export does not also report success.
    std::filesystem::create_directory(picture);  // a folder in the way: the file cannot be written
    run("key E");
    EXPECT_EQ(timesLogged("pressure map export failed"), 1);
    EXPECT_EQ(timesLogged("尺寸: 64x64"), 1);
}

TEST_F(OilPaintLab, OnWindowsThePressurePictureGoesToTheSecondDrive) {
    launchLab({.platform = PlatformKind::Windows});
    // The drive's folder has to exist before the key is pressed, as the export is expected to put
    // its picture straight into it.
    files::createFolder("d:/");
    run("key E");
    EXPECT_TRUE(files::exists("d:/BrushPressureTest.png"));
}

TEST_F(OilPaintLab, AMissingKernelIsLeftOutAndTheRestStillPaints) {
    const std::string kernels = path("kernels");
    // The kernels are copied into the test's own data folder, so that removing one leaves the
    // shared set whole for the other tests.
    std::filesystem::copy(files::shareFolder() + "/shaders/lab/oil", kernels);
    files::remove(kernels + "/PickupCanvasToBrush.comp");
    // The scene is built by hand to pass in the shader that reads the copied folder. Because
    // launchLab is not used, fluid is looked up below and bench stays null.
    launch({.buildScene = [&] {
        SceneObject& lab = scene().create("Oil Paint Lab");
        lab.add<OilPaintFluidController>();
        lab.add<OilPaintDebugBootstrap>(std::make_shared<ComputeShader>(kernels));
    }});
    fluid = scene().find<OilPaintFluidController>("Oil Paint Lab");
    EXPECT_EQ(timesLogged("Compute Shader kernel lookup failed"), 1);
    run("key Alpha3\nstroke 420 430 860 430 40");
    float paint = 0;
    for (const PaintParticle& cell : fluid->CanvasData()->read<PaintParticle>()) paint += cell.density;
    EXPECT_GT(paint, 50);
}

TEST_F(OilPaintLab, MeshBrushesFollowTheirShapeAndARejectedMeshLeavesTheBoxBrush) {
    launchLab();
    // A cube twice as wide as tall: 52 x 26 x 26 slots, all inside.
    fluid->brushes_mesh = makeBox({2, 1, 1});
    fluid->BuildDefaultBrush();
    EXPECT_EQ(fluid->brushSize, IVec3(52, 26, 26));
    EXPECT_EQ(fluid->BrushesData()->count(), 52u * 26 * 26);
    // 52 x 26 x 26 is 35152, so the log has to report that no slot of the box fell outside the
    // mesh.
    EXPECT_EQ(timesLogged("active=35152"), 1);

    // An octahedron holds a sixth of its bounding box.
    std::vector<Vertex> corners;
    for (const Vec3 p : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
        corners.push_back({.position = p});
    fluid->brushes_mesh = std::make_shared<Mesh>(corners, std::vector<uint32_t>{0, 2, 4, 1, 3, 5});
    fluid->BuildDefaultBrush();
    int active = 0;
    for (const BrushNode& node : nodes()) active += node.density >= 0;
    EXPECT_NEAR(active / float(26 * 26 * 26), 1 / 6.f, 0.02);

    const std::vector<Vertex> flat = {{.position = {0, 0, 0}}, {.position = {1, 0, 0}}, {.position = {0, 0, 1}}};
    fluid->brushes_mesh = std::make_shared<Mesh>(flat, std::vector<uint32_t>{0, 1, 2});
    // The earlier meshes changed brushSize, and the box brush takes its size from there, so it is
    // set back by hand. The flat mesh has no height and is rejected, which leaves 24 x 12 x 24 =
    // 6912 nodes, all filled with pigment.
    fluid->brushSize = {24, 12, 24};
    fluid->BuildDefaultBrush();
    EXPECT_EQ(timesLogged("Brush mesh height is too small."), 1);
    ASSERT_EQ(fluid->BrushesData()->count(), 24u * 12 * 24);
    for (const BrushNode& node : nodes()) ASSERT_EQ(node.density, fluid->brushPigmentDensity);
    fluid->brushes_mesh = nullptr;
    run("stroke 420 430 860 430 40");
    float paint = 0;
    for (const PaintParticle& cell : cells()) paint += cell.density;
    EXPECT_GT(paint, 50) << "the box brush still paints";
}

TEST_F(OilPaintLab, PoseGridCentreAndTileFollowTheCanvasGrid) {
    launchLab();
    SceneObject& marker = *bench->brushTransform;
    const Vec3 t(40, 20, 50);
    marker.setPosition(fluid->CanvasGridToWorld(t));
    marker.setRotation(NoRotation);
    fluid->SetBrushMatrices();
    const Mat4& toCanvas = fluid->brushToCanvas();
    // Slot (0, 0, 0) lies half of 23 cells to each side and 11 below the marker, at (28.5, 9,
    // 38.5). The opposite corner lands at (51.5, 20, 61.5), level with the marker, so the pose
    // hangs from the centre of the top layer.
    EXPECT_NEAR(glm::distance(Vec3(toCanvas * Vec4(0, 0, 0, 1)), t + Vec3(-11.5f, -11, -11.5f)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(Vec3(toCanvas * Vec4(23, 11, 23, 1)), t + Vec3(11.5f, 0, 11.5f)), 0, 1e-4);

    fluid->cellSize = 0.5f;
    // Both positions fall halfway between cells and round to the even one: 1.25 / 0.5 = 2.5 gives
    // 2, and 1.75 / 0.5 = 3.5 gives 4. Rounding halves up would give 3 for the first.
    for (const auto& [x, centre] : {std::pair{1.25f, 2}, {1.75f, 4}}) {
        marker.setPosition({x, 0, x});
        EXPECT_EQ(fluid->GetBrushGridCenter(), IVec2(centre));
    }
    EXPECT_EQ(fluid->localTile({0, 0}), (IRect{0, 0, 32, 32}));
    // A tile is 32 cells wide, so one starting at -32 ends just before column 0. Starting at 160
    // is past the last row, while starting at 159 still covers a column.
    EXPECT_TRUE(fluid->localTile({-32, 64}).empty());
    EXPECT_TRUE(fluid->localTile({64, 160}).empty());
    EXPECT_FALSE(fluid->localTile({159, 64}).empty());
}

TEST_F(OilPaintLab, PenPressureSetsTheBrushHeightAndTheCanvasEdgeHoldsIt) {
    launchLab();
    const Vec3 centre = fluid->GetCanvasCenterWorld();
    const float halfWidth = fluid->cellSize * fluid->canvasSize.x / 2;
    struct Case {
        std::string line;
        std::optional<float> height;
    };
    // The order matters: the pen has to leave before the mouse is aimed, and the camera is turned
    // last because the other cases need it facing the canvas. Height falls evenly with pressure,
    // so 0.045 at half and 0.01 at full pressure put the unpressed pen at 0.08. The corner point
    // at (5, 715) tests the hold at the canvas edge.
    for (const Case& pointer : {Case{"pen 640 420 0.5", 0.045f}, Case{"pen 640 420 1", 0.01f},
                                Case{"pen away\nmouse 640 420", bench->brushHeight},
                                Case{"mouse 5 715", bench->brushHeight}, Case{"look up", std::nullopt}}) {
        SCOPED_TRACE(pointer.line);
        if (pointer.line == "look up")
            Camera::main()->object().setRotation(fromEuler({-30, 0, 0}));
        else
            run(pointer.line);
        const auto pose = bench->TryGetMouseBrushPose();
        ASSERT_EQ(pose.has_value(), pointer.height.has_value()) << "a ray above the horizon finds no pose";
        if (!pose) continue;
        EXPECT_NEAR(pose->first.y - centre.y, *pointer.height, 1e-5);
        EXPECT_LE(std::abs(pose->first.x - centre.x), halfWidth + 1e-5) << "the brush stays over the canvas";
        EXPECT_LE(std::abs(pose->first.z - centre.z), halfWidth + 1e-5);
    }
}

TEST_F(OilPaintLab, AStylusTouchLeansByItsAltitudeTowardItsAzimuthAndPressesByItsPressureRange) {
    launchLab();
    const float altitude = std::numbers::pi_v<float> / 4, azimuth = std::numbers::pi_v<float> / 2;
    input().post(Touch{.id = 1,
                       .position = Vec2(screen().size()) / 2.f,
                       .pressure = 1,
                       .type = TouchType::Stylus,
                       .maximumPressure = 4,
                       .altitude = altitude,
                       .azimuth = azimuth});
    run("frames 1");
    const auto pose = bench->TryGetMouseBrushPose();
    ASSERT_TRUE(pose);
    const float h0 = bench->penHeightAtZeroPressure, h1 = bench->penHeightAtMaxPressure;
    // A pressure of 1 out of a maximum of 4 is a quarter of the range. With heights of 0.08 and
    // 0.01 that gives 0.08 - 0.25 * 0.07 = 0.0625.
    EXPECT_NEAR(pose->first.y - fluid->GetCanvasCenterWorld().y, h0 + 0.25f * (h1 - h0), 1e-5);
    // Leaning toward +x by the cosine of its altitude: with that lean taken off, the brush only heads somewhere
    // in the canvas's plane, upright.
    const float lean = std::cos(altitude) * std::sin(azimuth) * bench->penTiltMultiplier;
    // The lean is applied before the heading, so its inverse goes on the right to cancel it. On
    // the left it would turn about the canvas's axes and leave a tilt behind.
    const Quat heading = pose->second * glm::inverse(fromEuler({0, 0, -lean}));
    const Vec3 up = heading * Vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1, 1e-4);
    // Makes sure there was a lean to take off: the tip of the up vector moves by 2 sin(angle / 2),
    // so 0.5 asks for about 29 degrees or more.
    EXPECT_GT(glm::length(Vec3(pose->second * Vec3(0, 1, 0)) - Vec3(0, 1, 0)), 0.5f);
    // The lift carries the same id as the touch, which is how the contact is ended.
    input().post(LiftEvent{1});
    run("frames 1");
}

TEST_F(OilPaintLab, AtAStrokesStartTheBrushEasesTowardWhereItIsAimed) {
    launchLab();
    bench->PlaceBrushAtCanvasCenterForTest();
    run("mouse 200 600");
    const Vec3 before = bench->brushTransform->position();
    run("down");
    const Vec3 after = bench->brushTransform->position();
    const Vec3 aim = bench->TryGetMouseBrushPose()->first;
    // The share of the way covered in one frame. At a follow speed of 10 and 1/60 s it is 1 -
    // exp(-0.167), about 0.15, so the brush must not jump to the pointer.
    const float k = 1 - std::exp(-frameClock().frameDuration * bench->brushFollowSpeed);
    // If the brush already stood near its aim, easing and jumping would give nearly the same
    // position and the checks below would prove little.
    ASSERT_GT(glm::distance(aim, before), 0.1f);
    EXPECT_NEAR(after.x, before.x + (aim.x - before.x) * k, 1e-4);
    EXPECT_NEAR(after.z, before.z + (aim.z - before.z) * k, 1e-4);
    run("up");
}

TEST_F(OilPaintLab, TheAutomaticStrokePaintsAndTheCameraFlies) {
    launchLab();
    bench->enableAutoStrokeWhenNotDrawing = true;
    run("key Alpha6\nseconds 2");
    float paint = 0;
    for (const PaintParticle& cell : cells()) paint += cell.density;
    EXPECT_GT(paint, 50) << "the sweep lays paint";
    const float width = fluid->cellSize * fluid->canvasSize.x;
    // The sweep has to stay within 0.36 of the canvas's width on either side of its centre, which
    // keeps the marker over the canvas.
    EXPECT_LE(std::abs(bench->brushTransform->position().x - fluid->GetCanvasCenterWorld().x), 0.36f * width + 1e-4);

    SceneObject& camera = Camera::main()->object();
    const Vec3 start = camera.position(), forward = camera.rotation() * Vec3(0, 0, 1);
    run("hold W\nseconds 1\nrelease W");
    // After one second the distance along the view direction equals the speed. The direction was
    // taken before the move, and a camera's forward is its local +z.
    EXPECT_NEAR(glm::dot(camera.position() - start, forward), bench->cameraMoveSpeed, 0.05f);
    const Quat facing = camera.rotation();
    run("mouse 600 400\ndown right\nmouse 700 400\nup right");
    // The turn is compared in degrees of yaw without its sign, so the test does not settle which
    // way a drag to the right looks.
    EXPECT_GT(std::abs(toEuler(camera.rotation()).y - toEuler(facing).y), 1) << "the secondary button looks around";
}

TEST_F(OilPaintLab, TheCameraStartsFramedOnTheCanvas) {
    launchLab();
    const Camera& camera = *Camera::main();
    // The camera's distance is measured from a point slightly above the canvas's centre, not from
    // the paint surface itself.
    const Vec3 target = fluid->GetCanvasCenterWorld() + Vec3(0, 0.1536f, 0);
    EXPECT_FALSE(camera.orthographic);
    EXPECT_NEAR(glm::distance(camera.object().position(), target), 1.856f, 1e-3);
    EXPECT_NEAR(toEuler(camera.object().rotation()).x, 52, 0.01);
    EXPECT_NEAR(toEuler(camera.object().rotation()).y, 38, 0.01);
}

}  // namespace
}  // namespace vt
