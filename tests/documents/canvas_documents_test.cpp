// Saving, the autosave, export, opening and importing, in the running application.
#include "documents/canvas_documents.h"

#include <build_settings.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>

#include "documents/draw_process.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "support/app_test.h"
#include "support/full_disk.h"

// Handed to posix_spawn so that the child process gets the environment of the test.
extern char** environ;

namespace vt {
namespace {

using testing::HasSubstr;

// Looked up on each call because tests launch the application again halfway through; a reference
// kept from before could belong to the earlier scene.
bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
CanvasDocuments& documents() { return *scene().find<CanvasDocuments>("buffer"); }

// The pixels of a whole painting, compared by value. Equality covers the number of layers and
// their order as well as the composite.
struct Pictures {
    std::vector<Bitmap> layers;
    Bitmap composite;
    bool operator==(const Pictures&) const = default;
};

// Puts three bitmaps per layer in the list, in the order layer, data, info, so a canvas of two
// layers gives six.
Pictures pictures() {
    Pictures shown;
    for (const LayerPtr& layer : controller().layerStack().layers()) {
        shown.layers.push_back(layer->layer->read());
        shown.layers.push_back(layer->data->read());
        shown.layers.push_back(layer->info->read());
    }
    shown.composite = controller().canvas().texture->read();
    return shown;
}

// The application is already running when a test body starts. Tests that need the data folder to
// themselves call quit() first.
class Documents : public AppTest {
protected:
    Documents() { launch(); }

