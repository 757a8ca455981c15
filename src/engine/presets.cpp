// Brush presets: loading one into the brush with its textures, saving the brush as a new one, and the list of all.
#include "engine/buffer_temp.h"
#include "engine/mapping.h"
#include "engine/preset_rules.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

using presets::DataPrefix;
/// Prepared tips, grains and paint textures are this square.
constexpr int PreparedSide = 1024;
/// How long the painting of missing thumbnails waits after it is asked for.
constexpr double ThumbnailDelaySeconds = 1.5;

}  // namespace

// Looks the name up in the folder's resources and paints it through the canvas's fill material
// into a new square texture. An empty or unknown name gives null, which callers store as it is, so
// the brush then has no such texture. The rate stays on the shared material afterwards, hence
// every call sets it before its pass.
TexturePtr bufferTemp::preparedTexture(const std::string& folder, const std::string& name, int mode, float rate) {
    if (name.empty()) return nullptr;
    // Names come from preset files: they are looked up among the resources only, never used as paths.
    const TexturePtr source = resources().texture(folder + "/" + name);
    if (!source) {
        logWarning("the brush's texture \"{}/{}\" does not exist: the brush paints without it", folder, name);
        return nullptr;
    }
    auto prepared = makeTexture(IVec2(PreparedSide), Transparent, {.wrap = Wrap::Repeat});
    m_canvas->m_fillMat->set("m_rate", rate);
    m_canvas->fillPass(mode, source, *prepared);
    // presetRecord writes this name back into a saved preset, so the copy must carry the name of
    // its source.
    prepared->name = source->name;
    return prepared;
}

// The prefix decides the source: "data:soft" asks the brush list for "soft", anything else must be
// an existing ".json" file. Nothing found gives nullopt, while a failing read may throw, so
// callers keep this call inside a try.
std::optional<std::string> bufferTemp::presetText(const std::string& name) const {
    if (name.starts_with(DataPrefix)) {
        if (!m_brushesList) return std::nullopt;
        return m_brushesList->text(name.substr(DataPrefix.size()));
    }
    if (name.ends_with(".json") && files::exists(name)) return files::readText(name);
    return std::nullopt;
}

// Replaces the brush's record by the preset's and prepares its three textures anew. A preset that
// is missing or cannot be parsed returns false with brush, remembered paths and current preset
// unchanged.
bool bufferTemp::onLoadDraw(const std::string& name) {
    logInfo("{}onLoadDraw {}", m_brush.m_info.m_toolsType, name);
    // Tool and size belong to the user's current state, not to the preset: with size 40 set,
    // loading a preset that stores 12 leaves the brush at 40.
    const int tool = m_brush.m_info.m_toolsType;
    const int size = m_brush.m_info.size;
    std::optional<std::string> text;
    try {
        text = presetText(name);
        if (!text) return false;
        // Parsed and sanitized in a local record first, so a failure halfway never leaves the
        // brush with a partial one.
        data_info loaded = json::parse<data_info>(*text);
        loaded.sanitize();
        m_brush.m_info = loaded;
    } catch (const std::exception& failure) {
        logWarning("the brush preset {} cannot be read: {}", name, failure.what());
        return false;
    }
    m_brush.m_info.size = size;
    m_brush.m_info.m_toolsType = tool;
    // Only the path of the tool in use changes, so each of these tools remembers its own last
    // preset.
    if (tool == int(Tool::Eraser)) m_sysInfo.m_eraserPath = name;
    if (tool == int(Tool::Daub)) m_sysInfo.m_daubPath = name;
    if (tool == int(Tool::Brush)) m_sysInfo.m_drawPath = name;
    m_currentPreset = name;
    m_brush.m_shape = preparedTexture("shape", m_brush.m_info.m_shapeName, 15, 1);
    m_brush.m_grain = preparedTexture("grain", m_brush.m_info.m_grainName, 150, m_brush.m_info.m_grainLight);
    m_brush.m_paint = preparedTexture("grain", m_brush.m_info.m_paintName, 150, m_brush.m_info.m_grainLight);
    // Preview canvases work on a handed-over copy of the settings, and showImage puts the old ones
    // back after its reload, so neither may write the file here.
    if (!draw_image && !m_suppressSaveSystemInfo) saveSystemInfo();
    logInfo("str {}", *text);
    // Must follow the replacement of the record above, which would otherwise overwrite the paint's
    // dilution.
    if (const PaintInfo* paint = m_brush.currentPaint()) m_brush.m_info.diluteRate = paint->diluteRate;
    hooks->presetSelected(name);
    return true;
}

// The names of the loaded textures win over those in the record. Where a texture is null the
// recorded name stays, so saving a brush whose texture was not found keeps the reference.
data_info bufferTemp::presetRecord() const {
    data_info record = m_brush.m_info;
    if (m_brush.m_shape) record.m_shapeName = m_brush.m_shape->name;
    if (m_brush.m_grain) record.m_grainName = m_brush.m_grain->name;
    if (m_brush.m_paint) record.m_paintName = m_brush.m_paint->name;
    return record;
}

std::string bufferTemp::presetSideBase(const std::string& name) const {
    return presets::sideFileBase(name, persistentFolder(), environment().cacheFolder);
}

