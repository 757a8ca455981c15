// Brush preview canvases: further controllers on 500 x 200 canvases that paint the sample stroke with a brush,
// write the preset's thumbnail and height picture, refresh the brush list and end.
#include "engine/buffer_temp.h"
#include "engine/preset_rules.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

/// The wait for the preview's worker is bounded, so a stuck stroke never keeps a preview alive.
constexpr int PreviewWaitFrames = 300;
constexpr Color PreviewGrey{0.5f, 0.5f, 0.5f, 1};
std::vector<presets::SampleRecord> readSampleStroke() {
    // The resource is copied to the data folder and read from there, as the stroke file always has been.
    const std::optional<Bytes> stored = resources().bytes("pointlist");
    if (!stored) {
        logWarning("the sample stroke \"pointlist\" is missing");
        return {};
    }
    const std::string copy = environment().persistentFolder + "/pointlist.dat";
    try {
        files::write(copy, *stored);
        return presets::parseSampleStroke(files::read(copy));
    } catch (const std::exception& failure) {
        logWarning("write pointlist.dat failed: {}", failure.what());
        return presets::parseSampleStroke(*stored);
    }
}

}  // namespace

void bufferTemp::handOver(bufferTemp& preview, const std::string& preset, std::string brushJson) const {
    preview.m_currentPreset = preset;
    preview.m_previewDrawInfoJson = std::move(brushJson);
    preview.m_previewSysInfoJson = json::stringify(m_sysInfo);
    preview.SetSharedBrushesList(m_brushesList);
}

bufferTemp& bufferTemp::makePreviewCanvas(const std::string& objectName, const std::string& preset,
                                          std::string brushJson) {
    SceneObject& object = scene().create(objectName);
    // Out of sight of the main camera: its tiles are on a layer that camera does not draw.
    object.setLocalPosition({1000, 0, 100});
    SceneObject& target = object.createChild("previewMap");
    bufferTemp& preview = object.add<bufferTemp>();
    preview.draw_image = objectName == "image" ? 1 : 2;
    preview.m_target = &target;
    preview.m_canvasType = 2;
    preview.m_map_material_a = copyOf(m_map_material_a);
    preview.m_map_material_b = copyOf(m_map_material_b);
    preview.m_map_material_c = copyOf(m_map_material_c);
    handOver(preview, preset, std::move(brushJson));
    return preview;
}

Routine bufferTemp::drawImage(int) {
    m_canvasType = 2;
    const std::vector<presets::SampleRecord> records = readSampleStroke();
    const std::vector<presets::PreviewPoint> points = presets::previewStroke(records, Vec2(m_canvas->size()));
    // Held weakly: the main canvas may go while the preview paints.
    Ref<bufferTemp> main = scene().find<bufferTemp>("buffer");
    // Drawing pass, side files, then (on screen) two frames; a brush edit at any point starts the pass again.
    bool painting = main && !points.empty();
    while (painting) {
        m_cancelDraw = 0;
        if (!main || !takeHandedOverBrush(*main)) break;
        m_queue.clearStrokePoints();
        bool cancelled = false;
        for (const presets::PreviewPoint& point : points) {
            logInfo("{}", point.pressure);
            auto sample = std::make_shared<DrawPoint>(
                DrawPoint{point.what, point.position.x, point.position.y, point.pressure, 0, point.position});
            m_queue.AddStrokePoint(sample);
            m_queue.EnqueueDrawMessage(point.what, sample);
            if ((cancelled = m_cancelDraw == 1)) break;
            if (!m_worker.busy()) m_worker.start();
        }
        for (int frame = 0; !cancelled && frame < PreviewWaitFrames; ++frame) {
            if (!m_worker.busy() && m_queue.empty()) break;
            co_await nextFrame();
            cancelled = m_cancelDraw == 1;
            if (!m_worker.busy() && !m_queue.empty()) m_worker.start();
        }
        if (cancelled) continue;
        writeSideFiles();
        // Shown for its last frames as a card: the ground's grain finer, and fully lit.
        setPreviewPaper({.uv = {0.125f, 0.05f}, .grainScale = 0.2f, .ambient = 1});
        for (int frame = 0; m_previewShown && frame < 2 && !cancelled; ++frame) {
            co_await nextFrame();
            cancelled = m_cancelDraw == 1;
        }
        painting = cancelled;
    }
    // The brush list shows the new thumbnail; then the preview ends.
    if (main) main->perform("showDraw");
    object().destroy();
}

