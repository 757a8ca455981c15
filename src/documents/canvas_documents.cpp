/*
 * Saves, autosaves, exports and loads the painting, and turns picture files into canvases.
 * Commands and the frame check start OnShow, where capture reads the textures back for canvas_file
 * to serialise; the way in runs from load through canvas_file::read to apply, which uploads the
 * layers. Both directions share the controller's m_filePath, which restoreAutosave borrows for a
 * while. Order matters on loading: the file is checked in full before onSetPaper replaces the
 * canvas, then come the layers, the side file and the history.
 */
#include "documents/canvas_documents.h"

#include <build_settings.h>

#include <chrono>

#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/text.h"
#include "platform/gpu/device.h"
#include "platform/runtime.h"
#include "platform/scene/camera.h"

namespace vt {
namespace {

constexpr const char* NotePanel = "noteText_show";

// Goes by the ending of the name alone, ignoring case, so "Scan.PNG" counts and the bytes are not
// looked at. onLoadImage and getImage use the answer to keep pictures away from the canvas reader.
bool isPicture(const std::string& path) {
    const std::string lower = lowerCase(path);
    return lower.ends_with(".jpg") || lower.ends_with(".jpeg") || lower.ends_with(".png");
}

CanvasSizeRules sizeRules() { return {CanvasSizeRules::maxSideFor(gpu::limits().maxTextureSize), screen().size()}; }

/// The picture resized, without distortion, to lie inside a canvas the device allows, centred on blank ground.
Bitmap fitted(const Bitmap& picture, IVec2 canvas) {
    if (picture.size() == canvas) return picture;
    // The smaller ratio makes both sides fit: a 4000 x 1000 picture in a 1000 x 1000 canvas gets
    // min(0.25, 1) = 0.25, becomes 1000 x 250 and is placed at (0, 375).
    const float scale = std::min(float(canvas.x) / float(picture.width), float(canvas.y) / float(picture.height));
    // Rounding can take the short side of a very thin picture to 0, hence the floor of 1. The cap
    // in the next step keeps the copy inside the canvas.
    const IVec2 size = glm::max(IVec2(1), IVec2(glm::round(Vec2(picture.size()) * scale)));
    const Bitmap resized = picture.scaled(glm::min(size, canvas));
    Bitmap result(canvas, Pixel{255, 255, 255, 0});
    const IVec2 at = (canvas - resized.size()) / 2;
    for (int y = 0; y < resized.height; ++y)
        for (int x = 0; x < resized.width; ++x) result.at(at.x + x, at.y + y) = resized.at(x, y);
    return result;
}

/// The canvas a picture becomes: its own size where the limits allow, else the nearest size that holds it unshrunk
/// in proportion.
IVec2 canvasFor(IVec2 picture) {
    const CanvasSizeRules rules = sizeRules();
    Vec2 size(picture);
    // The long side is brought down first, then the short side up. With a maxSide of 4096, 8192 x
    // 4096 becomes 4096 x 2048. For a thin strip the second step can push the long side past
    // maxSide again, so sanitize has the last word.
    if (const float longest = std::max(size.x, size.y); longest > float(rules.maxSide))
        size *= float(rules.maxSide) / longest;
    if (const float shortest = std::min(size.x, size.y); shortest < float(CanvasSizeRules::MinCanvasSize))
        size *= float(CanvasSizeRules::MinCanvasSize) / std::max(shortest, 1.f);
    return rules.sanitize(IVec2(glm::round(size)));
}

}  // namespace

CanvasDocuments::CanvasDocuments(bufferTemp& controller) : m_controller(controller) {}

// The handlers capture this, so the component has to outlive the command table's use of them.
// Saving runs as a routine over frames, while load does its work inside the command.
void CanvasDocuments::onStart() {
    using Group = CommandTable::Group;
    CommandTable& commands = m_controller.commands();
    commands.add("save", Group::Debounced, [this](auto&) { start(OnShow(SaveKind::Manual)); });
    // With the path cleared, OnShow takes the first free image name instead of writing over the
    // current document.
    commands.add("save_as", Group::Debounced, [this](auto&) {
        m_controller.m_filePath.clear();
        start(OnShow(SaveKind::Manual));
    });
    commands.add("saveToPNG", Group::Debounced, [this](auto&) { start(OnShow(SaveKind::Export)); });
    commands.add("load", Group::Debounced, [this](auto&) { load(); });
    commands.add("loadFromPNG", Group::Debounced, [this](auto&) {
        const Environment& platform = environment();
        if (platform.platform == PlatformKind::Android) {
            platform.callHost("getImage", "");
        } else if (platform.platform == PlatformKind::Windows || platform.platform == PlatformKind::MacOs) {
            m_controller.showText(
                m_controller.getString("把PNG或者JPG格式的文件放入这个文件夹即可导入: ") + workFolder() + "/lib/",
                NotePanel);
        }
    });
    for (const char* name : {"clear_button", "exit_button"}) {
        commands.add(name, Group::Debounced, [this](const std::string& command) {
            // The autosave goes first, so that a discarded painting does not come back through
            // restoreAutosave.
            removeAutosave();
            m_controller.onPaperMat_f(0);  // the layers stay, blank
            if (command == "exit_button") quitApplication();
        });
    }
}

bool CanvasDocuments::onMessage(std::string_view method, const std::string& argument) {
    if (method == "loadImageFile") {
        loadImage(argument);
        return true;
    }
    return method == "addImage";  // the host's own pictures arrive through loadImageFile
}

std::string CanvasDocuments::workFolder() const {
    const std::string& stored = m_controller.m_sysInfo.workPath;
    return stored.empty() ? m_controller.defaultWorkFolder() : stored;
}

std::string CanvasDocuments::canvasFolder() const {
    return environment().isMobile() ? environment().persistentFolder + "/lib/" : workFolder() + "lib/";
}

std::string CanvasDocuments::exportFolder() const {
    return environment().isMobile() ? environment().cacheFolder + "/export/" : workFolder() + "export/";
}

std::string CanvasDocuments::autosavePath() const { return environment().persistentFolder + "/lib/_save.img"; }

void CanvasDocuments::removeAutosave() const {
    const std::string lib = environment().persistentFolder + "/lib/";
    // Each file has its own try, so one that cannot be deleted does not keep the others alive.
    for (const char* file : {"_save.img", "_save.wcp", "_save.temp"}) {
        try {
            files::remove(lib + file);
        } catch (const std::exception& failure) {
            logWarning("delete autosave failed: {}", failure.what());
        }
    }
}

void CanvasDocuments::tidyAutosave() const {
    const std::string autosave = autosavePath();
    const std::string temp = files::folderOf(autosave) + "/_save.temp";
    const std::string side = files::withEnding(autosave, ".wcp");
    try {
        if (files::exists(temp)) {
            // The autosave is written whole as "_save.temp" and then renamed: one found here is the newest painting,
            // killed between the two steps, unless it does not read.
            bool whole = true;
            try {
                // The result is dropped: this full read serves as the test, because a cut-off file
                // makes it throw.
                canvas_file::read(files::read(temp), build::CanvasKey);
            } catch (const std::exception& failure) {
                whole = false;
                logWarning("the autosave left behind is not used: {}", failure.what());
            }
            if (whole) {
                files::rename(temp, autosave);
                files::remove(side);  // the side file of the older autosave: this painting has dried
            } else {
                files::remove(temp);
            }
        }
        if (!files::exists(autosave)) files::remove(side);
    } catch (const std::exception& failure) {
        logWarning("tidy the autosave failed: {}", failure.what());
    }
}

void CanvasDocuments::fail(const std::string& what, const std::string& reason) {
    logWarning("{} failed: {}", what, reason);
    m_controller.showText(m_controller.getString(what) + " failed: " + reason);
}

// Takes the snapshot without yielding a frame, so the composites and the layers show the same
// moment. The plain flag is just recorded here; canvas_file::write acts on it.
CanvasFile CanvasDocuments::capture(bool plain) const {
    Canvas& canvas = m_controller.canvas();
    CanvasFile file;
    file.width = canvas.width();
    file.height = canvas.height();
    file.canvasType = m_controller.m_canvasType;
    file.paperType = m_controller.m_sysInfo.paper_type;
    file.plain = plain;
    const SysInfo& settings = m_controller.m_sysInfo;
    file.look = {settings.m_smoothess, settings._metallic, settings._map_scale, settings._paper_grain_scale,
                 m_controller.m_paper_scale};
    file.compositeColour = canvas.texture->read();
    file.compositeHeight = canvas.texture_t->read();
    for (const LayerPtr& layer : m_controller.layerStack().layers())
        file.layers.push_back({layer->layer->read(), layer->data->read(), layer->info->read()});
    return file;
}

void CanvasDocuments::writeCanvas(const std::string& target, bool plain) {
    // Captured before the file is opened, so a failed read-back touches no file. Pieces then go
    // out as they are produced, and an exception before commit leaves an earlier file under the
    // target name as it was.
    const CanvasFile canvas = capture(plain);
    files::AtomicFile file(target);
    canvas_file::write(canvas, build::CanvasKey, [&file](ByteView piece) { file.write(piece); });
    m_controller.showText("save..", NotePanel);
    file.commit();
}

Routine CanvasDocuments::OnShow(SaveKind type) {
    // A counter, not a flag, because an export and a save can overlap. Done lives in the coroutine
    // frame and takes the count down on every way out, early co_return included; isBusy reads it.
    ++m_saving;
    struct Done {
        int& count;
        ~Done() { --count; }
    } done{m_saving};
    const std::string lib = environment().persistentFolder + "/lib/";
    try {
        files::createFolder(lib);
    } catch (const std::exception& failure) {
        fail("Save", failure.what());
        co_return;
    }
    m_controller.showText("save", NotePanel);
    if (type == SaveKind::Export) {
        co_await exportPng();
        co_return;
    }

    m_controller.showText("save.", NotePanel);
    std::string target, sidePath;
    try {
        const std::string folder = canvasFolder();
        files::createFolder(folder);
        // An untitled painting gets its name here even when autosaving: with image0.img and
        // image1.img present it becomes image2.img. The autosave does not create that file, but
        // the name is kept in the settings below for later saves.
        if (m_controller.m_filePath.empty()) {
            const std::string free = files::firstFreeName(folder + "image", ".img", FileIndexLimit);
            if (free.empty()) throw std::runtime_error("every name from image0.img to image1999.img is taken");
            m_controller.m_filePath = free;
        }
        // A manual save is enciphered and an autosave is written plain. The path comparison guards
        // a document that is itself the autosave file, which would otherwise be deleted right
        // after being saved.
        if (type == SaveKind::Manual) {
            target = sidePath = m_controller.m_filePath;
            writeCanvas(target, false);
            m_controller.showText(m_controller.getString("Save to") + ": " + target);
            // The autosave is only a safety copy of the document, which is now on disk whole; its side file and
            // whatever a killed autosave left go with it.
            if (files::normalized(target) != files::normalized(autosavePath())) removeAutosave();
        } else {
            target = lib + "_save.temp";
            writeCanvas(target, true);
            m_controller.showText(m_controller.getString("Saved."));
            files::rename(target, autosavePath());  // one step: the old autosave stays until the new one is whole
            sidePath = autosavePath();
        }
    } catch (const std::exception& failure) {
        fail("Save", failure.what());
        co_return;
    }
    // Reached only when the canvas file is in place. sidePath is the final name, not the temporary
    // one, so that load finds the side file by the path it opens.
    saveSideFile(sidePath);
    m_controller.m_button_t = 0;
    m_controller.m_sysInfo.m_filePath = m_controller.m_filePath;
    m_controller.onButton("saveSystemInfo");
    m_controller.showText("saved", NotePanel);
    co_await nextFrame();
}

Routine CanvasDocuments::exportPng() {
    const IVec2 size = m_controller.canvas().size() * 2;
    SceneObject* map = scene().find("map");
    if (!map) {
        fail("Export", "there is no canvas to show");
        co_return;
    }
    // A camera of its own, fixed to the canvas, frames it whole wherever the view has been moved, and sees no
    // widget.
    const Vec2 screenSize(screen().size());
    const Vec2 canvasSize(m_controller.canvas().size());
    SceneObject& framing = scene().create("uiTarget export");
    framing.setParent(map);
    framing.setLocalPosition({0, 0, -10});
    framing.setLocalRotation(NoRotation);
    framing.setLocalScale({1, 1, 1});
    Camera& camera = framing.add<Camera>();
    camera.cullingMask = maskOf(Layer::Default);
    camera.background = Transparent;
    // The height follows the canvas proportions relative to the screen's. At a map scale of 1, a
    // canvas shaped like the screen gives 5; a 1000 x 1000 canvas on a 2000 x 1000 screen gives
    // 1000 / (0.5 x 1000) x 5 = 10.
    camera.orthographicSize = map->lossyScale().x * (canvasSize.y / ((screenSize.y / screenSize.x) * canvasSize.x) * 5);
    camera.setEnabled(false);
    std::string path;
    try {
        Texture picture(size);
        camera.render(picture);
        const Bytes png = picture.read().encodePng();
        const std::string folder = exportFolder();
        files::createFolder(folder);
        path = files::firstFreeName(folder + "image", ".png", FileIndexLimit);
        if (path.empty()) throw std::runtime_error("every name from image0.png to image1999.png is taken");
        files::write(path, png);
    } catch (const std::exception& failure) {
        // The object was created in the scene and does not go with this routine, so both the
        // failing and the successful way out destroy it.
        framing.destroy();
        fail("Export", failure.what());
        co_return;
    }
    framing.destroy();
    logInfo("save{}", path);
    if (environment().platform == PlatformKind::Android) environment().callHost("save", path);
    m_controller.showText(m_controller.getString("Save to") + ": " + path);
    m_controller.showText("save.", NotePanel);
    m_controller.showText("saved", NotePanel);
    co_await nextFrame();
}

void CanvasDocuments::TryStartPendingCanvasAutoSave() {
    // A request stays pending through each early return, so the autosave waits for a quiet moment
    // and is not lost.
    if (!m_canvasAutoSavePending || m_canvasAutoSaveRunning || playbackRunning() || m_controller.draw_image) return;
    // Work still queued would be absent from the textures capture reads, so the queue must have
    // drained and no stroke may be under way by mouse, touch or pen tip.
    if (m_controller.worker().busy() || !m_controller.queue().empty() || m_controller.mouse_t != 0) return;
    const Input& devices = input();
    if (devices.held(Key::Mouse0) || devices.touchCount() > 0 || (devices.pen() && devices.pen()->tip)) return;
    // With the last draw input at 10.0 s, nothing starts before 12.0 s; a new stroke moves that
    // on.
    if (realTime() - m_controller.queue().lastDrawInputTime() < CanvasAutoSaveIdleDelay) return;
    // Cleared before the save starts, so a request queued while it runs is kept and brings another
    // autosave afterwards.
    m_canvasAutoSavePending = false;
    start(RunPendingCanvasAutoSave());
}

Routine CanvasDocuments::RunPendingCanvasAutoSave() {
    m_canvasAutoSaveRunning = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{m_canvasAutoSaveRunning};
    co_await OnShow(SaveKind::Autosave);
}

bool CanvasDocuments::load() {
    const std::string path = m_controller.m_filePath;
    if (path.empty() || !files::exists(path)) return false;
    CanvasFile file;
    try {
        file = canvas_file::read(files::read(path), build::CanvasKey);
        if (file.canvasType < 0 || file.canvasType > 2) throw CanvasFileError("the file's canvas type is unknown");
        // canvas_file::read refuses a file without layers, so front() exists. A size the rules
        // would change is refused, because the stored pixels would no longer match the canvas.
        if (sizeRules().sanitize(file.layers.front().colour.size()) != file.layers.front().colour.size())
            throw CanvasFileError("the painting is larger than this device allows");
    } catch (const std::exception& failure) {
        logWarning("load {} failed: {}", path, failure.what());
        m_controller.showText(m_controller.getString("The file cannot be opened") + ": " + failure.what());
        return false;
    }
    return apply(file, path);
}

// Past onSetPaper there is no way back: the old canvas is replaced and nothing below returns
// false. Checks that can reject a file therefore belong in load.
bool CanvasDocuments::apply(const CanvasFile& file, const std::string& path) {
    bufferTemp& c = m_controller;
    if (!c.onSetPaper({file.width, file.height})) return false;  // the engine has said why, and the painting stays
    c.m_filePath = path;
    // The header is outside input: its paper look is kept to the ranges the settings allow.
    c.m_sysInfo.m_smoothess = ClampFinite(file.look.smoothness, 0, 1, 0.83f);
    c.m_sysInfo._metallic = ClampFinite(file.look.metal, 0, 1, 0);
    c.m_sysInfo._map_scale = ClampFinite(file.look.reliefScale, 0, 1, 0.79f);
    c.m_sysInfo._paper_grain_scale = ClampFinite(file.look.grainScale, 0, 1, 0.45f);
    c.m_paper_scale = ClampFinite(file.look.paperScale, 0.01f, 4, 1);
    c.m_canvasType = file.canvasType;
    c.onPaperMat();  // the ground of the canvas type, shown with the file's look
    c.m_sysInfo.paper_type = file.paperType == 1 ? 1 : 0;

    LayerStack& layers = c.layerStack();
    Canvas& canvas = c.canvas();
    for (size_t i = 0; i < file.layers.size(); ++i) {
        // The first stored layer goes into the single layer of the new canvas; adding one for it
        // would leave an extra blank layer. The file's composite images are not uploaded, they
        // serve the preview.
        DrawLayer& layer = i == 0 && layers.count() == 1 ? *layers.layers().front() : layers.addLayer();
        const CanvasFileLayer& stored = file.layers[i];
        layer.layer->upload(stored.colour);
        layer.data->upload(stored.height);
        canvas.texture_t->upload(stored.height);
        canvas.tex_t->upload(stored.height);
        if (file.canvasType > 0) layer.info->upload(stored.info);
    }
    layers.layer_id = 0;
    loadSideFile(path);  // before the history begins, so that its first step keeps the wet state too
    layers.beginHistoryHere();
    c.reDraw();
    c.hooks->relist_ui();
    return true;
}

void CanvasDocuments::onLoadImage(const std::string& path) {
    if (SceneObject* dialog = scene().find("showImageDlg")) dialog->destroy();
    if (isPicture(path)) return loadImage(path);
    // load takes its path from the controller, so the new one is put there first and the old one
    // returns on failure; a later save then still goes to the painting on screen.
    const std::string previous = m_controller.m_filePath;
    m_controller.m_filePath = path;
    logInfo("load: {}", path);
    m_controller.m_button_t = 0;
    if (!load()) m_controller.m_filePath = previous;  // the status line says why
}

void CanvasDocuments::loadImage(const std::string& path) {
    const auto started = std::chrono::steady_clock::now();
    Bitmap picture;
    try {
        // Decoded before onSetPaper, so an unreadable picture leaves the current painting as it
        // is.
        picture = Bitmap::decode(files::read(path));
    } catch (const std::exception& failure) {
        logWarning("load picture failed: {}", failure.what());
        m_controller.showText(m_controller.getString("The picture cannot be opened") + ": " + failure.what());
        return;
    }
    const IVec2 size = canvasFor(picture.size());
    if (!m_controller.onSetPaper(size)) return;
    DrawLayer& layer = *m_controller.layerStack().layers().front();
    layer.layer->upload(fitted(picture, size));
    m_controller.layerStack().beginHistoryHere();
    m_controller.reDraw();
    m_controller.hooks->relist_ui();
    logInfo("load picture {} in {:.3f} s", path,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void CanvasDocuments::restoreAutosave() {
    // Runs first, because it may turn a finished "_save.temp" into the autosave that the next
    // check looks for.
    tidyAutosave();
    const std::string autosave = autosavePath();
    if (!files::exists(autosave)) return;
    m_controller.m_filePath = autosave;
    m_controller.m_button_t = 0;
    if (load()) {
        // apply has left the autosave's path as the document. The path OnShow stored in the
        // settings goes back, so the next manual save does not land in the autosave.
        m_controller.m_filePath = m_controller.m_sysInfo.m_filePath;
    } else {
        // Kept for whoever wants to rescue it; the painter starts on a blank canvas.
        const std::string aside = autosave + ".damaged";
        try {
            // Any false from load ends up here, a painting too large for this device included.
            // Under the new name it is not tried again next time; if the rename fails, it stays
            // and will be.
            files::rename(autosave, aside);
        } catch (const std::exception& renameFailure) {
            logWarning("set aside the damaged autosave failed: {}", renameFailure.what());
        }
        m_controller.m_filePath.clear();
    }
}

CanvasPreview CanvasDocuments::getImage(const std::string& path) {
    if (isPicture(path)) return {Bitmap({6, 6}), Bitmap({6, 6})};
    return canvas_file::readPreview(path, build::CanvasKey);
}

}  // namespace vt
