// Every setting of the brush popups reaches the paint, on both render paths; presets keep their textures.
#include <filesystem>

#include <epoxy/gl.h>

#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/gpu/program.h"
#include "support/app_test.h"

namespace vt {
namespace {

// Looked up anew on each call, because a test may launch more than once and a kept reference would
// belong to the earlier scene. The result is dereferenced unchecked, so call it after launch().
bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

// One row of the settings table: the label for a failure message, the edit to make, and the base
// brush and canvas type under which the edit can show.
struct Setting {
    const char* name;
    std::function<void(data_info&)> change;
    bool textured = false;  ///< changed from the default brush with a grain and a paint texture
    /// On a canvas of type 2 the paint's own values hold for this one: it is tried on a canvas of type 0.
    bool brushValues = false;
};

/// The default brush; with `textured`, a grain and a paint texture too, so their own settings can show.
data_info baseBrush(bool textured) {
    // Parsed afresh on each call, so an edit to one copy does not leak into the next comparison.
    data_info brush = json::parse<data_info>(files::readText(files::shareFolder() + "/assets/brushes/draw0.json"));
    if (textured) {
        // These are just names; the pictures come with the preset when onLoadDraw reads it.
        brush.m_grainName = "paper_tooth";
        brush.m_paintName = "bristle_drag";
    }
    return brush;
}

// Paints the same two crossing strokes for each brush under test, so that two results can be
// compared pixel by pixel. A test must launch the app and choose the canvas type before it calls
// paintWith.
class BrushSettings : public AppTest {
protected:
    /// The colour and height of the first layer after a yellow stroke and, across it, a blue one with `brush`.
    /// A popup row writes the live brush, as `change` does after the preset is loaded.
    std::pair<Bitmap, Bitmap> paintWith(const data_info& brush, const std::string& file,
                                        const std::function<void(data_info&)>& change = {}) {
        bufferTemp& buffer = controller();
        // Paint from the previous call would otherwise mix into this one and blur the comparison.
        for (const LayerPtr& layer : buffer.layerStack().layers()) buffer.layerStack().clearLayer(*layer);
        // The lower stroke uses the default preset whatever brush is under test, so a difference
        // can come from the upper stroke alone.
        EXPECT_TRUE(buffer.onLoadDraw("data:draw0"));
        run("color 230 190 30\nstroke 300 320 900 320 24 0.9\nsettle");
        // Going through a file means that a setting also has to survive being written and read as
        // JSON.
        files::writeText(file, json::stringify(brush));
        EXPECT_TRUE(buffer.onLoadDraw(file));
        // The baselines pass no change, and calling an empty std::function would throw.
        if (change) change(buffer.brush().m_info);
        // It crosses the yellow stroke halfway, at 600, 320, so settings that mix with the paint
        // underneath have something to act on.
        run("color 30 60 160\nstroke 400 200 800 440 24 0.6\nsettle");
        const DrawLayer& layer = *buffer.layerStack().layers()[0];
        return {layer.layer->read(), layer.data->read()};
    }
};

// Sums the absolute channel differences of the two colour pictures and of r and g in the two
// height pictures. All four must have the same size, as the first one's pixel count bounds the
// loop. Both height bytes weigh the same: a step from 255 to 256 changes r by 1 and g by 255 and
// so adds 256.
double difference(const std::pair<Bitmap, Bitmap>& a, const std::pair<Bitmap, Bitmap>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.first.pixels.size(); ++i) {
        const Pixel &p = a.first.pixels[i], &q = b.first.pixels[i];
        const Pixel &h = a.second.pixels[i], &k = b.second.pixels[i];
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) +
               std::abs(h.r - k.r) + std::abs(h.g - k.g);
    }
    return sum;
}

