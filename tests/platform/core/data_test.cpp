/*
 * Checks the core data helpers by round trips and by the failures they must report: files, JSON,
 * encryption and hashing, archives, and bitmaps. The file tests work in a temporary folder that
 * their fixture creates and removes, while the others stay in memory. Broken input is expected to
 * end in an exception rather than a partial result, so most tests pair a good case with cut,
 * tampered or oversized data.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/core/archive.h"
#include "platform/core/bitmap.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/devices/window.h"

namespace vt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A folder of the test's own.
class Folder : public testing::Test {
protected:
    // mkdtemp creates the folder and overwrites the six X's in m_path with a unique ending. The
    // member initializer has therefore already run when path() is first used, and path() always
    // sees the final name.
    Folder() {
        if (!mkdtemp(m_path.data())) throw std::runtime_error("no temporary folder");
    }
    ~Folder() override { std::filesystem::remove_all(m_path); }
    std::string path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path = testing::TempDir() + "veltrassin-data-XXXXXX";
};

using Files = Folder;

TEST_F(Files, AnUnfinishedReplacementLeavesTheOldFileWhole) {
    files::writeText(path("settings.json"), "old");
    {
        // Goes out of scope without commit(), so the destructor has to discard the new text and
        // leave neither a changed target nor a leftover file.
        files::AtomicFile replacement(path("settings.json"));
        replacement.write(asBytes("new but never committed"));
    }
    EXPECT_EQ(files::readText(path("settings.json")), "old");
    EXPECT_THAT(files::list(path("")), ElementsAre(path("settings.json")));  // nothing left beside it

    files::AtomicFile replacement(path("settings.json"));
    replacement.write(asBytes("new"));
    replacement.commit();
    EXPECT_EQ(files::readText(path("settings.json")), "new");
    EXPECT_THROW(files::writeText(path("missing/folder/file"), "x"), std::runtime_error);
    EXPECT_THROW(files::read(path("nothing")), std::runtime_error);
}

TEST_F(Files, ListsNamesFreeIndicesAndKeepsDriveLettersUnderARoot) {
    for (const char* name : {"image0.img", "image1.img", "image1.png", "notes.txt"}) files::writeText(path(name), "");
    EXPECT_THAT(files::list(path(""), ".img"), ElementsAre(path("image0.img"), path("image1.img")));
    // Indices 0 and 1 are taken by .img files, so 2 is the first free one. With a limit of 2 in
    // the next check, only 0 and 1 may be tried, and the empty string reports that none is free.
    EXPECT_EQ(files::firstFreeName(path("image"), ".img", 2000), path("image2.img"));
    EXPECT_EQ(files::firstFreeName(path("image"), ".img", 2), "");
    EXPECT_EQ(files::normalized("/a/b/../c//d/./e"), "/a/c/d/e");
    EXPECT_EQ(files::withEnding("/x/draw3.json", ".png"), "/x/draw3.png");
    EXPECT_EQ(files::stem("/x/draw3.json"), "draw3");

    files::setDriveRoot(path("drives"));
    // With a root set, the drive letter becomes a plain folder below it: "d:/pictures" lands in
    // "drives/d/pictures".
    files::createFolder("d:/pictures");
    files::writeText("d:/pictures/BrushPressureTest.png", "png");
    EXPECT_EQ(files::readText(path("drives/d/pictures/BrushPressureTest.png")), "png");
    // The root is set through a free function and outlives this fixture, so it is cleared before
    // the folder is deleted and other tests run.
    files::setDriveRoot("");
}

struct Point {
    // A default outside the values used for p in these tests, so a field absent from the JSON can
    // be told from one that was read.
    float x = 0, y = 0, p = -1;
    VT_FIELDS(x, y, p)
};
enum class Tool { Brush = 0, Eraser = 5 };
struct Stroke {
    std::string name = "unnamed";
    Tool tool = Tool::Brush;
    bool closed = false;
    int64_t started = 0;
    Vec3 offset{0};
    Color color = White;
    std::vector<Point> points;
    VT_FIELDS(name, tool, closed, started, offset, color, points)
};

TEST(Json, WritesRecordsInFieldOrderAndReadsThemBack) {
    Stroke stroke{.name = "笔刷 \"a\"", .tool = Tool::Eraser, .started = 1'700'000'000'000, .offset = {1, -2.5f, 0}};
    // The second point carries NaN, which standard JSON cannot express; it must still come back as
    // NaN. It needs isnan below because NaN never compares equal to itself.
    stroke.points = {{1, 2, 0.5f}, {3, 4, NAN}};
    const std::string text = json::stringify(stroke);
    EXPECT_THAT(text, testing::StartsWith(R"({"name":"笔刷 \"a\"","tool":5,"closed":false,"started":1700000000000,)"
                                          R"("offset":{"x":1,"y":-2.5,"z":0},"color":{"r":1,"g":1,"b":1,"a":1},)"));
    const Stroke back = json::parse<Stroke>(text);
    EXPECT_EQ(back.name, stroke.name);
    EXPECT_EQ(back.tool, Tool::Eraser);
    EXPECT_EQ(back.started, stroke.started);
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(back.points[0].p, 0.5f);
    EXPECT_TRUE(std::isnan(back.points[1].p));

    // Absent fields keep their defaults, unknown ones are skipped, and a null array element is
    // dropped, leaving one point with x 7 and p still -1.
    const Stroke partial = json::parse<Stroke>(R"({"closed": true, "unknown": [1, 2], "points": [null, {"x": 7}]})");
    EXPECT_EQ(partial.name, "unnamed");
    EXPECT_TRUE(partial.closed);
    ASSERT_EQ(partial.points.size(), 1u);
    EXPECT_EQ(partial.points[0].x, 7);
    EXPECT_EQ(partial.points[0].p, -1);
    EXPECT_EQ(json::parse<Point>(R"({"x": Infinity})").x, INFINITY);

    EXPECT_THROW(json::parse<Stroke>(R"({"closed": "yes"})"), json::Error);
    EXPECT_THROW(json::parse<Stroke>(R"({"points": [)"), json::Error);
    // Nesting this deep would overflow the stack of a recursive parser.
    EXPECT_THROW(json::parse<Stroke>(std::string(200'000, '[') + std::string(200'000, ']')), json::Error);
}

TEST(Crypto, MatchesPublishedTestVectors) {
    // FIPS-197, appendix C.3, with a block of padding after it.
    std::string key;
    // The key is the 32 bytes 0 to 31. Its first byte is zero, so it must be passed with its
    // length and never as a C string.
    for (int i = 0; i < 32; ++i) key += char(i);
    const Bytes plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                         0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const Bytes cipher = Encrypt(plain, key);
    // Padding is added even when the input fills its block exactly, so 16 bytes become 32. The
    // empty input below likewise relies on a block of padding alone.
    ASSERT_EQ(cipher.size(), 32u);
    const Bytes firstBlock(cipher.begin(), cipher.begin() + 16);
    EXPECT_EQ(sha256(firstBlock), sha256(Bytes{0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea, 0xfc, 0x49, 0x90,
                                               0x4b, 0x49, 0x60, 0x89}));
    EXPECT_EQ(Decipher(cipher, key), plain);
    EXPECT_EQ(Decipher(Encrypt({}, key), key), Bytes{});
    EXPECT_THROW(Decipher(firstBlock, key), std::runtime_error);  // its padding is wrong
    EXPECT_THROW(Decipher(Bytes(15), key), std::runtime_error);

    // Into a buffer of the plain length: the same bytes, whatever the padding; wrong padding or length throws.
    for (const size_t length : {0, 5, 16, 33, 4000}) {
        Bytes text(length);
        for (size_t i = 0; i < length; ++i) text[i] = uint8_t(i * 7 + 3);
        // Prefilled with a marker value so that bytes the decryption fails to write show up as a
        // difference from the text.
        Bytes into(length, 0xee);
        Decipher(Encrypt(text, key), key, into);
        EXPECT_EQ(into, text) << length;
    }
    Bytes sixteen(16);
    EXPECT_THROW(Decipher(firstBlock, key, sixteen), std::runtime_error);
    // The plain text is 16 bytes long, so a buffer one byte short must be refused rather than
    // filled in part.
    Bytes tooShort(15);
    EXPECT_THROW(Decipher(cipher, key, tooShort), std::runtime_error);
    // 20 bytes pad to 32, so the last byte belongs to the second block, which holds 4 bytes of
    // text and 12 of padding.
    Bytes tampered = Encrypt(Bytes(20, 1), key);
    tampered.back() ^= 1;  // the last block, with the padding, deciphers to noise
    Bytes twenty(20);
    EXPECT_THROW(Decipher(tampered, key, twenty), std::runtime_error);

    EXPECT_EQ(sha256(asBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Archive, PacksAndUnpacksWithinALimit) {
    const std::vector<ArchiveEntry> entries = {{"draw3.json", Bytes(5000, '{')}, {"../escape.png", {1, 2, 3}}};
    const Bytes packed = writeArchive(entries);
    EXPECT_LT(packed.size(), 1000u);  // deflated
    const ArchiveReader reader(packed);
    // Names come back exactly as stored and in entry order, including the one that climbs out of
    // its folder. Whoever turns a name into a path has to check it first.
    EXPECT_THAT(reader.names(), ElementsAre("draw3.json", "../escape.png"));
    // The second argument is the largest size accepted after unpacking. The limit is inclusive:
    // 5000 bytes pass at 5000 and throw at 4999.
    EXPECT_EQ(reader.read(0, 5000), Bytes(5000, '{'));
    EXPECT_THROW(reader.read(0, 4999), std::runtime_error);
    EXPECT_EQ(reader.read(1, 3), (Bytes{1, 2, 3}));
    EXPECT_THROW(ArchiveReader(Bytes(100, 7)), std::runtime_error);
}

TEST(Bitmap, SurvivesPngAndRefusesBrokenFiles) {
    startWindowSystem(Display::Headless);
    // Three wide and two high, so (2, 1) is the top right pixel. Marking opposite corners exposes
    // a flipped row order, and the alpha of 128 shows that transparency survives.
    Bitmap picture({3, 2});
    picture.at(0, 0) = {255, 0, 0, 255};  // the bottom left
    picture.at(2, 1) = {0, 0, 255, 128};
    const Bitmap back = Bitmap::decode(picture.encodePng());
    EXPECT_EQ(back, picture);
    EXPECT_EQ(back.scaled({6, 4}).size(), IVec2(6, 4));
    EXPECT_THROW(Bitmap::decode(asBytes("not a picture")), std::runtime_error);
    const Bytes png = picture.encodePng();
    // The first half still begins with a valid PNG signature, so this reaches the handling of
    // truncated data, unlike the plain text above.
    EXPECT_THROW(Bitmap::decode(ByteView(png).first(png.size() / 2)), std::runtime_error);
}

}  // namespace
}  // namespace vt