// Writes the brush to a free file name and returns that path, or an empty string when no name is
// free or a step fails. The new file becomes the current preset only once it is written.
std::string bufferTemp::saveDraw() {
    const std::string folder = presets::userFolder(persistentFolder());
    try {
        files::createFolder(folder);
        const std::string target = files::firstFreeName(folder + "/draw", ".json", presets::MaxPresetFiles);
        if (target.empty()) {
            showText("The brush folder is full: no preset was saved.");
            return "";
        }
        const std::string json = json::stringify(presetRecord());
        files::writeText(target, json);
        m_currentPreset = target;
        logInfo("保存到: {}", target);
        hooks->presetListed(target);
        hooks->presetSelected(target);
        // A fresh preview paints the new preset's thumbnail out of sight.
        if (SceneObject* shown = scene().find("showImage_dlg")) shown->destroy();
        // Any object name but "image" gives the canvas draw_image 2. It gets the text just
        // written, so it need not read the file back.
        makePreviewCanvas("showImage_dlg", target, json).object().setLocalPosition({1000, 0, 100});
        return target;
    } catch (const std::exception& failure) {
        showText("The brush preset was not saved: " + std::string(failure.what()));
        return "";
    }
}

// Saves the edited brush over its own preset, or as a new one, then reloads it and has a preview
// paint it.
void bufferTemp::showImage() {
    const std::string json = json::stringify(presetRecord());
    // A built-in preset cannot be written, nor any file outside the preset folder, whatever named it: the edited
    // brush becomes a new preset file.
    std::string target = m_currentPreset;
    if (!presets::isWritablePreset(target, persistentFolder())) {
        files::createFolder(presets::userFolder(persistentFolder()));
        target =
            files::firstFreeName(presets::userFolder(persistentFolder()) + "/draw", ".json", presets::MaxPresetFiles);
        if (target.empty()) return showText("The brush folder is full: no preset was saved.");
    }
    logInfo("show_image: {}", target);
    try {
        files::writeText(target, json);
    } catch (const std::exception& failure) {
        return showText("The brush preset was not saved: " + std::string(failure.what()));
    }
    // Reloading prepares the textures again; the settings keep the presets they remember for the tools.
    const SysInfo kept = m_sysInfo;
    // onLoadDraw stores the target as the tool's preset path. The flag keeps that out of the
    // settings file, and restoring the copy takes it out of memory.
    m_suppressSaveSystemInfo = true;
    const bool loaded = onLoadDraw(target);
    m_suppressSaveSystemInfo = false;
    m_sysInfo = kept;
    // Set here as well because a failed reload leaves the former preset current, although the
    // target has been written.
    m_currentPreset = target;
    hooks->presetListed(target);
    if (!loaded) return;
    if (bufferTemp* shown = scene().find<bufferTemp>("showImage_dlg")) {
        handOver(*shown, target, json);
        // A running drawImage sees the 1, leaves its pass and begins again, reading the record
        // handed over just before.
        shown->m_cancelDraw = 1;
        return;
    }
    // Shown near the top of the screen, at half size, while it paints.
    bufferTemp& preview = makePreviewCanvas("showImage_dlg", target, json);
    // Makes drawImage hold the finished picture for two more frames before the canvas is
    // destroyed.
    preview.m_previewShown = true;
    preview.object().setLocalPosition({0, screenYtoGame(float(screen().height - 150)), 0});
    preview.object().setLocalScale({0.5f, 0.5f, 1});
}

// Queues a preset once. The one being painted has already left the list, so it is compared
// separately.
void bufferTemp::paintPresetThumbnail(const std::string& name) {
    if (draw_image || presetSideBase(name).empty()) return;
    if (name == m_thumbnailPainting || std::ranges::find(m_thumbnailsWanted, name) != m_thumbnailsWanted.end()) return;
    m_thumbnailsWanted.push_back(name);
    if (!m_thumbnailQueueRunning) start(thumbnailQueue());
}

Routine bufferTemp::thumbnailQueue() {
    // While this is set, new requests only join the list and the loop below reaches them; a second
    // routine would paint alongside this one.
    m_thumbnailQueueRunning = true;
    // Thumbnails are background work: they wait out the start-up's first moments and any stroke being drawn.
    co_await seconds(ThumbnailDelaySeconds);
    while (!m_thumbnailsWanted.empty()) {
        while (m_worker.busy() || !m_queue.empty()) co_await nextFrame();
        // A copy, because the erase below removes the element it comes from.
        const std::string name = m_thumbnailsWanted.front();
        m_thumbnailsWanted.erase(m_thumbnailsWanted.begin());
        std::optional<std::string> text;
        try {
            text = presetText(name);
        } catch (const std::exception& failure) {
            logWarning("reading the brush preset {} failed: {}", name, failure.what());
        }
        // An unreadable preset is dropped and the queue goes on with the next.
        if (!text) continue;
        m_thumbnailPainting = name;
        // The reference turns null when drawImage destroys its object, which ends the wait below,
        // so thumbnails are painted one at a time.
        Ref<bufferTemp> preview = &makePreviewCanvas("image", name, *text);
        while (preview) co_await nextFrame();
        m_thumbnailPainting.clear();
    }
    m_thumbnailQueueRunning = false;
}

// Built-in presets come first, with the prefix presetText recognises, then the user's files under
// their plain paths.
std::vector<std::string> bufferTemp::presetNames() const {
    std::vector<std::string> names;
    if (m_brushesList) {
        for (const std::string& text : m_brushesList->textNames()) {
            // The test matches "Info" anywhere in the name: "draw3" is listed as "data:draw3",
            // "draw3Info" is left out.
            if (text.find("Info") == std::string::npos) names.push_back(std::string(DataPrefix) + text);
        }
    }
    for (const std::string& file : files::list(presets::userFolder(persistentFolder()), ".json")) {
        if (std::ranges::find(names, file) == names.end()) names.push_back(file);
    }
    return names;
}

}  // namespace vt