TEST_F(BrushSettings, EachPopupSettingChangedAloneChangesTheStrokeOnBothPaths) {
    // The first flag asks for the textured base brush, without which a change to a grain or paint
    // setting would have no picture to act on. The second asks for canvas type 0. Rows that leave
    // both out use the plain brush on type 2.
    const std::vector<Setting> settings = {
        {"shape_button", [](data_info& b) { b.m_shapeName = "flat"; }},
        {"grain_button", [](data_info& b) { b.m_grainName = "canvas_tooth"; }},
        {"paint_button", [](data_info& b) { b.m_paintName = "sponge"; }},
        {"blendType", [](data_info& b) { b.m_blendType = 1; }, false, true},
        {"m_useHeightMapDraw", [](data_info& b) { b.m_useHeightMapDraw = 1; }},
        {"m_shapePressureType", [](data_info& b) { b.m_shapePressureType = 2; }},
        {"shapeRotate", [](data_info& b) { b.m_shapeRotate = 0.8f; }},
        {"shapeScale", [](data_info& b) { b.m_shapeScale = 2; }},
        {"m_drawWidthStart", [](data_info& b) { b.m_drawWidthStart = 0.9f; }},
        {"m_drawWidth", [](data_info& b) { b.m_drawWidth = 0.5f; }},
        {"m_grainPressureType", [](data_info& b) { b.m_grainPressureType = 1; }, true},
        {"grainRotate", [](data_info& b) { b.m_grainRotate = 0.9f; }, true},
        {"grainScale", [](data_info& b) { b.m_grainScale = 4; }, true},
        {"grainType", [](data_info& b) { b.m_grainType = 1; }, true},
        {"grainLight", [](data_info& b) { b.m_grainLight = 0.3f; }, true},
        {"m_grainDeepin", [](data_info& b) { b.m_grainDeepin = 0.3f; }, true},
        {"m_grainZoom", [](data_info& b) { b.m_grainZoom = 1; }, true},
        {"m_grainMoveScale", [](data_info& b) { b.m_grainMoveScale = 0.5f; }, true},
        {"m_colorRate", [](data_info& b) { b.m_colorRate = 0; }},
        {"m_paintPressureType", [](data_info& b) { b.m_paintPressureType = 2; }, true},
        {"paintRotate", [](data_info& b) { b.m_paintRotate = 0.9f; }, true},
        {"m_paintScale", [](data_info& b) { b.m_paintScale = 12; }, true},
        {"type", [](data_info& b) { b.m_paintType = 1; }, true},
        {"sideRate", [](data_info& b) { b.sideRate = 1; }},
        {"p", [](data_info& b) { b.p = 0.1f; }},
        {"diluteRate", [](data_info& b) { b.diluteRate = 0.9f; }},
        {"blendRate", [](data_info& b) { b.y = 0.5f; }, false, true},
        {"rate_a", [](data_info& b) { b.m_rate_a = 0.6f; }},
        {"rate_b", [](data_info& b) { b.m_rate_b = 1; }},
        {"rate_width", [](data_info& b) { b.m_rate_width = 0.5f; }},
        {"_paintType", [](data_info& b) { b._paintType = 0; }, false, true},
        {"_paintType levelled", [](data_info& b) { b._paintType = 2; }, false, true},
        {"thicknessRate", [](data_info& b) { b.thicknessRate = 1.5f; }},
        {"_paintTypeRate", [](data_info& b) { b._paintTypeRate = 12; }, false, true},
        {"blend", [](data_info& b) { b.m_layerRenderType = 1; }},
    };
    for (const bool compute : {false, true}) {
        // A new launch for each path starts again on the material path; the command below then
        // switches to compute.
        launch();
        if (compute) run("command engine\nsettle");
        // Baselines, indexed by textured and then by brushValues, painted once per path.
        std::pair<Bitmap, Bitmap> plain[2][2];
        for (const bool brushValues : {false, true}) {
            // Has to be set before painting, and the same way as in the loop below, or the canvas
            // type itself would count as a difference.
            controller().m_canvasType = brushValues ? 0 : 2;
            for (const bool textured : {false, true})
                plain[textured][brushValues] = paintWith(baseBrush(textured), path("base.json"));
        }
        // Guards the rows marked textured: if the textures left no trace here, those comparisons
        // would mean little.
        EXPECT_GT(difference(plain[0][0], plain[1][0]), 1e4) << "a grain and a paint texture show";
        for (const Setting& setting : settings) {
            controller().m_canvasType = setting.brushValues ? 0 : 2;
            data_info brush = baseBrush(setting.textured);
            setting.change(brush);
            // The edit is already in the saved preset and is made once more on the live brush, as
            // a popup would do it.
            const auto changed = paintWith(brush, path("changed.json"), setting.change);
            // Compared with the baseline of the same base brush and canvas type, so just the one
            // setting differs. The limit of 1000 is reached, for example, by 250 pixels that
            // differ by 4 in total.
            EXPECT_GT(difference(changed, plain[setting.textured][setting.brushValues]), 1e3)
                << setting.name << (compute ? " on the compute path" : " on the material path");
        }
    }
}

