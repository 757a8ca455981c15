// Writes a small seed corpus for every fuzzer, each made by the project's own writers.
// Usage: fuzz-seeds FOLDER (one sub-folder per fuzzer)
#include <fmt/format.h>

#include "build_settings.h"
#include "cloud/cloud_package.h"
#include "cloud/cloud_records.h"
#include "documents/canvas_file.h"
#include "documents/draw_record.h"
#include "engine/brush_record.h"
#include "engine/preset_rules.h"
#include "engine/settings.h"
#include "input/code_manager.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"
#include "watercolor/side_file.h"

namespace {

using namespace vt;

// The same arguments give the same picture, and the seed tells pictures apart. Channels wrap at
// 256: with seed 0, index 7 has red 259, stored as 3.
Bitmap pattern(int width, int height, int seed) {
    Bitmap image({width, height});
    for (size_t index = 0; index < image.pixels.size(); ++index)
        image.pixels[index] = {uint8_t(index * 37 + seed), uint8_t(index * 11), uint8_t(seed * 5), 255};
    return image;
}

CanvasFile canvas(bool plain, int layers) {
    CanvasFile file{.width = 4, .height = 3, .canvasType = 1, .paperType = 2, .plain = plain};
    file.look.reliefScale = 0.5f;
    file.compositeColour = pattern(4, 3, 1);
    file.compositeHeight = pattern(4, 3, 2);
    // Layer 0 uses seeds 3, 4, 5 and layer 1 uses 4, 5, 6, so the three pictures within a layer
    // differ and a swap would show.
    for (int layer = 0; layer < layers; ++layer)
        file.layers.push_back({pattern(4, 3, 3 + layer), pattern(4, 3, 4 + layer), pattern(4, 3, 5 + layer)});
    return file;
}

DrawProcessRecord record() {
    DrawProcessRecord made{.canvasWidth = 64, .canvasHeight = 48, .screenWidth = 320, .screenHeight = 240};
    DrawRecordStroke stroke{.brushPath = "data:draw0", .brushName = "draw0", .drawWidth = 3, .startTime = 0.5f};
    // A default brush record is embedded as JSON text inside the stroke, so the outer JSON holds
    // it escaped.
    stroke.brushJson = json::stringify(data_info{});
    for (int step = 0; step < 4; ++step) {
        // Four points make a complete stroke: begin, two moves, end, with x at 10, 17, 24, 31 and
        // times from 0.5 to 3.5.
        const int what = step == 0 ? int(DrawCode::Begin) : step == 3 ? int(DrawCode::End) : int(DrawCode::Move);
        stroke.points.push_back({.what = what, .x = 10.f + step * 7, .y = 20, .pressure = 0.5f, .time = 0.5f + step});
    }
    // Two equal strokes start at the same moment, so ordering them has to deal with a tie. The
    // palette event at 0.25 comes before both.
    made.strokes = {stroke, stroke};
    made.paletteEvents = {{0.25f, {0.2f, 0.4f, 0.8f, 1}}};
    return made;
}

}  // namespace

