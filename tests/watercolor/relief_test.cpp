// The particle state's rules, the brush flow, and the relief renderer with its commands.
#include "engine/layer_stack.h"
#include "platform/core/files.h"
#include "platform/scene/renderer.h"
#include "support/app_test.h"
#include "watercolor/relief_controls.h"

namespace vt {
namespace {

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
WatercolorParticles& particles() { return controller().watercolor(); }
CanvasReliefControls& controls() { return *scene().find<CanvasReliefControls>("buffer"); }
CanvasHeightMeshBatchRenderer& renderer() { return *scene().find<CanvasHeightMeshBatchRenderer>("buffer"); }

TEST(WatercolorBrushFlow, FollowsTheStrokesSpeedInCanvasSizesASecondWeightedByPressure) {
    WatercolorParticles flow({.canvasSize = [] { return IVec2(1000, 1000); }});
    flow.TrackWatercolorBrushFlow(0, 0, 0.0005f, 0, 1, 1);  // too short to be a move
    EXPECT_EQ(flow.m_watercolorBrushFlowDirection, Vec2(0));
    EXPECT_EQ(flow.m_watercolorLastBrushEventTime, 0);
    flow.TrackWatercolorBrushFlow(0, 0, 30, 0, 0.85f, 1);  // no earlier move: 1/60 s
    EXPECT_FLOAT_EQ(flow.m_watercolorCurrentSegmentVelocity.x, 1);
    EXPECT_EQ(flow.m_watercolorBrushFlowDirection, Vec2(1, 0));
    EXPECT_FLOAT_EQ(flow.m_watercolorBrushFlowSpeed, 0.45f);
    flow.resetBrushFlow(1 - 1 / 30.f);  // a stroke pressed 1/30 s before its first move
    flow.TrackWatercolorBrushFlow(0, 0, 10, 0, 0.85f, 1);
    EXPECT_NEAR(flow.m_watercolorCurrentSegmentVelocity.x, 0.375f, 1e-5);
    flow.resetBrushFlow(1);
    flow.TrackWatercolorBrushFlow(0, 0, 30, 0, 0.05f, 1 + 1 / 60.f);
    EXPECT_FLOAT_EQ(flow.m_watercolorCurrentSegmentVelocity.x, 0.2f);
    flow.TrackWatercolorBrushFlow(30, 0, 30, 30, 0.05f, 1 + 2 / 60.f);  // turning up: both follow, smoothed
    EXPECT_NEAR(flow.m_watercolorCurrentSegmentVelocity.x, 0.2f * 0.35f, 1e-5);
    EXPECT_NEAR(flow.m_watercolorCurrentSegmentVelocity.y, 0.2f * 0.65f, 1e-5);
    EXPECT_NEAR(glm::length(flow.m_watercolorBrushFlowDirection), 1, 1e-5);
    EXPECT_GT(flow.m_watercolorBrushFlowDirection.y, 0.3f);

    EXPECT_EQ(SafeWatercolorFloat(INFINITY, 0, 1), 0);
    EXPECT_EQ(SafeWatercolorFloat(NAN, -4, 4), -4);
    EXPECT_EQ(SafeWatercolorFloat(7, 0, 1), 1);
    EXPECT_EQ(SafeWatercolorVelocity({NAN, 9}), Vec2(-4, 4));
}

class Relief : public AppTest {
protected:
    /// Lets frames pass and draws the last, as the screen would be.
    void draw(int frames = 2) {
        run("frames {}", frames);
        driver().runtime().screenImage();
    }
};

TEST_F(Relief, ParticleStateIsKeptAtItsSizeZeroedAtAnotherAndReleasedByACopyOfNone) {
    launch();
    WatercolorParticles& p = particles();
    DrawLayer a, b;
    a.layer = makeTexture({10, 10}, BlankColor);
    b.layer = makeTexture({10, 10}, BlankColor);
    std::vector<WatercolorParticleState> records(100, {{0.5f, 0}, 0.75f, 0.25f});
    p.SetWatercolorParticleStateData(&a, records, 10, 10);
    EXPECT_EQ(a.watercolorParticleAlgorithmVersion, 3);
    const BufferPtr kept = a.watercolorParticleStateBuffer;
    EXPECT_TRUE(p.EnsureWatercolorParticleState(&a, 10, 10));
    EXPECT_EQ(a.watercolorParticleStateBuffer, kept);
    EXPECT_EQ(p.readState(a), records);
    p.CopyWatercolorParticleState(&a, &b);  // the history's copy: its own buffers, the same records
    EXPECT_NE(b.watercolorParticleStateBuffer, kept);
    EXPECT_EQ(p.readState(b), records);
    EXPECT_EQ(b.watercolorParticleStateOutBuffer->read<WatercolorParticleState>(), records);
    p.SetWatercolorParticleStateData(&b, records, 10, 9);  // the wrong count changes nothing
    EXPECT_EQ(b.watercolorParticleStateHeight, 10);
    EXPECT_TRUE(p.EnsureWatercolorParticleState(&a, 12, 10));
    EXPECT_EQ(a.watercolorParticleStateBuffer->read<WatercolorParticleState>(),
              std::vector<WatercolorParticleState>(120));
    EXPECT_FALSE(p.EnsureWatercolorParticleState(&a, 0, 10));
    EXPECT_FALSE(p.EnsureWatercolorParticleState(&a, 70000, 70000));
    DrawLayer never;
    never.layer = makeTexture({10, 10}, BlankColor);
    p.CopyWatercolorParticleState(&never, &b);
    EXPECT_FALSE(b.watercolorParticleStateBuffer);
    EXPECT_EQ(b.watercolorParticleAlgorithmVersion, 0);
}

TEST_F(Relief, CommandsSwitchAndClampTheRendererAndNonNumbersChangeNothing) {
    launch();
    EXPECT_FALSE(renderer().enabled());
    run("command canvasHeightMeshBatchRendering");
    EXPECT_EQ(controller().statusText(), "高度颗粒 GPU 渲染: 开启");
    EXPECT_TRUE(renderer().enabled());
    run("command canvasHeightMeshBatchRendering_off");
    EXPECT_EQ(controller().statusText(), "高度颗粒 GPU 渲染: 关闭");
    EXPECT_FALSE(renderer().enabled());
    run("command canvasHeightMeshStretch");
    EXPECT_EQ(controller().statusText(), "height mesh stretch: off");
    EXPECT_FALSE(renderer().useParticleStateStretch);
    run("command canvasHeightMeshStretch_on");
    EXPECT_EQ(controller().statusText(), "height mesh stretch: on");

    struct Case {
        std::string command, status;
        float scale, max;
    };
    for (const Case& c : {Case{"canvasHeightMeshStretchScale:25", "height mesh stretch scale: 20", 20, 5},
                          Case{"canvasHeightMeshStretchMax:-3", "height mesh stretch max: 0", 20, 0},
                          // The prefix matches in any case, but its number is read only after the exact prefix.
                          Case{"CanvasHeightMeshStretchScale:7", "height mesh stretch max: 0", 20, 0},
                          Case{"canvasHeightMeshStretchScale:1.234", "height mesh stretch scale: 1.23", 1.234f, 0},
                          Case{"canvasHeightMeshStretchMax:2.5", "height mesh stretch max: 2.5", 1.234f, 2.5f},
                          Case{"canvasHeightMeshStretchScale:abc", "height mesh stretch max: 2.5", 1.234f, 2.5f},
                          Case{"canvasHeightMeshStretchScale:inf", "height mesh stretch max: 2.5", 1.234f, 2.5f},
                          Case{"canvasHeightMeshStretchMax:nan", "height mesh stretch max: 2.5", 1.234f, 2.5f},
                          Case{"canvasHeightMeshStretchMax:", "height mesh stretch max: 2.5", 1.234f, 2.5f}}) {
        run("command " + c.command);
        EXPECT_EQ(controller().statusText(), c.status) << c.command;
        EXPECT_FLOAT_EQ(controls().m_canvasHeightMeshStretchScale, c.scale) << c.command;
        EXPECT_FLOAT_EQ(renderer().velocityStretchMax, c.max) << c.command;
    }
}

TEST_F(Relief, ParticlesAreBuiltOnTheGpuFromTheCurrentLayerAndFollowTheCanvas) {
    launch();
    CanvasHeightMeshBatchRenderer& r = renderer();
    r.sampleStep = 2;
    run("command canvasHeightMeshBatchRendering_on");
    draw();
    EXPECT_EQ(r.sampleStep, 4);
    EXPECT_FALSE(r.renderEveryFrame);
    r.debugReadInstanceCount = true;
    r.MarkDirty();
    draw();
    EXPECT_EQ(r.debugInstanceCount, 0u);  // a blank canvas has no particles
    ASSERT_TRUE(r.instanceBuffer);
    const IVec2 grid = glm::max(IVec2(1), (controller().canvas().size() + 3) / 4);
    EXPECT_EQ(r.instanceBuffer->count(), size_t(grid.x * grid.y));

    run("stroke 300 300 800 320 30 0.9");
    draw();
    const unsigned painted = r.debugInstanceCount;
    EXPECT_GT(painted, 500u);
    EXPECT_LT(painted, unsigned(grid.x * grid.y) / 2);
    // With the stretch on, the layer's flow is bound; off, the stand-in is, even though the layer has state.
    ASSERT_TRUE(controller().layerStack().current()->watercolorParticleStateBuffer);
    EXPECT_EQ(r.buildInstancesShader->number("_UseParticleState"), 1);
    run("command canvasHeightMeshStretch_off");
    draw();
    EXPECT_EQ(r.buildInstancesShader->number("_UseParticleState"), 0);
    EXPECT_EQ(r.debugInstanceCount, painted);

    // Another current layer, blank: its textures are the input, and nothing is built.
    run("command add_layer\nsettle\ncommand _layer:1");
    draw();
    EXPECT_EQ(r.colorTexture, controller().layerStack().current()->layer);
    EXPECT_EQ(r.debugInstanceCount, 0u);
    run("command _layer:0");
    draw();
    EXPECT_EQ(r.debugInstanceCount, painted);

    SceneObject& map = *scene().find("map");
    map.setLocalScale({2, 2, 1});
    map.setLocalPosition({1, -0.5f, 0.5f});
    draw();
    EXPECT_EQ(r.propertyBlock->find("_CanvasLocalToWorld") != nullptr, true);
    EXPECT_EQ(std::get<Mat4>(*r.propertyBlock->find("_CanvasLocalToWorld")), map.localToWorld());
    EXPECT_EQ(r.canvasWorldSize, controls().GetCanvasHeightMeshBatchSize());
    EXPECT_GT(r.canvasWorldSize.x, 1);

    // During a stroke, refreshes come at most every fifteenth of a second; the stroke's end always refreshes.
    controls().RequestCanvasHeightMeshBatchDynamicRefresh(true);
    const float next = controls().m_nextCanvasHeightMeshBatchRefreshTime;
    controls().RequestCanvasHeightMeshBatchDynamicRefresh(false);
    EXPECT_EQ(controls().m_nextCanvasHeightMeshBatchRefreshTime, next);
    controls().RequestCanvasHeightMeshBatchDynamicRefresh(true);
    EXPECT_GE(controls().m_nextCanvasHeightMeshBatchRefreshTime, next);
}

TEST_F(Relief, ACanvasMeshStandingTurnedIsMeasuredInItsOwnUnitsAndMissingProgramsBuildNothing) {
    launch();
    // A mesh flat across the canvas object's own y axis, the object turned to face the view and scaled: neither
    // display tiles nor a local extent in x and y tell its size, its world bounds do.
    SceneObject& flat = scene().create("flat");
    flat.add<MeshRenderer>(std::make_shared<Mesh>(
        std::vector<Vertex>{{.position = {-1, 0, -1.5f}}, {.position = {1, 0, -1.5f}}, {.position = {1, 0, 1.5f}}},
        std::vector<uint32_t>{0, 1, 2}));
    flat.setLocalRotation(fromEuler({90, 0, 0}));
    flat.setLocalScale({2, 3, 4});
    controller().m_target = &flat;
    const Vec2 size = controls().GetCanvasHeightMeshBatchSize();
    EXPECT_NEAR(size.x, 2, 1e-4f);
    EXPECT_NEAR(size.y, 3 * 4 / 3.f, 1e-4f);  // the turned z extent, 3 x 4 in the world, over the y scale 3
    controller().m_target = scene().find("map");

    // A build program without "BuildInstances" leaves the kernel unset, and the renderer builds nothing.
    CanvasHeightMeshBatchRenderer& r = renderer();
    r.buildInstancesShader = std::make_shared<ComputeShader>(path("no kernels"));
    r.buildKernel = nullptr;
    run("command canvasHeightMeshBatchRendering_on\nstroke 300 300 800 320 30 0.9");
    draw();
    EXPECT_FALSE(r.buildKernel);
    EXPECT_FALSE(r.instanceBuffer);
}

}  // namespace
}  // namespace vt
