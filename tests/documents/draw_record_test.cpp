/*
 * Checks the JSON form of a draw record, its file loader and the helpers that name, compare,
 * scale, order and time what was recorded. The tests build records in memory, put NaN or infinity
 * where a helper has to cope with it, and compare the results with values worked out by hand. Two
 * of them also use the test temp folder. No test relies on a record built by another.
 */
#include "documents/draw_record.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/core/files.h"

namespace vt {
namespace {

using namespace draw_record;

// The round trip compares text with text, so a value lost on the way back shows up without an
// equality operator for records.
TEST(DrawRecord, StoresItsKeysInDeclarationOrderAndReadsThemBack) {
    DrawProcessRecord record;
    record.canvasWidth = 616;
    record.canvasHeight = 500;
    record.paintColor = {0.1f, 0.2f, 0.3f, 1};
    DrawRecordStroke& stroke = record.strokes.emplace_back();
    stroke.brushPath = "data:draw0";
    stroke.startTime = 1.25f;
    stroke.points.push_back({.what = 1, .x = 10, .y = 20, .pressure = -1, .time = 1.25f, .canvasWidth = 616});
    record.paletteEvents.push_back({0.5f, {1, 0, 0, 1}});

    const std::string text = json::stringify(record);
    const char* keys[] = {"\"version\":4",
                          "\"canvasWidth\"",
                          "\"canvasHeight\"",
                          "\"screenWidth\"",
                          "\"screenHeight\"",
                          "\"paintColor\":{\"r\"",
                          "\"canvasPosition\":{\"x\"",
                          "\"canvasScale\"",
                          "\"canvasEulerAngles\"",
                          "\"strokes\":[{\"brushPath\"",
                          "\"brushName\"",
                          "\"brushJson\"",
                          "\"points\":[{\"what\":1",
                          "\"paletteEvents\":[{\"time\""};
    size_t at = 0;
    for (const char* key : keys) {
        // Searching on from the previous hit is what tests the order: a key written too early is
        // not found from there. The assertion stops the test before npos could become the next
        // start.
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << " in " << text;
        at = found;
    }
    const DrawProcessRecord back = json::parse<DrawProcessRecord>(text);
    EXPECT_EQ(json::stringify(back), text);
}

TEST(DrawRecord, LoadingToleratesOldAndBrokenFiles) {
    const std::string path = testing::TempDir() + "/record.drawrecord";
    files::writeText(path, R"({"version":2,"canvasWidth":100})");
    const auto old = LoadDrawProcessRecordFile(path);
    ASSERT_TRUE(old);
    // The loaded record reports 4 although the file says 2, and the lists that the file lacks come
    // out empty.
    EXPECT_EQ(old->version, 4);
    EXPECT_EQ(old->canvasWidth, 100);
    EXPECT_TRUE(old->strokes.empty() && old->paletteEvents.empty());

    // The text breaks off inside a point. That, a missing file and an empty path all give an empty
    // result, not an exception.
    files::writeText(path, R"({"strokes":[{"points":[{"what":)");
    EXPECT_FALSE(LoadDrawProcessRecordFile(path));
    EXPECT_FALSE(LoadDrawProcessRecordFile(path + ".missing"));
    EXPECT_FALSE(LoadDrawProcessRecordFile(""));
    files::remove(path);
}

TEST(DrawRecord, EndTimeIsTheLatestFiniteTime) {
    DrawProcessRecord record;
    EXPECT_EQ(GetDrawProcessRecordEndTime(record), 0);
    EXPECT_EQ(GetDrawProcessRecordEndTime(std::nullopt), 0);
    record.strokes.push_back({.startTime = 3});
    // The start at 3 and the event at 7 are earlier, and the infinite and NaN times are passed
    // over, which leaves 12.5.
    record.strokes.back().points.push_back({.time = 12.5f});
    record.strokes.back().points.push_back({.time = INFINITY});
    record.paletteEvents.push_back({NAN, {}});
    record.paletteEvents.push_back({7, {}});
    EXPECT_FLOAT_EQ(GetDrawProcessRecordEndTime(record), 12.5f);
}

TEST(DrawRecord, NamesAndPaths) {
    // Only the last extension goes. A leading dot begins a name, not an extension, and a path
    // ending in a slash comes back whole.
    const std::pair<const char*, const char*> names[] = {
        {"", ""},
        {"data:draw0", "data:draw0"},
        {"/data/draw/draw12.json", "draw12"},
        {"C:\\brushes\\soft.round.json", "soft.round"},
        {"/data/draw/.hidden", ".hidden"},
        {"/data/draw/", "/data/draw/"},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(BrushNameOf(path), name) << path;

    const std::string folder = testing::TempDir() + "/persistent";
    EXPECT_EQ(RecordPathFor("", folder), folder + "/lib/_save.drawrecord");
    // This must follow the call above, after which the folder for the record exists.
    EXPECT_TRUE(files::isFolder(folder + "/lib"));
    EXPECT_EQ(RecordPathFor("/work/lib/image3.img", folder), "/work/lib/image3.drawrecord");
    EXPECT_EQ(RecordPathFor("image3.img", folder), folder + "/lib/image3.drawrecord");
}

TEST(DrawRecord, ComparisonsUseTheirTolerances) {
    EXPECT_TRUE(IsSamePaletteColor({1, 0, 0, 1}, {1, 0.0004f, 0, 1}));
    EXPECT_FALSE(IsSamePaletteColor({1, 0, 0, 1}, {1, 0.001f, 0, 1}));
    // Broken colour channels become 0 but a broken alpha becomes 1, so the colour stays opaque.
    const Color safe = SafeRecordColor({NAN, 0.5f, INFINITY, NAN});
    EXPECT_EQ(safe, (Color{0, 0.5f, 0, 1}));

    DrawRecordPoint a{.toolType = 0, .brushSize = 20, .thickness = 1, .paintColor = {0.5f, 0.5f, 0.5f, 1}};
    DrawRecordPoint b = a;
    b.thickness += 0.00005f;
    EXPECT_TRUE(IsSameDrawRecordPointParameters(a, b));
    b.paintColor.g += 0.001f;
    EXPECT_FALSE(IsSameDrawRecordPointParameters(a, b));
    // Starting again from a leaves the angle as the only difference: 0.0009 passes as equal, 0.002
    // does not.
    b = a;
    b.canvasEulerAngles.z = 0.0009f;
    EXPECT_TRUE(IsSameRecordCanvasTransform(a, b));
    b.canvasEulerAngles.z = 0.002f;
    EXPECT_FALSE(IsSameRecordCanvasTransform(a, b));
}

TEST(DrawRecord, PointsScaleToTheCurrentCanvas) {
    DrawProcessRecord record;
    record.canvasWidth = 616;
    record.canvasHeight = 500;
    const DrawRecordPoint point{.x = 300, .y = 100};
    // 300 * 1232 / 616 = 600 and 100 * 1000 / 500 = 200.
    EXPECT_EQ(ScaleRecordCanvasPoint(point, record, {1232, 1000}), Vec2(600, 200));
    DrawRecordPoint own = point;
    // A canvas size stored in the point wins over the record's: 300 * 900 / 300 = 900.
    own.canvasWidth = 300;
    own.canvasHeight = 100;
    EXPECT_EQ(ScaleRecordCanvasPoint(own, record, {900, 300}), Vec2(900, 300));
    EXPECT_EQ(ScaleRecordCanvasPoint(point, DrawProcessRecord{}, {900, 300}), Vec2(300, 100));
}

TEST(DrawRecord, PlaybackOrderSkipsEmptyStrokesAndPlacesBrokenTimesByStart) {
    DrawProcessRecord record;
    // It starts at 0 but plays last, because the time of its point, 9, decides.
    record.strokes.push_back({.brushPath = "late", .startTime = 0, .points = {{.time = 9}}});
    record.strokes.push_back({.brushPath = "empty", .startTime = 1});
    record.strokes.push_back({.brushPath = "broken", .startTime = 4, .points = {{.time = NAN}}});
    record.strokes.push_back({.brushPath = "early", .startTime = 0, .points = {{.time = 2}}});
    // Equal times keep the order of recording, so this one follows "early".
    record.strokes.push_back({.brushPath = "tie", .startTime = 0, .points = {{.time = 2}}});
    std::vector<std::string> order;
    for (const DrawRecordStroke* stroke : PlaybackOrder(record)) order.push_back(stroke->brushPath);
    EXPECT_THAT(order, testing::ElementsAre("early", "tie", "broken", "late"));
    EXPECT_EQ(StrokeTime(record.strokes[2]), 4);
}

TEST(DrawRecord, PlaybackSpeedsCycleAndBrokenSpeedsPlayAtOne) {
    float stored = 0;
    EXPECT_EQ(EffectivePlaybackSpeed(stored), 1);
    // The speed is passed by reference, and the corrected value is written back to it.
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(NextPlaybackSpeed(1), 2);
    stored = NAN;
    EXPECT_EQ(EffectivePlaybackSpeed(stored), 1);
    stored = 20;
    EXPECT_EQ(EffectivePlaybackSpeed(stored), 8);
    float speed = 0.5f;
    std::vector<float> cycle;
    // Each result is the next input: 0.5 gives 1, then 2, 4 and 0.5 again.
    for (int i = 0; i < 4; ++i) cycle.push_back(speed = NextPlaybackSpeed(EffectivePlaybackSpeed(speed)));
    EXPECT_THAT(cycle, testing::ElementsAre(1, 2, 4, 0.5f));
}

}  // namespace
}  // namespace vt
