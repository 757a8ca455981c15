/*
 * Exercises the building, installing and naming of brush packages, and the stored state that tells
 * whether an installed brush is current. The fixture gives a test its own folder with a "draw"
 * subfolder as the install target. Its helpers turn a list of entries into a zip there and install
 * it, so a test states only the entries and the files it expects afterwards. Log lines go into a
 * list, which lets a test check what was reported when a load fails without throwing.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "cloud/cloud_files.h"
#include "cloud/cloud_package.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace vt::cloud {
namespace {

class CloudPackageTest : public testing::Test {
protected:
    CloudPackageTest()
        : folder(testing::TempDir() + "/cloud-" + testing::UnitTest::GetInstance()->current_test_info()->name()) {
        // A run that was cut short skips the destructor, so old files are cleared first; otherwise
        // they could satisfy or spoil the checks on what was installed.
        std::filesystem::remove_all(folder);
        files::createFolder(folder + "/draw");
        previous = setLogSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    ~CloudPackageTest() override {
        // The sink holds `this` and appends to `logged`, so the former sink goes back before the
        // members are destroyed.
        setLogSink(previous);
        std::filesystem::remove_all(folder);
    }

    // Writes to the same download.zip on each call, so a returned path holds the entries of the
    // latest call only.
    std::string package(const std::vector<ArchiveEntry>& entries) {
        const std::string path = folder + "/download.zip";
        files::write(path, writeArchive(entries));
        return path;
    }
    // The last argument decides whether the JSON text is a brush. Here a leading '{' is enough, so
    // "{}" passes and "[1]" is refused.
    std::string install(const std::vector<ArchiveEntry>& entries, const std::string& id = "b1") {
        return InstallCloudBrushPackage(package(entries), id, folder + "/draw",
                                        [](std::string_view text) { return text.starts_with('{'); });
    }
    static Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

    std::string folder;
    std::vector<std::string> logged;
    LogSink previous;
};

TEST_F(CloudPackageTest, PacksThePresetItsThumbnailAndItsHeightPreview) {
    files::writeText(folder + "/draw/draw3.json", "{\"size\":40}");
    files::writeText(folder + "/draw/draw3.png", "png");
    Bytes built = BuildBrushCloudPackage(folder + "/draw/draw3.json", folder + "/draw/draw3.png");
    EXPECT_THAT(ArchiveReader(built).names(), testing::ElementsAre("draw3.json", "draw3.png"));

    // The call still names only the preset and its png: the height preview is found beside the
    // preset by its name, draw3 becoming draw3Info.bytes.
    files::writeText(folder + "/draw/draw3Info.bytes", "height");
    built = BuildBrushCloudPackage(folder + "/draw/draw3.json", folder + "/draw/draw3.png");
    const ArchiveReader archive(built);
    EXPECT_THAT(archive.names(), testing::ElementsAre("draw3.json", "draw3.png", "draw3Info.bytes"));
    EXPECT_EQ(archive.read(0, 100), bytes("{\"size\":40}"));
}

TEST_F(CloudPackageTest, InstallsUnderTheSanitisedIdWhateverTheEntriesAreCalled) {
    const std::string json = install({{"../../evil.json", bytes("{\"a\":1}")},
                                      {"x.jpg", bytes("jpg")},
                                      {"dir/y.png", bytes("png")},
                                      {"zInfo.bytes", bytes("h")}},
                                     "../id 7");
    // In "../id 7" the two dots, the slash and the space each become '_', giving "___id_7"; after
    // the prefix "cloud_" that makes four underscores in a row.
    EXPECT_EQ(json, folder + "/draw/cloud____id_7.json");
    EXPECT_EQ(files::readText(json), "{\"a\":1}");
    // The jpg comes first in the archive, yet the png is the one installed.
    EXPECT_EQ(files::readText(folder + "/draw/cloud____id_7.png"), "png");
    EXPECT_EQ(files::readText(folder + "/draw/cloud____id_7Info.bytes"), "h");
    EXPECT_FALSE(files::exists(folder + "/evil.json"));

    // A png before a jpg also wins; a reinstall without a height preview removes the old one.
    install({{"b.json", bytes("{}")}, {"p.png", bytes("png2")}, {"q.jpeg", bytes("jpg")}}, "../id 7");
    EXPECT_EQ(files::readText(folder + "/draw/cloud____id_7.png"), "png2");
    EXPECT_FALSE(files::exists(folder + "/draw/cloud____id_7Info.bytes"));
}

TEST_F(CloudPackageTest, RefusesUnsoundPackagesAndWritesNothing) {
    // One byte over the limit for a JSON entry. The error expected below is the one for size,
    // although spaces would not pass as a brush either.
    const Bytes bomb(MaxJsonEntryBytes + 1, ' ');
    const struct {
        const char* name;
        std::vector<ArchiveEntry> entries;
        const char* error;
    } cases[] = {
        {"no json", {{"a.png", bytes("png")}}, BrushJsonMissing},
        {"only an empty json", {{"a.json", {}}, {"a.png", bytes("png")}}, BrushJsonMissing},
        {"no preview", {{"a.json", bytes("{}")}, {"a.gif", bytes("gif")}}, BrushPreviewMissing},
        {"not a brush", {{"a.json", bytes("[1]")}, {"a.png", bytes("png")}}, BrushJsonInvalid},
        {"an oversized json", {{"a.json", bomb}, {"a.png", bytes("png")}}, ZipEntryTooLarge},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        try {
            install(bad.entries);
            ADD_FAILURE() << "installed";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), bad.error);
        }
        // The cases share one folder, so a file left behind by one refusal would also fail the
        // cases after it.
        EXPECT_THAT(files::list(folder + "/draw"), testing::IsEmpty());
    }
    files::writeText(folder + "/not.zip", "not a zip at all");
    EXPECT_THROW(InstallCloudBrushPackage(folder + "/not.zip", "b1", folder + "/draw", {}), std::runtime_error);
}

TEST_F(CloudPackageTest, NamesKeysAndLocalState) {
    // Letter case and slash direction do not change the key, so both spellings of a path lead to
    // the same stored id.
    EXPECT_EQ(GetBrushCloudIdPreferenceKey("C:\\Draw\\Brush.json"), GetBrushCloudIdPreferenceKey("c:/draw/brush.json"));
    EXPECT_EQ(GetBrushCloudIdPreferenceKey("  "), GetBrushCloudIdPreferenceKey("unsaved"));
    EXPECT_THAT(GetBrushCloudIdPreferenceKey(""), testing::MatchesRegex("Veltrassin\\.CloudId\\.[0-9A-F]{24}"));

    EXPECT_EQ(SanitizeCloudBrushFileName("a b/c.d_e-f"), "a_b_c_d_e-f");
    EXPECT_EQ(SanitizeCloudBrushFileName(""), "unknown");
    EXPECT_EQ(SanitizeCloudBrushFileName("画笔7"), "画笔7");

    BrushCloudInfo brush{.brush_id = "b1", .version = "1.0.0", .download_url = "https://x", .sha256 = "ABCDEF"};
    EXPECT_TRUE(IsValidCloudBrushInfo(brush));
    EXPECT_FALSE(IsValidCloudBrushInfo({.brush_id = "b1", .sha256 = "a"}));
    BrushCloudInfo huge = brush;
    huge.package_size = MaxPackageBytes + 1;
    EXPECT_FALSE(IsValidCloudBrushInfo(huge));

    const std::string preset = folder + "/draw/cloud_b1.json";
    // Nothing has been saved yet, and an absent state counts as not current.
    EXPECT_FALSE(IsCloudBrushCurrent(brush, LoadCloudBrushLocalState(folder, "b1")));
    SaveCloudBrushLocalState(folder, brush, preset);
    files::writeText(preset, "{}");
    EXPECT_FALSE(IsCloudBrushCurrent(brush, LoadCloudBrushLocalState(folder, "b1"))) << "no thumbnail yet";
    files::writeText(folder + "/draw/cloud_b1.png", "png");
    // The state was saved with "ABCDEF": hashes are compared without regard to case.
    brush.sha256 = "abcdef";
    EXPECT_TRUE(IsCloudBrushCurrent(brush, LoadCloudBrushLocalState(folder, "b1")));
    brush.version = "1.0.1";
    EXPECT_FALSE(IsCloudBrushCurrent(brush, LoadCloudBrushLocalState(folder, "b1")));

    // A state file that does not parse is treated as no state and logged, not thrown to the
    // caller.
    files::writeText(GetCloudBrushLocalStatePath(folder, "b1"), "{broken");
    EXPECT_FALSE(LoadCloudBrushLocalState(folder, "b1"));
    EXPECT_THAT(logged, testing::Contains(testing::StartsWith("Load cloud brush local state failed: ")));
}

}  // namespace
}  // namespace vt::cloud
