// The ".wcp" side file: its format, its checks, and a wet painting saved and opened again.
#include "watercolor/side_file.h"

#include <chrono>
#include <cstring>
#include <tuple>

#include "documents/canvas_documents.h"
#include "platform/core/files.h"
#include "support/app_test.h"

namespace vt {
namespace {

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
WatercolorParticles& particles() { return controller().watercolor(); }
DrawLayer& layer(int position) { return *controller().layerStack().layers()[position]; }

Bytes withInt(Bytes bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
}

TEST(WatercolorFile, RoundTripsClampedRecordsAndRefusesBadCountsBeforeMakingAnything) {
    WatercolorFileEntry entry{0, 4, 4, std::vector<WatercolorParticleState>(16)};
    entry.records[3] = {{NAN, 9}, 1.7f, -2};
    entry.records[5] = {{0.5f, -0.25f}, 0.4f, 0.3f};
    const Bytes file = encodeWatercolorParticleFile({entry, {1, 8, 2, {}}});
    EXPECT_EQ(file.size(), 12 + 16 + 16 * 16 + 16u);
    const std::vector<WatercolorFileEntry> read = decodeWatercolorParticleFile(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].records[3].velocity, Vec2(-4, 4));
    EXPECT_EQ(read[0].records[3].water, 1);
    EXPECT_EQ(read[0].records[3].pigmentMass, 0);
    EXPECT_EQ(read[0].records[5].velocity, Vec2(0.5f, -0.25f));
    EXPECT_EQ(read[1].width, 8);
    EXPECT_TRUE(read[1].records.empty());

    struct Case {
        Bytes bytes;
        const char* message;
    };
    const Bytes tooMany = withInt(file, 8, std::numeric_limits<int32_t>::max());
    const Bytes hugeRecords = withInt(withInt(withInt(file, 16, 40000), 20, 40000), 24, 1600000000);
    // Not a side file, or cut off part-way: told apart, since only the second is worth a warning.
    constexpr const char* Truncated = "the file ends before its last entry";
    for (const Case& c : {Case{withInt(file, 4, 9), "invalid watercolor particle file"},
                          Case{withInt(file, 0, 0), "invalid watercolor particle file"},
                          Case{withInt(file, 8, -1), "invalid watercolor particle file"}, Case{tooMany, Truncated},
                          Case{withInt(file, 24, 12), "invalid watercolor particle layer"},
                          Case{withInt(file, 16, -4), "invalid watercolor particle layer"},
                          Case{hugeRecords, Truncated}, Case{Bytes(file.begin(), file.end() - 40), Truncated},
                          Case{Bytes(file.begin(), file.begin() + 6), Truncated}}) {
        try {
            decodeWatercolorParticleFile(c.bytes);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), c.message);
            EXPECT_EQ(dynamic_cast<const WatercolorFileError*>(&failure) != nullptr, c.message != Truncated);
        }
    }
}

TEST(WatercolorFile, ResamplesByNearestRecordAndNamesTheSideFile) {
    std::vector<WatercolorParticleState> source(100 * 50);
    for (size_t i = 0; i < source.size(); ++i) source[i].water = float(i) / float(source.size());
    const std::vector<WatercolorParticleState> doubled = ResizeWatercolorParticleState(source, 100, 50, 200, 100);
    ASSERT_EQ(doubled.size(), 200u * 100);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{57, 31}, std::pair{199, 99}})
        EXPECT_EQ(doubled[size_t(y) * 200 + x].water, source[size_t(y / 2) * 100 + x / 2].water) << x << "," << y;
    EXPECT_EQ(ResizeWatercolorParticleState(source, 100, 50, 100, 50).size(), source.size());
    const std::vector<WatercolorParticleState> zeroed = ResizeWatercolorParticleState(source, 100, 60, 3, 2);
    EXPECT_EQ(zeroed.size(), 6u);
    EXPECT_EQ(zeroed[5].water, 0);

    EXPECT_EQ(GetWatercolorParticleAuxPath(""), "");
    EXPECT_EQ(GetWatercolorParticleAuxPath("/d/lib/_save.img"), "/d/lib/_save.wcp");
    EXPECT_EQ(GetWatercolorParticleAuxPath("/d/lib/image3.img"), "/d/lib/image3.wcp");
}

