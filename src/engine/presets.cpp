// Brush presets: loading one into the brush with its textures, saving the brush as a new one, and the list of all.
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

constexpr int MaxPresetFiles = 700;
constexpr std::string_view DataPrefix = "data:";
/// Prepared tips, grains and paint textures are this square.
constexpr int PreparedSide = 1024;

}  // namespace

TexturePtr bufferTemp::preparedTexture(const std::string& folder, const std::string& name, int mode, float rate) {
    if (name.empty()) return nullptr;
    // Names come from preset files: they are looked up among the resources only, never used as paths.
    const TexturePtr source = resources().texture(folder + "/" + name);
    if (!source) return nullptr;
    auto prepared = makeTexture(IVec2(PreparedSide), Transparent, {.wrap = Wrap::Repeat});
    m_canvas->m_fillMat->set("m_rate", rate);
    m_canvas->fillPass(mode, source, *prepared);
    prepared->name = source->name;
    return prepared;
}

bool bufferTemp::onLoadDraw(const std::string& name) {
    logInfo("{}onLoadDraw {}", m_brush.m_info.m_toolsType, name);
    const int tool = m_brush.m_info.m_toolsType;
    const int size = m_brush.m_info.size;
    std::optional<std::string> text;
    try {
        if (name.starts_with(DataPrefix)) {
            if (m_brushesList) text = m_brushesList->text(name.substr(DataPrefix.size()));
        } else if (name.ends_with(".json") && files::exists(name)) {
            text = files::readText(name);
        }
        if (!text) return false;
        data_info loaded = json::parse<data_info>(*text);
        loaded.sanitize();
        m_brush.m_info = loaded;
    } catch (const std::exception& failure) {
        logWarning("the brush preset {} cannot be read: {}", name, failure.what());
        return false;
    }
    m_brush.m_info.size = size;
    m_brush.m_info.m_toolsType = tool;
    if (tool == int(Tool::Eraser)) m_sysInfo.m_eraserPath = name;
    if (tool == int(Tool::Daub)) m_sysInfo.m_daubPath = name;
    if (tool == int(Tool::Brush)) m_sysInfo.m_drawPath = name;
    m_currentPreset = name;
    m_brush.m_shape = preparedTexture("shape", m_brush.m_info.m_shapeName, 15, 1);
    m_brush.m_grain = preparedTexture("grain", m_brush.m_info.m_grainName, 150, m_brush.m_info.m_grainLight);
    m_brush.m_paint = preparedTexture("grain", m_brush.m_info.m_paintName, 150, m_brush.m_info.m_grainLight);
    if (!draw_image) saveSystemInfo();
    if (const PaintInfo* paint = m_brush.currentPaint()) m_brush.m_info.diluteRate = paint->diluteRate;
    hooks->presetSelected(name);
    return true;
}

std::string bufferTemp::saveDraw() {
    data_info record = m_brush.m_info;
    if (m_brush.m_shape) record.m_shapeName = m_brush.m_shape->name;
    if (m_brush.m_grain) record.m_grainName = m_brush.m_grain->name;
    if (m_brush.m_paint) record.m_paintName = m_brush.m_paint->name;
    const std::string folder = persistentFolder() + "/draw";
    try {
        files::createFolder(folder);
        const std::string target = files::firstFreeName(folder + "/draw", ".json", MaxPresetFiles);
        if (target.empty()) {
            showText("The brush folder is full: no preset was saved.");
            return "";
        }
        files::writeText(target, json::stringify(record));
        m_currentPreset = target;
        logInfo("保存到: {}", target);
        hooks->presetListed(target);
        hooks->presetSelected(target);
        return target;
    } catch (const std::exception& failure) {
        showText("The brush preset was not saved: " + std::string(failure.what()));
        return "";
    }
}

void bufferTemp::showImage() {
    // A built-in preset cannot be written: the edited brush becomes a new preset file.
    std::string target = m_currentPreset;
    if (target.empty() || target.starts_with(DataPrefix) || !target.ends_with(".json")) {
        files::createFolder(persistentFolder() + "/draw");
        target = files::firstFreeName(persistentFolder() + "/draw/draw", ".json", MaxPresetFiles);
        if (target.empty()) return showText("The brush folder is full: no preset was saved.");
    }
    logInfo("show_image: {}", target);
    try {
        files::writeText(target, json::stringify(m_brush.m_info));
    } catch (const std::exception& failure) {
        return showText("The brush preset was not saved: " + std::string(failure.what()));
    }
    // Reloading prepares the textures again; the settings keep the presets they remember for the tools.
    const SysInfo kept = m_sysInfo;
    onLoadDraw(target);
    m_sysInfo = kept;
    hooks->presetListed(target);
}

std::vector<std::string> bufferTemp::presetNames() const {
    std::vector<std::string> names;
    if (m_brushesList) {
        for (const std::string& text : m_brushesList->textNames()) {
            if (text.find("Info") == std::string::npos) names.push_back(std::string(DataPrefix) + text);
        }
    }
    for (const std::string& file : files::list(persistentFolder() + "/draw", ".json")) {
        if (std::ranges::find(names, file) == names.end()) names.push_back(file);
    }
    return names;
}

}  // namespace vt