TEST_F(BrushSettings, APresetKeepsItsGrainAndPaintTextureAndOneThatIsMissingLoadsWithout) {
    launch();
    bufferTemp& buffer = controller();
    run("command grain_button\nsettle\ncommand paint_button\nsettle\ncommand paint_button\nsettle");
    // A reference to the live brush, so the checks after each load see the new state without
    // fetching it again.
    const Brush& brush = buffer.brush();
    ASSERT_TRUE(brush.m_grain && brush.m_paint);
    const std::string grain = brush.m_info.m_grainName, paint = brush.m_info.m_paintName;
    EXPECT_NE(grain, paint);  // the paint texture stepped on twice from the same set
    const std::string saved = buffer.saveDraw();
    ASSERT_FALSE(saved.empty());
    run("settle");
    // Loading a preset without a grain in between proves that the textures found later come from
    // the saved file and were not simply left over.
    ASSERT_TRUE(buffer.onLoadDraw("data:draw0"));
    EXPECT_FALSE(brush.m_grain);
    ASSERT_TRUE(buffer.onLoadDraw(saved));
    EXPECT_EQ(brush.m_info.m_grainName, grain);
    EXPECT_EQ(brush.m_info.m_paintName, paint);
    ASSERT_TRUE(brush.m_grain && brush.m_paint);
    EXPECT_EQ(brush.m_grain->name, grain);
    EXPECT_EQ(brush.m_paint->name, paint);
    EXPECT_EQ(brush.m_grain->size(), IVec2(1024));  // prepared

    // A copy with one name changed, so the paint texture must still load while the grain cannot.
    data_info missing = brush.m_info;
    missing.m_grainName = "no_such_grain";
    files::writeText(path("missing.json"), json::stringify(missing));
    // A missing texture does not make the load fail; the brush just goes without it and the miss
    // is logged once.
    ASSERT_TRUE(buffer.onLoadDraw(path("missing.json")));
    EXPECT_FALSE(brush.m_grain);
    EXPECT_TRUE(brush.m_paint);
    EXPECT_EQ(timesLogged("grain/no_such_grain"), 1);
    run("stroke 300 300 600 300 10");  // and it paints without it
}

TEST_F(BrushSettings, TheBrushSizeScaleFollowsEachNewCanvas) {
    launch();
    bufferTemp& buffer = controller();
    // The expected values fit a quarter of width plus height: (900 + 506) / 4 = 351.5.
    EXPECT_FLOAT_EQ(buffer.m_draw_size, 351.5f);  // 900 x 506
    // 4000 x 2500 would give 1625 and is held at 500; 400 x 400 gives 200 and 1000 x 600 gives
    // 400. The large canvas comes first, so a value that stuck at the cap would show in the next
    // two.
    for (const auto& [size, expected] :
         {std::pair{IVec2(4000, 2500), 500.f}, {IVec2(400, 400), 200.f}, {IVec2(1000, 600), 400.f}}) {
        ASSERT_TRUE(buffer.onSetPaper(size));
        EXPECT_FLOAT_EQ(buffer.m_draw_size, expected) << size.x << " x " << size.y;
    }
}