int main(int argc, char** argv) {
    // The comma operator prints the usage and then returns 2.
    if (argc != 2) return fmt::print(stderr, "usage: fuzz-seeds FOLDER\n"), 2;
    const std::string root = argv[1];
    const auto put = [&](const std::string& fuzzer, const std::string& name, ByteView bytes) {
        files::createFolder(root + "/" + fuzzer);
        files::write(root + "/" + fuzzer + "/" + name, bytes);
    };
    // The text is only viewed, not copied, so it has to live until the call returns.
    const auto putText = [&](const std::string& fuzzer, const std::string& name, std::string_view text) {
        put(fuzzer, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    };

    // Written with the same key the canvas fuzzer reads with, so these seeds get past decoding
    // into the code behind it.
    put("canvas_file", "saved.img", canvas_file::write(canvas(false, 2), build::CanvasKey));
    put("canvas_file", "autosave.img", canvas_file::write(canvas(true, 1), build::CanvasKey));
    CanvasFile outOfRange = canvas(true, 1);
    // The largest 32-bit int. The file stays well formed and only its values are extreme, so they
    // reach the code that uses them.
    outOfRange.paperType = 2147483647;
    outOfRange.look = {5, -1, -1e30f, 3e38f, 0};
    put("canvas_file", "out_of_range.img", canvas_file::write(outOfRange, build::CanvasKey));

    std::vector<WatercolorFileEntry> wet{{0, 3, 2, {}}, {1, 2, 2, {}}};
    // Only the first entry gets records, six equal ones; the second stays empty.
    wet[0].records.assign(6, {{0.5f, -1}, 0.75f, 0.25f});
    const Bytes twoLayers = encodeWatercolorParticleFile(wet);
    put("side_file", "two_layers.wcp", twoLayers);
    // One byte short, so the data ends before the file is complete.
    put("side_file", "cut_short.wcp", ByteView(twoLayers).first(twoLayers.size() - 1));
    put("side_file", "many_empty.wcp", encodeWatercolorParticleFile(std::vector<WatercolorFileEntry>(4096)));

    const std::string strokes = json::stringify(record());
    putText("record", "strokes.drawrecord", strokes);
    // Without its last character the JSON is never closed, while everything before it is still
    // valid.
    putText("record", "last_byte_missing.drawrecord", std::string_view(strokes).substr(0, strokes.size() - 1));

    SysInfo settings;
    settings.m_drawPath = "data:draw0";
    putText("settings", "systemInfo.json", json::stringify(settings, json::Style::Indented));
    // Doubled braces are how fmt writes single ones. The version text is one byte longer than
    // MaxTextBytes, just past the limit.
    putText("settings", "out_of_range.json",
            fmt::format(R"({{"paper_type":2147483647,"m_paper_scale":3e38,"_map_scale":-1e30,"m_mapLevel":-7,)"
                        R"("ui_scale":0,"ver_string":"{}"}})",
                        std::string(SysInfo::MaxTextBytes + 1, 'v')));
    // Valid JSON with only two fields, which leaves the rest to the reader's handling of absent
    // ones.
    putText("settings", "lacking.json", R"({"m_drawPath":"data:draw1","light_x":40})");

    const std::string preset = json::stringify(data_info{}, json::Style::Indented);
    putText("preset", "preset.json", preset);
    const Bytes presetBytes(preset.begin(), preset.end());
    // The same preset again inside an archive, because the preset fuzzer tries every input both as
    // text and as a bundle.
    put("preset", "bundle.bytes", writeArchive(std::vector<ArchiveEntry>{{"draw0.json", presetBytes}}));
    put("preset", "stroke.bytes", presets::encodeSampleStroke({{10, 20, 300}, {30, 25, 900}, {60, 22, 100}}));

    {
        codeManager codes;
        codes.m_folder = root + "/bindings";
        files::createFolder(codes.m_folder);
        // Loading comes first: the next line takes the first binding's key and adds one, so the
        // list must not be empty.
        codes.Load();
        codes.SetCode("scale", int(ShortcutModifier::Ctrl), codes.GetCodes().front().code + 1);
        codes.Save();
        // Many ids of their own, their keys taken over and over.
        codeManager::codeList many;
        // 2000 entries share 1500 ids, so entry 1500 is "x0" again. Combination and key repeat
        // every 78 entries, which makes most of them collide.
        for (int i = 0; i < 2000; ++i) many.list.push_back({i % 6, 0, 97 + i % 26, fmt::format("x{}", i % 1500), ""});
        putText("bindings", "many_unknown.json", json::stringify(many));
    }

    std::string samples;
    for (int step = 0; step < 6; ++step) {
        // Six samples, one JSON object per line: begin, four moves, end. That is within the 16
        // lines the host fuzzer plays from one input.
        const int what = step == 0 ? int(DrawCode::Begin) : step == 5 ? int(DrawCode::End) : int(DrawCode::HostMove);
        samples += fmt::format("{{\"what\":{},\"x\":{},\"y\":{},\"p\":0.6,\"eventTime\":{}}}\n", what, 100 + step * 15,
                               120, step * 0.016);
    }
    putText("host_sample", "stroke.txt", samples);

    // The package builder takes file paths, so its sources are first written to a working folder.
    const std::string scratch = root + "/cloud_package.source";
    files::createFolder(scratch);
    files::writeText(scratch + "/brush.json", preset);
    files::write(scratch + "/brush.png", pattern(8, 8, 9).encodePng());
    put("cloud_package", "without_height.zip",
        cloud::BuildBrushCloudPackage(scratch + "/brush.json", scratch + "/brush.png"));
    // Written only after the first package is built. The builder gets the same two paths both
    // times, so this file beside them is what sets the second package apart.
    files::write(scratch + "/brushInfo.bytes", pattern(8, 8, 3).encodePng());
    put("cloud_package", "with_height.zip",
        cloud::BuildBrushCloudPackage(scratch + "/brush.json", scratch + "/brush.png"));
    // The working files go again, so they are not left among the seeds.
    files::remove(scratch + "/brush.json");
    files::remove(scratch + "/brush.png");
    files::remove(scratch + "/brushInfo.bytes");
    files::remove(scratch);

    // The values follow the order of the struct's fields. The hash is 64 characters, the length of
    // a SHA-256 in hex, and the local state below reuses it.
    const BrushCloudInfo brush{
        "b1",        "Soft", "3", "https://cloud.test/p.png", "https://cloud.test/b1.zip", 900, std::string(64, 'a'),
        "2026-12-01"};
    putText("cloud_records", "list.json", json::stringify(BrushCloudListResponse{true, 1, {brush}, ""}));
    putText("cloud_records", "submit.json", json::stringify(BrushCloudResponse{true, "update", brush, ""}));
    putText("cloud_records", "state.json", json::stringify(BrushCloudLocalState{"b1", "3", brush.sha256, "/d/b.json"}));
    return 0;
}
