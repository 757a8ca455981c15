// The watercolor process in the running application: water and pigment move, dry paint stays, pigment is kept.
#include "watercolor/watercolor_process.h"

#include <numeric>
#include <span>

#include "platform/core/files.h"
#include "support/app_test.h"

namespace vt {
namespace {

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
WatercolorParticles& particles() { return controller().watercolor(); }
WatercolorProcess& process() { return *scene().find<WatercolorProcess>("buffer"); }
DrawLayer& layer(int position = 0) { return *controller().layerStack().layers()[position]; }

struct LayerSums {
    double cover = 0, water = 0, floating = 0;
    int painted = 0;
};

LayerSums sums(const DrawLayer& layer) {
    LayerSums s;
    const Bitmap colour = layer.layer->read();
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x) {
            s.cover += colour.at(x, y).a / 255.0;
            s.painted += colour.at(x, y).a > 3;
        }
    for (const WatercolorParticleState& r : particles().readState(layer)) {
        s.water += r.water;
        s.floating += r.pigmentMass;
    }
    return s;
}

/// How far two pictures of the same size differ: the sum of every channel's difference, in levels.
double difference(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel p = a.pixels[i], q = b.pixels[i];
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return sum;
}

class Watercolor : public AppTest {
protected:
    void SetUp() override {
        launch();
        run("command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
            "command paintButton\nsettle\ncolor 40 70 170");
    }
    /// A wash with the process on whose iterations are held back: the first burst finds no program and forgets them.
    void heldWash(const std::string& stroke) {
        const ComputeShaderPtr shader = particles().m_watercolorProcessShader;
        particles().m_watercolorProcessShader = nullptr;
        run("command advancedWatercolorProcess_on\n" + stroke + "\nsettle");
        particles().m_watercolorProcessShader = shader;
    }
    void release(int position = 0) {
        particles().QueueWatercolorProcessIterations(72, position);
        run("settle");
    }
};

TEST_F(Watercolor, AWashSpreadsDarkensItsRimKeepsItsPigmentAndDries) {
    heldWash("stroke 300 300 800 320 30 0.8");
    const LayerSums wet = sums(layer());
    EXPECT_GT(wet.water, 1000);  // the wash left water, and pigment afloat in it
    EXPECT_GT(wet.floating, 1000);
    release();
    const LayerSums dry = sums(layer());
    EXPECT_NEAR(dry.cover, wet.cover, wet.cover * 0.05);  // pigment is conserved
    EXPECT_GT(dry.painted, wet.painted * 1.01);           // the wet paint spread
    EXPECT_LT(dry.water, wet.water * 0.001);              // and dried: next to nothing is left afloat
    EXPECT_LT(dry.floating, wet.floating * 0.001);
    EXPECT_FALSE(particles().GetNextPendingWatercolorProcessLayer());
}

TEST_F(Watercolor, DryPaintAndOilStayPutWhileAWashMovesBesideThem) {
    run("stroke 300 200 800 220 30 0.8\nsettle");  // a wash with the process off: dry when it lands
    run("command paintButton\nsettle\ncommand paintButton\nsettle\ncolor 200 90 20\n"
        "stroke 300 560 800 560 30 0.9\nsettle");  // "Oil"
    const Bitmap before = layer().layer->read(), heightBefore = layer().data->read();
    run("command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
        "command advancedWatercolorProcess_on\nstroke 300 390 800 390 30 0.8\nsettle");
    const Bitmap after = layer().layer->read(), heightAfter = layer().data->read();
    const Vec2 dry = controller().mapping().toCanvas({550, 719 - 210}),
               oil = controller().mapping().toCanvas({550, 159});
    for (const Vec2 at : {dry, oil}) {
        for (int dy = -20; dy <= 20; ++dy) {
            const int x = int(at.x), y = int(at.y) + dy;
            ASSERT_EQ(before.at(x, y), after.at(x, y)) << x << "," << y;
            ASSERT_EQ(heightBefore.at(x, y), heightAfter.at(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Watercolor, EveryStrengthHasAnEffect) {
    heldWash("stroke 300 300 800 320 30 0.8");
    DrawLayer& l = layer();
    const TexturePtr colour = cloneTexture(*l.layer), height = cloneTexture(*l.data);
    const auto records = std::make_shared<Buffer>(l.watercolorParticleStateBuffer->count(), WatercolorParticleStride);
    records->copyFrom(*l.watercolorParticleStateBuffer);
    const Vec2 flow = l.watercolorBrushFlowDirection = {1, 0};
    l.watercolorBrushFlowSpeed = 0.8f;
    const IRect wet = l.watercolorWetRect;
    const auto runFrom = [&] {  // 30 iterations from the wash as it was laid
        l.layer->copyFrom(*colour);
        l.data->copyFrom(*height);
        l.watercolorParticleStateBuffer->copyFrom(*records);
        l.watercolorParticleStateOutBuffer->copyFrom(*records);
        l.watercolorWetRect = wet;
        l.watercolorBrushFlowDirection = flow;
        l.watercolorBrushFlowSpeed = 0.8f;
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(process().RunWatercolorProcessOnLayer(controller().layerStack().layers()[0]));
        return std::pair{l.layer->read(), l.data->read()};
    };
    const auto baseline = runFrom();
    EXPECT_GT(difference(baseline.first, colour->read()), 10000);  // it is not the wash as laid
    for (WatercolorProcess::Strength& strength : process().strengths) {
        const float kept = strength.value;
        strength.value = kept * 3 + 0.05f;
        const auto changed = runFrom();
        strength.value = kept;
        EXPECT_GT(difference(changed.first, baseline.first) + difference(changed.second, baseline.second), 200)
            << strength.name;
    }
}

TEST_F(Watercolor, IterationsAboutTheWaterLeftMatchIterationsOverTheWholeLayer) {
    heldWash("stroke 300 300 800 320 30 0.8");
    DrawLayer& l = layer();
    const LayerPtr current = controller().layerStack().layers()[0];
    const TexturePtr colour = cloneTexture(*l.layer), height = cloneTexture(*l.data);
    const auto records = std::make_shared<Buffer>(l.watercolorParticleStateBuffer->count(), WatercolorParticleStride);
    records->copyFrom(*l.watercolorParticleStateBuffer);
    const IRect laid = l.watercolorWetRect;
    const Vec2 flow = l.watercolorBrushFlowDirection;
    const float speed = l.watercolorBrushFlowSpeed;
    const auto runFrom = [&](bool whole) {  // 60 iterations from the wash as it was laid
        l.watercolorBrushFlowDirection = flow;
        l.watercolorBrushFlowSpeed = speed;
        l.layer->copyFrom(*colour);
        l.data->copyFrom(*height);
        l.watercolorParticleStateBuffer->copyFrom(*records);
        l.watercolorParticleStateOutBuffer->copyFrom(*records);
        l.watercolorWetRect = laid;
        for (int i = 0; i < 60; ++i) {
            if (whole) l.watercolorWetRect = l.layer->bounds();
            EXPECT_TRUE(process().RunWatercolorProcessOnLayer(current));
            if (whole || i % 10 != 9) continue;
            // Both buffers agree, and every wet record lies within the box the next iteration works about.
            const auto in = l.watercolorParticleStateBuffer->read<WatercolorParticleState>(),
                       out = l.watercolorParticleStateOutBuffer->read<WatercolorParticleState>();
            EXPECT_TRUE(in == out) << "after iteration " << i;
            const IRect box = l.watercolorWetRect;
            int outside = 0;
            for (int y = 0; y < l.layer->height(); ++y) {
                for (int x = 0; x < l.layer->width(); ++x) {
                    const bool within = x >= box.x && x < box.max().x && y >= box.y && y < box.max().y;
                    outside += !within && !(in[size_t(y) * l.layer->width() + x] == WatercolorParticleState{});
                }
            }
            EXPECT_EQ(outside, 0) << "after iteration " << i;
        }
        return std::tuple{l.layer->read(), l.data->read(), particles().readState(l)};
    };
    const auto about = runFrom(false);
    EXPECT_LT(l.watercolorWetRect.width, laid.width);  // the box closed in on the water as it dried
    const auto whole = runFrom(true);
    EXPECT_EQ(difference(std::get<0>(about), std::get<0>(whole)), 0);
    EXPECT_EQ(difference(std::get<1>(about), std::get<1>(whole)), 0);
    EXPECT_TRUE(std::get<2>(about) == std::get<2>(whole));
}

TEST_F(Watercolor, StrokesTopLayersUpAndLayersRunInTheOrderTheyWereQueued) {
    heldWash("stroke 300 300 800 320 30 0.8");
    run("command add_layer\nsettle");
    WatercolorParticles& p = particles();
    const LayerPtr first = controller().layerStack().layers()[0], second = controller().layerStack().layers()[1];
    controller().mouse_t = 1;  // while the user draws the scheduler waits
    p.QueueWatercolorProcessIterations(72, 0);
    p.QueueWatercolorProcessIterations(10, 0);
    p.QueueWatercolorProcessIterations(72, 1);
    ASSERT_EQ(p.m_pendingWatercolorProcessLayerIterations.size(), 2u);
    EXPECT_EQ(p.pendingFor(first.get()), 72);  // topped up, not added up
    EXPECT_EQ(p.GetNextPendingWatercolorProcessLayer(), first);
    EXPECT_TRUE(process().m_watercolorProcessCoroutine.running());
    run("frames 5");
    EXPECT_EQ(p.pendingFor(first.get()), 72);

    const ComputeShaderPtr shader = p.m_watercolorProcessShader;
    p.m_watercolorProcessShader = nullptr;
    controller().mouse_t = 0;
    run("frames 8");  // without a program every iteration fails: the layers are forgotten and the scheduler ends
    EXPECT_TRUE(p.m_pendingWatercolorProcessLayerIterations.empty());
    EXPECT_FALSE(process().m_watercolorProcessCoroutine.running());
    p.m_watercolorProcessShader = shader;

    p.QueueWatercolorProcessIterations(72, 0);
    p.QueueWatercolorProcessIterations(72, 1);
    run("frames 6");  // bursts of three on the first layer only
    EXPECT_LT(p.pendingFor(first.get()), 72);
    EXPECT_EQ(p.pendingFor(second.get()), 72);
    controller().layerStack().selectLayer(0);
    run("command drop_layer\nframes 4");  // the first layer goes; at the next burst so does its pending work
    EXPECT_EQ(p.pendingFor(first.get()), 0);
    EXPECT_LT(p.pendingFor(second.get()), 72);

    run("command advancedWatercolorProcess_off");
    EXPECT_EQ(controller().statusText(), "advanced watercolor: off");
    EXPECT_TRUE(p.m_pendingWatercolorProcessLayerIterations.empty());
    EXPECT_FALSE(process().m_watercolorProcessCoroutine.running());
    p.QueueWatercolorProcessIterations(72, 0);  // off: nothing is queued
    EXPECT_TRUE(p.m_pendingWatercolorProcessLayerIterations.empty());
    run("command advancedWatercolorProcess");
    EXPECT_EQ(controller().statusText(), "advanced watercolor: on");
    run("command advancedWatercolorProcess");
    EXPECT_EQ(controller().statusText(), "advanced watercolor: off");
}

TEST_F(Watercolor, AnOpenHostStrokeHoldsTheBurstsBackAndAWidgetTheHostHoldsDoesNot) {
    heldWash("stroke 300 300 800 320 30 0.8");
    WatercolorParticles& p = particles();
    const DrawLayer* wet = &layer();
    p.QueueWatercolorProcessIterations(72, 0);
    controller().mouse_t = 50;  // as while the host drags a slider: no stroke is open
    run("frames 6");
    EXPECT_LT(p.pendingFor(wet), 72);

    p.QueueWatercolorProcessIterations(72, 0);
    run(R"(host addPoint {"what":1,"x":500,"y":500,"p":0.5})");
    run("frames 12");  // the stroke's press is drawn; its next sample has not come yet
    EXPECT_EQ(p.pendingFor(wet), 72);
    run(R"(host addPoint {"what":5,"x":520,"y":500,"p":0.5})");
    run("settle\nframes 6");
    EXPECT_LT(p.pendingFor(wet), 72);
}

TEST_F(Watercolor, StrokesMakeNoParticleStateWhileNothingNeedsIt) {
    run("stroke 300 300 800 320 30 0.8\nsettle\ncommand e\nsettle\nstroke 300 300 800 320 30 0.8\nsettle");
    EXPECT_FALSE(layer().watercolorParticleStateBuffer);
    for (const char* path : {"0", "1"}) {  // both render paths write the stroke's flow once something needs it
        launch();
        controller().renderer().path = RenderPathKind(std::stoi(path));
        run("command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
            "command paintButton\nsettle\ncommand canvasHeightMeshBatchRendering_on\n"
            "stroke 300 300 800 300 30 0.8\nsettle");
        const std::vector<WatercolorParticleState> records = particles().readState(layer());
        ASSERT_FALSE(records.empty()) << path;
        double along = 0;
        for (const WatercolorParticleState& r : records) along += r.velocity.x;
        EXPECT_GT(along, 100) << path;  // the flow of a stroke to the right
    }
}

TEST_F(Watercolor, AWetLayerComesBackWetThroughUndoAndRedo) {
    heldWash("stroke 300 300 800 320 30 0.8");
    const double wet = sums(layer()).water;
    ASSERT_GT(wet, 1000);
    release();
    EXPECT_LT(sums(layer()).water, wet * 0.001);
    run("command back\nsettle");
    EXPECT_NEAR(sums(layer()).water, 0, 1e-9);  // the step before the wash: nothing was wet
    run("command next\nsettle");
    // The history keeps what the process made of the wash, which has dried; a wash undone while still wet comes
    // back wet.
    EXPECT_LT(sums(layer()).water, wet * 0.001);
    heldWash("stroke 300 500 800 520 30 0.8");
    const double second = sums(layer()).water;
    heldWash("stroke 320 170 800 190 30 0.8");
    run("command back\nsettle");
    EXPECT_NEAR(sums(layer()).water, second, second * 1e-6);
    run("command next\nsettle");
    EXPECT_GT(sums(layer()).water, second);
}

TEST_F(Watercolor, WettingOrDryingALayerEmptiesItsRecordsAndNothingFlows) {
    heldWash("stroke 300 300 800 320 30 0.8");
    const Bitmap wetHeight = layer().data->read();
    run("command humidity_right\nsettle");
    EXPECT_EQ(sums(layer()).water, 0);
    EXPECT_FALSE(particles().GetNextPendingWatercolorProcessLayer());
    const Bitmap wetter = layer().data->read();
    const Vec2 at = controller().mapping().toCanvas({550, 719 - 310});
    EXPECT_GT(wetter.at(int(at.x), int(at.y)).b, wetHeight.at(int(at.x), int(at.y)).b);  // the layer itself is wetter
    const Bitmap colour = layer().layer->read();
    run("command humidity_left\nsettle");
    EXPECT_EQ(sums(layer()).water, 0);
    EXPECT_EQ(difference(layer().layer->read(), colour), 0);
    // A new stroke's record (not the layer's wetness) is what flows again.
    heldWash("stroke 300 500 800 520 30 0.8");
    EXPECT_GT(sums(layer()).water, 1000);
    // A cleared layer keeps its records, emptied.
    const BufferPtr records = layer().watercolorParticleStateBuffer;
    run("command clear_layer\nsettle");
    EXPECT_EQ(layer().watercolorParticleStateBuffer, records);
    EXPECT_EQ(sums(layer()).water, 0);
}

TEST_F(Watercolor, TheStepwiseSpreadingOfAWashRunsAlsoWithTheProcessOn) {
    const ComputeShaderPtr shader = particles().m_watercolorProcessShader;
    particles().m_watercolorProcessShader = nullptr;  // only the spreading moves the paint
    run("command advancedWatercolorProcess_on\nstroke 300 300 800 320 30 0.8\nframes 1");
    ASSERT_GT(controller().draw_update, 0);
    const Bitmap before = layer().layer->read();
    run("seconds 1");
    particles().m_watercolorProcessShader = shader;
    EXPECT_EQ(controller().draw_update, 0);
    EXPECT_GT(difference(layer().layer->read(), before), 1000);
}

TEST_F(Watercolor, AProgramOfTheThreeNamedKernelsIsEnoughToCopyRecordsButRunsNoIterationWithoutTheReadKernel) {
    const std::string folder = path("process");
    files::createFolder(folder);
    for (const char* kernel : {"ComputeFlux", "AdvectWatercolor", "CopyParticles"}) {
        const std::string name = fmt::format("/{}.comp", kernel);
        files::writeText(folder + name, files::readText(files::shareFolder() + "/shaders/watercolor/process" + name));
    }
    const ComputeShaderPtr shader = particles().m_watercolorProcessShader;
    particles().m_watercolorProcessShader = std::make_shared<ComputeShader>(folder);
    EXPECT_TRUE(particles().EnsureWatercolorProcessKernels());
    EXPECT_FALSE(particles().EnsureWatercolorParticleReadKernel());
    EXPECT_EQ(timesLogged("Find watercolor particle read kernel failed: "), 1);
    run("command advancedWatercolorProcess_on\nstroke 300 300 800 320 30 0.8\nsettle");
    EXPECT_FALSE(particles().GetNextPendingWatercolorProcessLayer());  // the iterations failed, and were forgotten
    const double water = sums(layer()).water;
    EXPECT_GT(water, 1000);                             // the wash is still wet: no iteration moved it
    run("command back\nsettle\ncommand next\nsettle");  // the history's copies went through the copy kernel
    EXPECT_NEAR(sums(layer()).water, water, water * 1e-6);
    particles().m_watercolorProcessShader = shader;
}

TEST_F(Watercolor, ThePaperPreviewShowsTheWaterWithoutAdvancingIt) {
    WatercolorProcess& p = process();
    p.m_watercolorShowPaperMapOnScreen = true;
    heldWash("stroke 300 300 800 320 30 0.8");
    const std::vector<WatercolorParticleState> before = particles().readState(layer());
    controller().reDraw();  // a redraw renders the preview
    ASSERT_TRUE(p.m_watercolorPaperPreview);
    EXPECT_EQ(p.m_watercolorPaperPreview->size(), controller().canvas().size());
    EXPECT_EQ(particles().readState(layer()), before);
    const Vec2 wet = controller().mapping().toCanvas({550, 719 - 310}),
               dry = controller().mapping().toCanvas({550, 50});
    const Bitmap shown = p.m_watercolorPaperPreview->read();
    const Pixel water = shown.at(int(wet.x), int(wet.y)), paper = shown.at(int(dry.x), int(dry.y));
    EXPECT_GT(water.b - water.r, 60);  // water in blue over the grey of the grain
    EXPECT_LT(std::abs(paper.b - paper.r), 3);
}

TEST_F(Watercolor, ACanvasTooLargeForItsParticleBuffersWarnsAndPaintingGoesOn) {
    run("command paper_d\nsettle\ncommand advancedWatercolorProcess_on");
    ASSERT_EQ(controller().canvas().size(), IVec2(4000, 2500));
    const int steps = controller().layerStack().stepCount();
    run("stroke 300 300 800 320 30 0.8\nsettle");
    EXPECT_GT(timesLogged("Create watercolor particle state failed"), 0);
    EXPECT_FALSE(layer().watercolorParticleStateBuffer);
    EXPECT_EQ(controller().layerStack().stepCount(), steps + 1);
    EXPECT_GT(sums(layer()).painted, 1000);
}

TEST_F(Watercolor, WaterIntoADampWashPushesItsPigmentOutToADarkEdge) {
    run("color 60 110 60");
    heldWash("stroke 110 390 540 400 24 0.6");
    const LayerPtr current = controller().layerStack().layers()[0];
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(process().RunWatercolorProcessOnLayer(current));  // damp, not dry
    // A drop of pale water from a smaller brush into its middle.
    run("mouse 640 360\nhold S\nmouse 630 360\nframes 1\nmouse 620 360\nframes 1\nmouse 610 360\nframes 1\n"
        "mouse 600 360\nframes 1\nrelease S\ncolor 150 175 150");
    heldWash("stroke 300 395 360 400 8 0.5");
    release();
    // The cover of rows across the drop's middle, from 50 pixels above its centre to 50 below.
    const Vec2 centre = controller().mapping().toCanvas({330, 719 - 397.0f});
    const Bitmap colour = layer().layer->read();
    std::vector<double> rows;
    for (int dy = -50; dy <= 50; ++dy) {
        double cover = 0;
        for (int dx = -10; dx <= 10; ++dx) cover += colour.at(int(centre.x) + dx, int(centre.y) + dy).a / 21.0;
        rows.push_back(cover);
    }
    // Where the drop's water stopped, a few pixels beyond its edge, the pushed pigment makes a rim far darker than
    // the bloom just inside it.
    const auto band = [&](int from, int to) { return std::span(rows).subspan(size_t(50 + from), size_t(to - from)); };
    for (const int side : {-1, 1}) {
        const auto rim = side < 0 ? band(-46, -34) : band(34, 46), inside = side < 0 ? band(-32, -20) : band(20, 32);
        const double darkest = std::ranges::max(rim), mean = std::accumulate(inside.begin(), inside.end(), 0.0) / 12;
        EXPECT_GT(darkest, mean + 55) << "side " << side;
    }
}
}  // namespace
}  // namespace vt