TEST_F(BrushSettings, APreviewPaintsTheHandedOverBrushOnItsOwnPaper) {
    launch();
    bufferTemp& buffer = controller();
    run("command draw\nsettle");
    // Set on the live brush before the preview opens, since that is the brush handed over.
    buffer.brush().m_info.size = 150;
    buffer.onButton("show_image");
    // Holds a value only when it differs from the one before, so a whole phase of the preview
    // shrinks to one entry.
    std::vector<float> uvSeen;
    int previewSize = 0;
    bool previewQueue = false;
    for (int frame = 0; frame < 400; ++frame) {
        // Fetched again in each round because the preview disappears when it is done, which also
        // ends the loop; 400 frames is the upper limit.
        bufferTemp* preview = scene().find<bufferTemp>("showImage_dlg");
        if (!preview) break;
        // The paper material may not be there yet, and then this frame is skipped.
        if (const MaterialPtr& paper = preview->paperMaterial()) {
            const float uv = paper->number("_paper_uv_x");
            if (uvSeen.empty() || uvSeen.back() != uv) uvSeen.push_back(uv);
            EXPECT_FLOAT_EQ(paper->number("_map_scale"), 0.3f);
            EXPECT_FLOAT_EQ(paper->number("_ambient_occlusion"), 0.7f);
        }
        // Copied out before the next frame runs, so the last values outlive the preview. Had it
        // never opened, the size would still be 0 and the check below would fail.
        previewSize = preview->brush().m_info.size;
        previewQueue = preview->queue().preview();
        run("frames 1");
    }
    EXPECT_EQ(previewSize, 150);  // the main brush's size: no cap of its own
    EXPECT_TRUE(previewQueue);
    // Has to stop the test here: with fewer than two entries, size() - 2 would wrap around and
    // index far out of range.
    ASSERT_GE(uvSeen.size(), 2u);
    EXPECT_FLOAT_EQ(uvSeen[uvSeen.size() - 2], 0.025f);  // while it paints
    EXPECT_FLOAT_EQ(uvSeen.back(), 0.125f);              // and afterwards
}

TEST_F(BrushSettings, TheGrainChooserStepsThroughTheSetAndSkipsAFileThatIsNoPicture) {
    const std::string broken = files::shareFolder() + "/baked/resources/grain/zz_not_a_picture.png";
    // Written before the launch, so the file is in the folder whenever the app lists the set.
    files::writeText(broken, "not a picture");
    // A failed ASSERT returns from the test early. The destructor still runs then and takes the
    // file out of the shared folder, where it would otherwise disturb later runs.
    struct Removed {
        std::string path;
        ~Removed() { std::filesystem::remove(path); }
    } removed{broken};
    launch();
    bufferTemp& buffer = controller();
    std::vector<std::string> chosen;
    // Twelve presses go through all nine grains and three steps into the second round, so the
    // unreadable file is passed at least once.
    for (int i = 0; i < 12; ++i) {
        run("command grain_button\nsettle");
        chosen.push_back(buffer.brush().m_info.m_grainName);
        // The chooser must land on a loaded picture each time, not stop with an empty grain at the
        // broken file.
        ASSERT_TRUE(buffer.brush().m_grain) << chosen.back();
    }
    EXPECT_EQ(chosen[0], "bristle_drag");
    EXPECT_EQ(chosen[9], chosen[0]);  // nine grains, then the first again
    EXPECT_EQ(std::ranges::count(chosen, "zz_not_a_picture"), 0);
    // At least once, because a later round may meet the file again.
    EXPECT_GE(timesLogged("zz_not_a_picture"), 1);
}

TEST_F(BrushSettings, ThinnedPaintGivesOnlyPartOfItsHeightInTheFirstFiveDabsOfAMove) {
    launch();
    bufferTemp& buffer = controller();
    // The highest paint one move of `length` pixels lays on a blank canvas.
    const auto peak = [&](float dilute, float length) {
        for (const LayerPtr& layer : buffer.layerStack().layers()) buffer.layerStack().clearLayer(*layer);
        EXPECT_TRUE(buffer.onLoadDraw("data:draw0"));
        // After the load, which would overwrite it.
        buffer.brush().m_info.diluteRate = dilute;
        // Sent directly and not as a scripted stroke, so that the whole length arrives as a single
        // move.
        buffer.sendMessage(DrawCode::Begin, {640, 360}, 0.8f);
        buffer.sendMessage(DrawCode::Move, {640 + length, 360}, 0.8f);
        buffer.sendMessage(DrawCode::End, {640 + length, 360}, 0.8f);
        run("settle");
        // The height is split over two channels, r being the high byte: r = 2 and g = 10 make 522.
        int highest = 0;
        for (const Pixel& p : buffer.layerStack().layers()[0]->data->read().pixels)
            highest = std::max(highest, p.r * 256 + p.g);
        return float(highest);
    };
    // A move of 3 pixels lays three dabs, all among the first five; one of 40 pixels lays about twenty.
    for (const char* path : {"material", "compute"}) {
        // Dividing by the peak of undiluted paint for the same length leaves the effect of
        // thinning alone, whatever height a path normally lays.
        const float shortMove = peak(0.4f, 3) / peak(0, 3), longMove = peak(0.4f, 40) / peak(0, 40);
        EXPECT_GT(peak(0, 3), 0) << path;
        // If thinning left 0.6 of the height on the long move, the short one would have to stay
        // below 0.45.
        EXPECT_LT(shortMove, 0.75f * longMove) << shortMove << " against " << longMove << " on the " << path << " path";
        // Switches to the other path for the next round; the loop variable itself merely labels
        // the messages.
        run("command engine\nsettle");
    }
}