using WatercolorSideFileTest = AppTest;

TEST_F(WatercolorSideFileTest, AWetPaintingSavedAndOpenedIsStillWetOnTheLayerItWasPaintedOnAfterThatLayerMoved) {
    launch();
    run("command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
        "command paintButton\nsettle\ncommand add_layer\nsettle");
    // The wash on the top layer, which then moves to the bottom: its identity is no longer its position.
    const ComputeShaderPtr shader = particles().m_watercolorProcessShader;
    particles().m_watercolorProcessShader = nullptr;  // held wet: its iterations fail and are forgotten
    controller().layerStack().selectLayer(1);
    run("command advancedWatercolorProcess_on\nstroke 300 300 800 320 30 0.8\nsettle\ncommand layer_move_down");
    ASSERT_EQ(controller().layerStack().count(), 2);
    ASSERT_EQ(layer(0).index, 1);
    const std::vector<WatercolorParticleState> wet = particles().readState(layer(0));
    ASSERT_FALSE(wet.empty());
    run("key LeftControl+S\nsettle");
    const std::string canvasPath = controller().m_filePath;
    ASSERT_TRUE(files::exists(GetWatercolorParticleAuxPath(canvasPath)));

    run("command paper_b\nsettle");  // another canvas, then the saved one again
    EXPECT_TRUE(particles().readState(layer(0)).empty());
    scene().find<CanvasDocuments>("buffer")->onLoadImage(canvasPath);
    ASSERT_EQ(controller().layerStack().count(), 2);
    EXPECT_TRUE(WatercolorParticles::hasValidState(layer(1)));
    EXPECT_EQ(particles().readState(layer(1)), std::vector<WatercolorParticleState>(wet.size()));
    const std::vector<WatercolorParticleState> reloaded = particles().readState(layer(0));
    ASSERT_EQ(reloaded.size(), wet.size());
    double water = 0, reloadedWater = 0;
    for (size_t i = 0; i < wet.size(); ++i) {
        water += wet[i].water;
        reloadedWater += reloaded[i].water;
    }
    EXPECT_GT(water, 1000);
    EXPECT_DOUBLE_EQ(reloadedWater, water);
    particles().m_watercolorProcessShader = shader;
    // And it goes on flowing where it was left: the process dries it.
    particles().QueueWatercolorProcessIterations(72, 0);
    run("settle");
    double after = 0;
    for (const WatercolorParticleState& r : particles().readState(layer(0))) after += r.water;
    EXPECT_LT(after, water * 0.05);
}