    /// Two layers with paint on each.
    void paint() { run("stroke 300 300 900 400 20\n color 200 40 30\n command add_layer\n stroke 400 200 800 550 20"); }
    std::string lib(const std::string& name = "") const { return path("lib/" + name); }
};

TEST_F(Documents, SaveAndOpenGiveTheSameLayers) {
    paint();
    const Pictures painted = pictures();
    run("command save\nsettle");
    // With no path set, the first save takes the free name image0.img and remembers it in
    // m_filePath. Later saves reuse that path, while save_as moves on to image1.img.
    EXPECT_EQ(controller().m_filePath, lib("image0.img"));
    EXPECT_THAT(run("status"), HasSubstr("saved"));
    run("command save\nsettle");
    EXPECT_FALSE(files::exists(lib("image1.img"))) << "a second save writes the same file";
    run("command save_as\nsettle");
    EXPECT_TRUE(files::exists(lib("image1.img")));

    // Replaces the painting with a blank canvas of another size, so the equality below can only
    // come from the file.
    controller().onSetPaper({300, 200});
    documents().onLoadImage(lib("image0.img"));
    EXPECT_EQ(controller().m_filePath, lib("image0.img"));
    EXPECT_EQ(controller().layerStack().count(), 2);
    EXPECT_TRUE(pictures() == painted);
    EXPECT_FALSE(controller().layerStack().back()) << "the history begins at the loaded state";
}

TEST_F(Documents, DamagedFilesChangeNothing) {
    paint();
    run("command save\nsettle");
    const Bytes good = files::read(lib("image0.img"));
    // The open canvas differs from the saved one in size and content, so even a partly applied
    // load would show.
    controller().onSetPaper({320, 240});
    run("stroke 100 100 300 300 10");
    const Pictures before = pictures();

    Bytes flipped = good;
    // The fifth byte from the end lies in the last enciphered 16-byte block. Changing it garbles
    // that whole block on deciphering, padding included, while the length of the file stays right.
    flipped[good.size() - 5] ^= 0xff;
    const std::pair<const char*, Bytes> damaged[] = {
        {"short", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"flipped", flipped},
        {"foreign", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"empty", {}},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        files::write(lib(name + std::string(".img")), bytes);
        // Cleared before the load, so a path set by a failed load is caught. The canvas itself is
        // not reset between cases: it must still equal `before` after the last one.
        controller().m_filePath = "";
        documents().onLoadImage(lib(name + std::string(".img")));
        EXPECT_EQ(controller().m_filePath, "");
        EXPECT_EQ(controller().canvas().size(), IVec2(320, 240));
        EXPECT_TRUE(pictures() == before);
        EXPECT_THAT(controller().statusText(), HasSubstr("cannot be opened"));
    }
}

TEST_F(Documents, OpeningTakesTheGroundOfTheCanvasTypeAndKeepsTheHeaderInRange) {
    run("command save\nsettle");
    // A real saved canvas serves as the template. Each case changes only its header fields and
    // writes it again with the same key, so the pictures stay valid and the load must succeed.
    CanvasFile file = canvas_file::read(files::read(lib("image0.img")), build::CanvasKey);
    struct Case {
        int canvasType, paperType;
        CanvasPaperLook look;
        bool metalGround;
        int storedPaperType;
        CanvasPaperLook live;  ///< smoothness, metal, relief and grain in the settings; the live paper scale
    };
    // Out-of-range numbers are brought into range, not refused. In the third case {5, -1, -1e30,
    // 1e30, 3e38} becomes {1, 0, 0, 1, 4}: the first four are held to 0..1 and the paper scale to
    // at most 4. Scales of 0 and -5 become 0.01. Paper types 2147483647 and -100 both fall back to
    // 0.
    const Case cases[] = {
        {1, 1, {0.5f, 0.25f, 0.75f, 0.125f, 2}, false, 1, {0.5f, 0.25f, 0.75f, 0.125f, 2}},
        {2, 0, {0.5f, 0.25f, 0.75f, 0.125f, 0.5f}, true, 0, {0.5f, 0.25f, 0.75f, 0.125f, 0.5f}},
        {0, 2147483647, {5, -1, -1e30f, 1e30f, 3e38f}, false, 0, {1, 0, 0, 1, 4}},
        {1, -100, {0.5f, 0.5f, 0.5f, 0.5f, 0}, false, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.01f}},
        {1, 1, {0.5f, 0.5f, 0.5f, 0.5f, -5}, false, 1, {0.5f, 0.5f, 0.5f, 0.5f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperType);
        file.canvasType = c.canvasType;
        file.paperType = c.paperType;
        file.look = c.look;
        files::write(lib("edited.img"), canvas_file::write(file, build::CanvasKey));
        documents().onLoadImage(lib("edited.img"));
        bufferTemp& buffer = controller();
        // Stops here if the load was refused; the checks below would otherwise read the settings
        // left by the previous case.
        ASSERT_EQ(buffer.m_filePath, lib("edited.img"));
        // Canvas type 2 takes m_map_material_a; the types 0 and 1 tried here take
        // m_map_material_b.
        EXPECT_EQ(buffer.paperMaterial(), c.metalGround ? buffer.m_map_material_a : buffer.m_map_material_b);
        EXPECT_EQ(buffer.m_sysInfo.paper_type, c.storedPaperType);
        const SysInfo& settings = buffer.m_sysInfo;
        EXPECT_EQ((CanvasPaperLook{settings.m_smoothess, settings._metallic, settings._map_scale,
                                   settings._paper_grain_scale, buffer.m_paper_scale}),
                  c.live);
    }
}

TEST_F(Documents, TheAutosaveComesBackAndADamagedOneIsSetAside) {
    paint();
    // Enough strokes, followed by 2.5 seconds, for the autosave to be written. The last one runs
    // from x = 1030 to x = 1050, as i ends at 31.
    for (int i = 0; i < 32; ++i) run("stroke {} 150 {} 500 6", 100 + i * 30, 120 + i * 30);
    run("seconds 2.5\nsettle");
    ASSERT_TRUE(files::exists(lib("_save.img")));
    EXPECT_FALSE(files::exists(lib("_save.temp")));
    const Pictures painted = pictures();
    // The autosave is stored with the plain flag set, unlike a manual save.
    EXPECT_TRUE(canvas_file::read(files::read(lib("_save.img")), build::CanvasKey).plain);

    launch();
    EXPECT_TRUE(pictures() == painted);
    // Undo has nothing to return to: the history begins at the restored painting.
    EXPECT_FALSE(controller().layerStack().back());

    // Killed between its two renames: the whole "_save.temp" is the newest painting, and the older autosave's side
    // file does not wet it; a "_save.temp" that does not read is deleted.
    const Bytes autosave = files::read(lib("_save.img"));
    // Recreates the moment when the new autosave is complete under its temporary name but has not
    // yet taken the final one.
    files::rename(lib("_save.img"), lib("_save.temp"));
    files::write(lib("_save.wcp"), Bytes(64, 1));
    launch();
    EXPECT_TRUE(pictures() == painted);
    // The temporary file is moved into place byte for byte, not written again.
    EXPECT_EQ(files::read(lib("_save.img")), autosave);
    EXPECT_FALSE(files::exists(lib("_save.temp")));
    EXPECT_FALSE(files::exists(lib("_save.wcp")));
    // One byte short, so it does not read. The sound _save.img beside it must win, and the cut
    // file must go.
    files::write(lib("_save.temp"), Bytes(autosave.begin(), autosave.end() - 1));
    launch();
    EXPECT_TRUE(pictures() == painted);
    EXPECT_FALSE(files::exists(lib("_save.temp")));

    // Long enough to contain a full header, but its width reads as 0x07070707, far beyond a real
    // canvas. The application starts with a blank canvas and keeps the file under another name
    // instead of deleting it.
    files::write(lib("_save.img"), Bytes(5000, 7));
    launch();
    EXPECT_EQ(controller().layerStack().count(), 1);
    EXPECT_EQ(controller().m_filePath, "");
    EXPECT_FALSE(files::exists(lib("_save.img")));
    EXPECT_TRUE(files::exists(lib("_save.img.damaged")));
    // By now _save.img has been set aside, so this side file belongs to no canvas and is removed
    // at the next start.
    files::write(lib("_save.wcp"), Bytes(64, 1));
    launch();
    EXPECT_FALSE(files::exists(lib("_save.wcp"))) << "no side file outlives its canvas";
}

TEST_F(Documents, AManualSaveRemovesTheAutosaveAndAFullFolderOverwritesNothing) {
    paint();
    for (const char* name : {"_save.img", "_save.wcp", "_save.temp"}) files::write(lib(name), Bytes{1});
    run("command save\nsettle");
    for (const char* name : {"_save.img", "_save.wcp", "_save.temp"}) EXPECT_FALSE(files::exists(lib(name))) << name;

    // Without a path, the next save has to search for a free number instead of writing over its
    // own file.
    controller().m_filePath.clear();
    // Takes every number below the limit. This also replaces the canvas just saved as image0.img
    // with "x", so any later write to that name is visible.
    for (int i = 0; i < CanvasDocuments::FileIndexLimit; ++i) files::writeText(lib(fmt::format("image{}.img", i)), "x");
    run("command save\nsettle");
    EXPECT_THAT(controller().statusText(), HasSubstr("taken"));
    EXPECT_EQ(files::readText(lib("image1999.img")), "x");
    EXPECT_EQ(files::readText(lib("image0.img")), "x");
}

TEST_F(Documents, ExportShowsTheWholeCanvasWhereverTheViewIs) {
    run("stroke 60 140 1180 620 20");  // from below the brush list at the top left
    // Moves the view and halves its scale. The export must still be the full canvas, at twice its
    // size in each direction.
    controller().m_target->setLocalPosition({3, -2, controller().m_target->localPosition().z});
    controller().m_target->setLocalScale({0.5f, 0.5f, 1});
    run("command saveToPNG\nsettle");
    const Bitmap exported = Bitmap::decode(files::read(path("export/image0.png")));
    EXPECT_EQ(exported.size(), controller().canvas().size() * 2);
    // The stroke runs from the top left to the bottom right: paint there, the warm ground in the other corners.
    const auto painted = [&](Vec2 at) {
        // Positions are fractions of the picture with y counted from the bottom: the start of the
        // stroke at the top left is found at {0.05, 0.8}.
        const Pixel p = exported.at(int(at.x * float(exported.width)), int(at.y * float(exported.height)));
        // Paint is dark and the ground light, so a channel sum below 550 out of 765 counts as
        // paint.
        return p.r + p.g + p.b < 550;
    };
    EXPECT_TRUE(painted({0.5f, 0.5f}));
    EXPECT_TRUE(painted({0.05f, 0.8f}));
    EXPECT_TRUE(painted({0.95f, 0.1f}));
    EXPECT_FALSE(painted({0.95f, 0.95f}));
    EXPECT_FALSE(painted({0.05f, 0.05f}));
    // Where the bars and the slider column stand on screen, the export shows the warm ground, not a grey panel.
    for (const Vec2 at : {Vec2{0.5f, 0.03f}, Vec2{0.97f, 0.5f}, Vec2{0.02f, 0.3f}}) {
        const Pixel p = exported.at(int(at.x * float(exported.width)), int(at.y * float(exported.height)));
        // A grey panel has nearly equal channels. The warm ground has more red than blue, by over
        // 6 steps here.
        EXPECT_GT(int(p.r), int(p.b) + 6) << at.x << " " << at.y;
    }
}

TEST_F(Documents, PicturesBecomeOneLayerCanvasesOfTheirSize) {
    Bitmap picture({1200, 800}, Pixel{30, 90, 200, 255});
    files::write(path("picture.png"), picture.encodePng());
    // Set beforehand so that the check below shows the path being cleared, not merely staying
    // empty.
    controller().m_filePath = lib("kept.img");
    documents().onLoadImage(path("picture.png"));
    EXPECT_EQ(controller().canvas().size(), IVec2(1200, 800));
    EXPECT_EQ(controller().layerStack().count(), 1);
    EXPECT_EQ(controller().m_filePath, "") << "a picture never becomes the document";
    EXPECT_EQ(controller().layerStack().layers().front()->layer->read().at(600, 400), (Pixel{30, 90, 200, 255}));

    Bitmap tall({100, 3000}, Pixel{200, 30, 30, 255});
    files::write(path("tall picture ü.png"), tall.encodePng());
    documents().onLoadImage(path("tall picture ü.png"));
    // Ten times as tall as wide at most: the picture is fitted in whole, in proportion, on blank ground.
    const IVec2 size = controller().canvas().size();
    // The 3000 rows are cut to ten times the width of 100, so the picture is drawn at a third of
    // its size, about 33 pixels wide and centred. Column 50 is therefore red down to the last row,
    // and column 2 stays transparent.
    EXPECT_EQ(size, IVec2(100, 1000));
    const Bitmap layer = controller().layerStack().layers().front()->layer->read();
    EXPECT_EQ(layer.at(50, 500).r, 200);
    EXPECT_EQ(layer.at(50, 999).r, 200);
    EXPECT_EQ(layer.at(2, 500).a, 0);

    files::writeText(path("broken.png"), "not a picture");
    documents().onLoadImage(path("broken.png"));
    // A picture that does not decode leaves the canvas of the previous load in place.
    EXPECT_EQ(controller().canvas().size(), size);
    EXPECT_THAT(controller().statusText(), HasSubstr("cannot be opened"));
}

TEST_F(Documents, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    // The child processes work on the same data folder, so the application of the fixture has to
    // be gone first.
    quit();
    const std::string drive = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "veltrassin-drive";
    const std::string script = path("save.drive");
    std::string lines;
    // All forty saves go to image0.img, so a kill at a random moment has a good chance of landing
    // inside one that replaces an existing file.
    for (int i = 0; i < 40; ++i)
        lines += fmt::format("stroke {} 200 {} 500 4\ncommand save\nsettle\n", 100 + i * 20, 300 + i * 20);
    files::writeText(script, lines);
    // A fixed seed gives the same series of waits, between 1500 and 2999 ms, on each run.
    std::mt19937 random(7);
    for (int attempt = 0; attempt < 6; ++attempt) {
        std::vector<std::string> words{drive, "--data", path(), script};
        std::vector<char*> argv;
        // posix_spawn takes writable char pointers. They point into `words`, which must stay
        // unchanged until the call returns, and the list ends with a null pointer.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, drive.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 + random() % 1500));
        kill(child, SIGKILL);
        // Waits until the process has really ended, so that nothing is still writing when the file
        // is read or the next child starts on the folder.
        waitpid(child, nullptr, 0);
        // Killed before its first save was complete: having no file yet is a valid outcome.
        if (!files::exists(lib("image0.img"))) continue;
        EXPECT_NO_THROW(canvas_file::read(files::read(lib("image0.img")), build::CanvasKey)) << attempt;
    }
    // Runs straight after the last kill, with no further start that could tidy the folder, so an
    // interrupted write may leave no ".tmp" name behind.
    for (const std::string& left : files::list(lib(), "")) EXPECT_THAT(left, testing::Not(HasSubstr(".tmp"))) << left;
}

TEST_F(Documents, WritesThatFindTheDiskFullSayWhatFailedAndKeepWhatWasThere) {
    quit();
    files::createFolder(lib());
    // 40 << 20 is 41,943,040 bytes, or 40 MiB. The limited disk is set up between quit() and
    // launch(), while the application has no file open in the folder.
    FullDisk disk(lib(), 40 << 20);
    launch();
    paint();
    run("command save\nsettle\nkey F5\nstroke 200 200 600 300 8\nkey F8");
    // Reference copies, taken while there was still room; both files must be identical to them
    // after the failed writes.
    const Bytes canvas = files::read(lib("image0.img"));
    const std::string record = files::readText(lib("image0.drawrecord"));
    disk.fill();

    // Recording starts and stops all the same; each failed write is named, with the disk's own reason.
    run("key F5");
    EXPECT_THAT(controller().statusText(), HasSubstr("save draw record failed"));
    EXPECT_THAT(controller().statusText(), HasSubstr(disk.reason()));
    run("stroke 300 300 700 400 8\nkey F8");
    // F8 ends the recording even though the record could not be written, so the recorder is not
    // stuck in its recording state.
    EXPECT_FALSE(scene().find<DrawProcess>("buffer")->m_recordDrawProcess);
    EXPECT_THAT(controller().statusText(), HasSubstr("save draw record failed"));
    EXPECT_THAT(controller().statusText(), HasSubstr(disk.reason()));
    EXPECT_EQ(files::readText(lib("image0.drawrecord")), record);
    run("command saveDrawRecord");
    EXPECT_THAT(controller().statusText(), HasSubstr("save draw record failed"));

    run("command save\nsettle");
    EXPECT_THAT(controller().statusText(), HasSubstr("Save failed"));
    EXPECT_THAT(controller().statusText(), HasSubstr(disk.reason()));
    EXPECT_EQ(files::read(lib("image0.img")), canvas);

    // Enough paint and time to set off an autosave, which also fails and must report the reason of
    // the disk.
    for (int i = 0; i < 32; ++i) run("stroke {} 150 {} 500 6", 100 + i * 30, 120 + i * 30);
    run("seconds 2.5\nsettle");
    EXPECT_THAT(controller().statusText(), HasSubstr(disk.reason()));
    EXPECT_FALSE(files::exists(lib("_save.img")));
    // Only the files from before the disk was full and the filler may remain. A half-written or
    // temporary file would be reported by its name.
    for (const std::string& left : files::list(lib(), "")) {
        EXPECT_THAT((std::vector<std::string>{"image0.img", "image0.wcp", "image0.drawrecord", FullDisk::FillerName}),
                    testing::Contains(std::filesystem::path(left).filename().string()));
    }
}

TEST_F(Documents, ACanvasWriteCutOffByAFullDiskSaysTheDiskIsFull) {
    quit();
    files::createFolder(lib());
    FullDisk disk(lib(), 40 << 20);
    launch();
    paint();
    disk.fill(1 << 20);  // room for the header and a picture or two, not for the whole canvas
    run("command save\nsettle");
    EXPECT_THAT(controller().statusText(), HasSubstr("Save failed"));
    EXPECT_THAT(controller().statusText(), HasSubstr(disk.reason()));
    // No earlier save exists here, so a failed write must leave no file at all, rather than a cut
    // one that looks like a canvas.
    EXPECT_FALSE(files::exists(lib("image0.img")));
}

}  // namespace
}  // namespace vt