TEST_F(BrushSettings, BothDabProgramsReadTheBrushParametersUnderTheirNames) {
    launch();
    // A stroke with a grain and a paint texture on each path, so that the variants reading them are linked.
    data_info textured = baseBrush(true);
    textured.m_shapeName = "flat";
    files::writeText(path("textured.json"), json::stringify(textured));
    for (int path = 0; path < 2; ++path) {
        // The loop counter hides the fixture's path(), hence this->.
        ASSERT_TRUE(controller().onLoadDraw(this->path("textured.json")));
        // Paints first and switches afterwards, so the first round links the material variants and
        // the second the compute ones.
        run("stroke 300 320 900 340 24 0.8\nsettle\ncommand engine\nsettle");
    }
    // Per pass, and per dab as arrays (m_heightMapRate), read by both programs.
    const std::vector<std::string> both = {
        "heightMapPaper",     "_Shape",        "_Grain",           "paint_grain",      "m_heightMapRate",
        "m_colorBlend",       "m_colorRate",   "m_rate_a",         "m_rate_b",         "m_rate_width",
        "grainLight",         "texture_color", "_paintType",       "_paintTypeRate",   "_metallic",
        "_ambient_occlusion", "_smoothess",    "m_renderType",     "m_useHeightMap",   "m_blendType",
        "m_useHeightMapDraw", "_diluteRate",   "m_pressuredShape", "m_pressuredGrain", "m_pressuredPaint",
        "_thicknessRate",     "m_grainType",   "m_grainMoveScale", "m_grainZoom",      "m_grainDeepin",
        "_sideRate"};
    // The material path's dab list is the array m_addr; the compute path's the buffer infoList.
    const std::vector<std::string> material = {"_BackTex", "heightMap_background", "paperColor", "m_addr"};
    const std::vector<std::string> compute = {"paperColor", "out_1", "out_data", "out_info", "out_2",
                                              "_X",         "_Y",    "_XT",      "_YT"};
    // Returns the names that no linked variant of a program knows, so a failure prints exactly
    // those. It asks OpenGL directly and therefore needs the running app and the strokes painted
    // above.
    const auto missing = [](const std::string& program, const std::vector<std::string>& names, bool withList) {
        std::vector<std::string> absent;
        const auto& variants = Shader::named(program).variants();
        // With no variants each name would be reported as absent; this tells that case apart.
        EXPECT_FALSE(variants.empty()) << program;
        for (const std::string& name : names) {
            // One variant is enough, because the linker drops uniforms that a variant does not
            // read and their location is then -1.
            const bool found = std::ranges::any_of(variants, [&](const auto& variant) {
                return glGetUniformLocation(variant.second.glName(), name.c_str()) != -1 ||
                       glGetUniformLocation(variant.second.glName(), (name + "[0]").c_str()) != -1;
            });
            if (!found) absent.push_back(name);
        }
        if (withList) {
            // A storage block has no uniform location, so it is looked up as a program resource.
            const bool listed = std::ranges::any_of(variants, [](const auto& variant) {
                return glGetProgramResourceIndex(variant.second.glName(), GL_SHADER_STORAGE_BLOCK, "infoList") !=
                       GL_INVALID_INDEX;
            });
            if (!listed) absent.push_back("infoList");
        }
        return absent;
    };
    // Each program gets its own copy of the shared names, to which its particular ones are added.
    std::vector<std::string> materialNames = both, computeNames = both;
    materialNames.insert(materialNames.end(), material.begin(), material.end());
    computeNames.insert(computeNames.end(), compute.begin(), compute.end());
    // No infoList is asked for here, as this program takes its dabs from m_addr, which is among
    // the names.
    EXPECT_THAT(missing("canvas/stroke.frag", materialNames, false), testing::IsEmpty());
    EXPECT_THAT(missing("canvas/kernels/Draw_a.comp", computeNames, true), testing::IsEmpty());
}

}  // namespace
}  // namespace vt