TEST_F(WatercolorSideFileTest, ABadOrShortSideFileClearsTheStateAndLeavesTheCanvasAlone) {
    launch();
    run("command add_layer\nsettle\ncommand add_layer\nsettle\nstroke 300 300 800 320 30 0.8\nsettle");
    WatercolorSideFile sideFile(controller());
    const std::string canvas = path("lib/test.img"), side = GetWatercolorParticleAuxPath(canvas);
    const auto pixels = [] {
        std::vector<Bitmap> shown;
        for (const LayerPtr& l : controller().layerStack().layers()) shown.push_back(l->layer->read());
        return shown;
    };
    const std::vector<Bitmap> before = pixels();
    for (int i = 0; i < 3; ++i) particles().ClearWatercolorParticleStateOnly(&layer(i));

    // One entry for three layers: the first gets its records, the others zeroed state at their size.
    WatercolorFileEntry entry{0, 100, 50, std::vector<WatercolorParticleState>(5000, {{1, 0}, 0.5f, 0.25f})};
    files::write(side, encodeWatercolorParticleFile({entry}));
    ASSERT_TRUE(sideFile.LoadWatercolorParticleStateAux(canvas));
    const std::vector<WatercolorParticleState> first = particles().readState(layer(0));
    ASSERT_EQ(first.size(), size_t(controller().canvas().width()) * controller().canvas().height());
    EXPECT_EQ(first[12345].water, 0.5f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(WatercolorParticles::hasValidState(layer(i)));
        EXPECT_EQ(particles().readState(layer(i))[777].water, 0);
    }

    // A file that is not one is cleared silently; a file cut off part-way says so in the log.
    const Bytes good = encodeWatercolorParticleFile({entry});
    const std::tuple<const char*, Bytes, bool> bad[] = {
        {"version 9", withInt(good, 4, 9), false},
        {"bad record count", withInt(good, 24, 12), false},
        {"more entries than the file holds", withInt(good, 8, 1 << 30), true},
        {"last byte missing", Bytes(good.begin(), good.end() - 1), true},
        {"three bytes", Bytes{1, 2, 3}, true},
    };
    for (const auto& [name, bytes, logged] : bad) {
        SCOPED_TRACE(name);
        const int before = timesLogged("Load watercolor particle state failed: the file ends");
        files::write(side, bytes);
        EXPECT_FALSE(sideFile.LoadWatercolorParticleStateAux(canvas));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(layer(i).watercolorParticleStateBuffer);
        EXPECT_EQ(timesLogged("Load watercolor particle state failed: the file ends") - before, logged ? 1 : 0);
        EXPECT_FALSE(sideFile.LoadWatercolorParticleStateAux(path("lib/none.img")));
    }
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(timesLogged("Load watercolor particle state failed"), 3);

    // The writer replaces the file whole: a folder in the way makes it fail, and the old file stays.
    files::write(side, encodeWatercolorParticleFile({entry}));
    particles().ClearWatercolorParticleStateOnly(&layer(0));
    sideFile.SaveWatercolorParticleStateAux(canvas);
    EXPECT_EQ(decodeWatercolorParticleFile(files::read(side)).size(), 3u);
    files::createFolder(path("lib/blocked.wcp"));
    sideFile.SaveWatercolorParticleStateAux(path("lib/blocked.img"));
    EXPECT_GT(timesLogged("Save watercolor particle state failed"), 0);
}

TEST_F(WatercolorSideFileTest, ManyEntriesOpenInTimeAndTheLastOneForALayerHoldsIt) {
    launch();
    run("command add_layer\nsettle");
    WatercolorSideFile sideFile(controller());
    const std::string canvas = path("lib/many.img");
    // 4,096 entries, 64 KB: empty ones for both layers, then the wet one for the bottom layer, then entries that
    // name no layer and lie beyond the stack.
    std::vector<WatercolorFileEntry> entries(4096, WatercolorFileEntry{0, 0, 0, {}});
    for (size_t i = 0; i < entries.size(); i += 2) entries[i].layerIndex = 1;
    entries[4000] = {0, 2, 1, {{{0, 0}, 0.75f, 0.5f}, {{0, 0}, 0.25f, 0.5f}}};
    for (size_t i = 4001; i < entries.size(); ++i) entries[i].layerIndex = -1;
    files::write(GetWatercolorParticleAuxPath(canvas), encodeWatercolorParticleFile(entries));

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(sideFile.LoadWatercolorParticleStateAux(canvas));
    // An upload for every entry took seven seconds on an idle machine; one per layer takes a tenth of one. The bound
    // leaves room for a machine busy with other tests.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    const std::vector<WatercolorParticleState> bottom = particles().readState(layer(0));
    const int width = controller().canvas().width();
    EXPECT_EQ(bottom[10].water, 0.75f);
    EXPECT_EQ(bottom[size_t(width) - 10].water, 0.25f);
    EXPECT_TRUE(WatercolorParticles::hasValidState(layer(1)));
    EXPECT_EQ(particles().readState(layer(1))[10].water, 0);
}

}  // namespace
}  // namespace vt