bool bufferTemp::takeHandedOverBrush(const bufferTemp& main) {
    m_queue.ClearDrawMessageQueue();
    for (const LayerPtr& layer : m_layers.layers()) m_layers.clearLayer(*layer);
    try {
        m_brush.m_info =
            m_previewDrawInfoJson.empty() ? main.m_brush.m_info : json::parse<data_info>(m_previewDrawInfoJson);
        m_brush.m_info.sanitize();
        m_sysInfo = m_previewSysInfoJson.empty() ? main.m_sysInfo : json::parse<SysInfo>(m_previewSysInfoJson);
        m_sysInfo.sanitize();
    } catch (const std::exception& failure) {
        logWarning("the preview's brush cannot be read: {}", failure.what());
        return false;
    }
    // Its own textures, prepared from the record's names, so that any preset's thumbnail shows its own tip.
    m_brush.m_shape = preparedTexture("shape", m_brush.m_info.m_shapeName, 15, 1);
    m_brush.m_grain = preparedTexture("grain", m_brush.m_info.m_grainName, 150, m_brush.m_info.m_grainLight);
    m_brush.m_paint = preparedTexture("grain", m_brush.m_info.m_paintName, 150, m_brush.m_info.m_grainLight);
    m_brush.SyncPreviewPaintInfo();
    m_brush.m_color = PreviewGrey;
    m_canvas->m_fillMat->set("_Color", PreviewGrey);
    m_canvas->mat->set("_Color", m_brush.m_color);
    // A brush that is not washed between strokes paints with what it holds: in a thumbnail, the grey.
    m_canvas->fill(*m_canvas->m_colorBuffer, PreviewGrey);
    m_canvas->colorBuffer->copyFrom(*m_canvas->m_colorBuffer);
    m_canvas->fill(*m_canvas->colorBuffer, PreviewGrey);
    m_canvas->m_layerMat->set("uv", Vec4(1, 1, 0, 0));
    reDraw();
    setPreviewPaper({.uv = {0.025f, 0.01f}, .grainScale = 0.15f, .ambient = 0.86f});
    return true;
}

void bufferTemp::setPreviewPaper(const PreviewPaper& values) {
    const MaterialPtr& paper = paperMaterial();
    if (!paper) return;
    paper->set("_paper_uv_x", values.uv.x);
    paper->set("_paper_uv_y", values.uv.y);
    paper->set("_paper_offset_x", 0);
    paper->set("_paper_offset_y", 0);
    paper->set("_Texture2D", m_canvas->texture);
    paper->set("_paint", m_canvas->m_paperInfo);
    paper->set("_tex", m_canvas->tex_t);
    paper->set("_ambient_occlusion", 0.7f);
    paper->set("_paper_grain_scale", values.grainScale);
    paper->set("_map_scale", 0.3f);
    paper->set("_paper_ambient", values.ambient);
    paper->set("_smoothess", 0.65f);
    paper->set("_metallic", 0);
    paper->set("_paper_color", PreviewGrey);
}

void bufferTemp::writeSideFiles() {
    const std::string base = presetSideBase(m_currentPreset);
    if (base.empty() || m_layers.layers().empty()) return;
    try {
        files::createFolder(files::folderOf(base));
        files::write(base + ".png", m_layers.layers().front()->layer->read().encodePng());
        files::write(base + "Info.bytes", m_canvas->tex_t->read().encodePng());
        logInfo("save png{}", base + ".png");
    } catch (const std::exception& failure) {
        logWarning("save the brush thumbnail failed: {}", failure.what());
    }
}

}  // namespace vt
