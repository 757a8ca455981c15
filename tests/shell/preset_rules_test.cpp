// Where presets and their side files may be written, and the stroke a preview canvas paints.
#include "engine/preset_rules.h"

#include <gmock/gmock.h>

#include "shell/gallery.h"

namespace vt {
namespace {

TEST(PresetRules, OnlyFilesDirectlyInThePresetFolderAreWritten) {
    const std::string home = "/data";
    const struct {
        std::string path;
        bool writable;
    } cases[] = {
        {"/data/draw/draw3.json", true},
        {"/data/draw/cloud_ab12.json", true},
        {"/data//draw/./draw3.json", true},
        {"data:draw0", false},                     // built in: read only
        {"/data/draw/draw3.png", false},           // not a preset
        {"/data/draw/sub/draw3.json", false},      // below the folder
        {"/data/draw/../systemInfo.json", false},  // climbs out
        {"/data/lib/image0.json", false},          // another folder of the application
        {"/elsewhere/draw/draw3.json", false},
        {"/data/draw/.json", false},
        {"", false},
    };
    for (const auto& [path, writable] : cases) EXPECT_EQ(presets::isWritablePreset(path, home), writable) << path;
}

TEST(PresetRules, SideFilesLieBesideUserPresetsAndInTheThumbnailFolderForBuiltIns) {
    EXPECT_EQ(presets::sideFileBase("/data/draw/draw3.json", "/data", "/cache"), "/data/draw/draw3");
    EXPECT_EQ(presets::thumbnailOf("/data/draw/draw3.json", "/data", "/cache"), "/data/draw/draw3.png");
    EXPECT_EQ(presets::sideFileBase("data:round", "/data", "/cache"), "/cache/draw/round");
    // A played record may name any file as the preset: nothing is written beside it.
    EXPECT_EQ(presets::sideFileBase("/home/someone/notes.json", "/data", "/cache"), "");
    EXPECT_EQ(presets::sideFileBase("data:../../etc/x", "/data", "/cache"), "");
    EXPECT_EQ(presets::sideFileBase("data:a/b", "/data", "/cache"), "");
}

TEST(PresetRules, ThePreviewStrokeTakesEveryThirdRecordAndEasesItsPressure) {
    // Ten records give positions 0, 3, 6 and 9: begin, two moves, end.
    std::vector<presets::SampleRecord> records;
    for (int i = 0; i < 10; ++i) records.push_back({i * 100, 50, 0});
    records.front().x = 0;
    const auto points = presets::previewStroke(records, {500, 200});
    ASSERT_EQ(points.size(), 4u);
    EXPECT_THAT((std::vector<int>{points[0].what, points[1].what, points[2].what, points[3].what}),
                testing::ElementsAre(1, 6, 6, 5));
    // The extent is 900 across: x 0 lies at a tenth of the width, x 900 at three quarters.
    EXPECT_FLOAT_EQ(points[0].position.x, 50);
    EXPECT_FLOAT_EQ(points[3].position.x, 375);
    EXPECT_FLOAT_EQ(points[0].position.y, 80 + 40);

    // Pressure at u = 0.13, 0.5 and 1 over an extent of 1000.
    const std::vector<presets::SampleRecord> three = {{0, 1, 0}, {0, 0, 0},   {0, 0, 0}, {130, 1, 0}, {0, 0, 0},
                                                      {0, 0, 0}, {500, 1, 0}, {0, 0, 0}, {0, 0, 0},   {1000, 1, 0}};
    const auto eased = presets::previewStroke(three, {500, 200});
    ASSERT_EQ(eased.size(), 4u);
    EXPECT_NEAR(eased[1].pressure, 0.9f, 1e-5);
    EXPECT_NEAR(eased[2].pressure, 1.5f, 1e-5);
    EXPECT_NEAR(eased[3].pressure, 0.3f, 1e-5);
}

TEST(PresetRules, TheSampleStrokeFileRoundTrips) {
    const std::vector<presets::SampleRecord> records = {{1, -2, 3}, {1000, 300, 70000}};
    const auto back = presets::parseSampleStroke(presets::encodeSampleStroke(records));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].x, 1000);
    EXPECT_EQ(back[0].y, -2);
    EXPECT_EQ(back[1].p, 70000);
    Bytes ragged = presets::encodeSampleStroke(records);
    ragged.pop_back();  // a short last record is not read
    EXPECT_EQ(presets::parseSampleStroke(ragged).size(), 1u);
}

TEST(GalleryRules, CanvasFilesMatchTheirEndingExactlyAndPicturesInAnyCase) {
    const struct {
        std::string path;
        bool listed;
    } cases[] = {{"a/image0.img", true},  {"a/B.PNG", true},      {"a/c.Jpeg", true},      {"a/d.jpg", true},
                 {"a/image0.IMG", false}, {"a/notes.txt", false}, {"a/image0.wcp", false}, {"a/x.drawrecord", false}};
    for (const auto& [path, listed] : cases) EXPECT_EQ(gallery::isListed(path), listed) << path;
}

}  // namespace
}  // namespace vt
