/*
 * Runs a painting canvas from start-up to the end of each stroke. Start1 builds the canvas and its
 * textures, then setUp loads settings, layers, paints and a preset and marks the object ready.
 * After that, sendMessage queues pointer input, the queue takes a snapshot of the brush through a
 * callback, and the worker reports back through the callbacks wired in the constructor. The same
 * class serves preview canvases, for which a non-zero draw_image switches off saving, shortcuts
 * and screen mapping. The brush, layers, renderer and watercolour part are shared by reference, so
 * they must be alive and bound to the current canvas before drawing starts.
 */
#include "engine/buffer_temp.h"

#include <bit>

#include "build_settings.h"
#include "engine/mapping.h"
#include "engine/texts.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/gpu/device.h"
#include "platform/runtime.h"
#include "platform/scene/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace vt {
namespace {

/// The light's base angles, degrees; the settings add to the first two.
constexpr Color PreviewCardColor{0.5f, 0.5f, 0.5f, 1};

/// The screen pixels (origin bottom left) that the graphics of an interface object and all in it cover; none when
/// one of them cannot be placed.
std::optional<IRect> shownOnScreen(const SceneObject& root) {
    // Walks the tree with an explicit stack instead of recursion; the visiting order does not
    // matter for a union.
    IRect covered;
    std::vector<const SceneObject*> open{&root};
    while (!open.empty()) {
        const SceneObject& object = *open.back();
        open.pop_back();
        // Leaving before the children are pushed drops the whole subtree of an inactive object.
        if (!object.activeInHierarchy()) continue;
        if (const Graphic* graphic = object.get<Graphic>()) {
            const RectTransform* rect = object.get<RectTransform>();
            const UiCanvas* canvas = graphic->canvas();
            if (!rect || !canvas) return std::nullopt;
            const Rect area = rect->canvasRect();
            const float scale = canvas->scaleFactor();
            const Vec2 low = Vec2(area.x, area.y) * scale, high = Vec2(area.xMax(), area.yMax()) * scale;
            // One test serves four numbers, since a NaN or infinity in any of them makes the sum
            // non-finite.
            if (!std::isfinite(low.x + low.y + high.x + high.y)) return std::nullopt;
            // Rounding outwards and adding one pixel on each side keeps partly covered edge pixels
            // inside: a low edge of 10.4 becomes 9, a high edge of 20.2 becomes 22.
            covered = covered.united(IRect::between(IVec2(glm::floor(low)) - 1, IVec2(glm::ceil(high)) + 1));
        }
        for (const SceneObject* child : object.children()) open.push_back(child);
    }
    return covered;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_canvas must be declared ahead
// of those that receive *m_canvas. The 16-pixel canvas is only a placeholder until Start1 knows
// the screen size. The callbacks capture this and read the brush, canvas and hooks when they are
// called, so later changes to those are seen.
bufferTemp::bufferTemp()
    : m_canvas(std::make_unique<Canvas>(IVec2(16))),
      m_layers(*m_canvas),
      m_queue({.captureState = [this] { return CaptureDrawStrokeRenderState(); },
               .record = [this](int what, const DrawPoint& point) { hooks->drawMessageQueued(what, point); },
               .touchCount = [] { return input().touchCount(); },
               .now = [] { return realTime(); }},
              false),
      m_renderer(*m_canvas, m_layers),
      m_watercolor({.layers = &m_layers,
                    .canvasSize = [this] { return m_canvas->size(); },
                    .engineKernels = [this]() -> ComputeShader& { return m_renderer.kernels(); },
                    .tool = [this] { return m_brush.toolsType; }}),
      m_worker(*this, {.queue = &m_queue,
                       .layers = &m_layers,
                       .renderer = &m_renderer,
                       .brush = &m_brush,
                       // A preview canvas is fed canvas pixels.
                       .toCanvas = [this](Vec2 p) { return draw_image ? p : mapping().toCanvas(p); },
                       .dpi = [] { return screen().dpi; },
                       .messageLimit = [] { return GetMaxDrawMessagesPerFrame(); },
                       .strokeEnded = [this](const ResolvedBrush& brush) { strokeEnded(brush); },
                       .moveDrawn =
                           [this] {
                               m_watercolor.listener->strokeDrawn(false);
                               softenUiBackdropAfterMove();
                           },
                       .strokeBegan =
                           [this] {
                               if (!draw_image) hooks->strokeBegan();
                           }}) {
    m_renderer.watercolor = &m_watercolor;
    // Gives the screen area that a changed canvas box affects, or nothing when no such area can be
    // stated.
    m_renderer.screenRegion = [this](IRect box, const DrawLayer* recoloured) -> std::optional<IRect> {
        // The relief renderer lays beads across pixel borders; a preview canvas is not shown through the mapping;
        // a layer's row in the layer list shows its colour, so that row is drawn again too.
        if (draw_image || m_watercolor.m_enableCanvasHeightMeshBatchRendering) return std::nullopt;
        std::optional<IRect> shown = mapping().screenRectOf(box);
        if (shown && recoloured && recoloured->ui && recoloured->ui->activeInHierarchy()) {
            const std::optional<IRect> row = shownOnScreen(*recoloured->ui);
            // If the row cannot be placed, the whole answer is dropped; returning the canvas part
            // alone would leave the row's change out.
            shown = row ? std::optional(shown->united(*row)) : std::nullopt;
        }
        return shown;
    };
    // The two refer to each other: the watercolour part received the layers in its constructor,
    // and the layers can be given it only now that both exist.
    m_layers.setWatercolor(&m_watercolor);
    registerCommands();
}

bufferTemp::~bufferTemp() = default;

// The result is a power of two greater than the clamped value: 300 gives 256 and then 512, 256
// also gives 512, 1000 gives 1024, and 0 or less gives 2. Clamping before the cast keeps negative
// numbers from turning into huge unsigned ones.
int bufferTemp::GetLegacyDrawBufferWidth(int value) {
    const unsigned v = unsigned(std::max(std::min(value, 1000), 1));
    return int(std::bit_floor(v) * 2);
}

int bufferTemp::GetMaxDrawMessagesPerFrame() {
    return environment().platform == PlatformKind::IPhone ? MaxDrawMessagesPerFrameIOS : MaxDrawMessagesPerFrame;
}

std::string bufferTemp::persistentFolder() const { return environment().persistentFolder; }

// The result ends in a slash on every path, and Start1 relies on that when it appends folder
// names. On Windows the first existing drive of d, e and f wins, with c as the last resort.
std::string bufferTemp::defaultWorkFolder() const {
    if (environment().platform != PlatformKind::Windows) return persistentFolder() + "/";
    for (const char* drive : {"d:/", "e:/", "f:/"})
        if (files::isFolder(drive)) return std::string(drive) + "Veltrassin/";
    return "c:/Veltrassin/";
}

std::string bufferTemp::getString(std::string_view id) const { return vt::getString(id, environment().language); }

void bufferTemp::showText(const std::string& text, const std::string& dlg) {
    m_statusText = text;
    hooks->showText(text, dlg);
}

void bufferTemp::OnPen(float) {
    if (environment().platform == PlatformKind::Android) environment().callHost("test", "");  // the only host
}

// True until setUp has finished, then whenever strokes, queued messages, the spreading countdown,
// the button timer or thumbnails are still pending.
bool bufferTemp::isBusy() const {
    return !m_ready || m_worker.busy() || !m_queue.empty() || draw_update > 0 || m_button_t > 0 ||
           m_thumbnailQueueRunning;
}

void bufferTemp::onStart() { start(Start1()); }

void bufferTemp::onDestroy() {
    m_watercolor.ClearWatercolorParticleState();
    ReleaseSharedBrushesList();
}

// A routine spread over several frames. The steps up to the first wait run in one go; what follows
// may depend on work that other routines do in between.
Routine bufferTemp::Start1() {
    // Frame 0: the canvas at its start-up size, its textures, and the bundles.
    const Screen& s = screen();
    const int width = s.width > s.height ? 900 : 400;
    // Keeps the screen's proportions at a fixed width: 1920 by 1080 gives 900 by 506, and 1080 by
    // 1920 gives 400 by 711. The lower bound of 1 prevents a division by zero.
    IVec2 size(width, truncate(float(s.height) / float(std::max(s.width, 1)) * width));
    if (draw_image || object().name() == "image" || object().name() == "showImage_dlg") {
        // The object's name decides the kind again, even if draw_image was already set: "image"
        // gives 1, anything else 2.
        draw_image = object().name() == "image" ? 1 : 2;
        size = {500, 200};
        mouse_t = 50;
        m_queue.setPreview(true);  // a preview keeps every move of its sample stroke
    }
    const std::string work = defaultWorkFolder();
    for (const std::string& folder : {persistentFolder() + "/lib", work + "lib", work + "image"})
        files::createFolder(folder);
    m_settingsFile = std::make_unique<SettingsFile>(persistentFolder());
    CanvasSizeRules rules{CanvasSizeRules::maxSideFor(gpu::limits().maxTextureSize), s.size()};
    // The new canvas is constructed from the old one, which is still alive at that point; the
    // assignment destroys it afterwards.
    m_canvas = std::make_unique<Canvas>(rules.sanitize(size), m_canvas.get());
    // A quarter of width plus height, within 200 to 500. A 900 by 506 canvas gives 351.5, and
    // setUp takes half of that, 175, as the first brush size.
    m_draw_size = std::clamp(float(m_canvas->width() + m_canvas->height()) * 0.25f, 200.f, 500.f);
    // A preview shown on screen is a grey card, told apart from the painting behind it.
    if (draw_image) m_canvas->paperColor = PreviewCardColor;
    // Layers and renderer were constructed with the placeholder canvas that has just been
    // destroyed, so both must be moved to the new one before anything uses them.
    m_layers.reset(*m_canvas);
    m_renderer.setCanvas(*m_canvas);
    m_renderer.findKernels();
    m_watercolor.findVelocityInjectKernel();
    m_brush.m_color = draw_image ? PreviewBrushColor : Color{65 / 255.f, 105 / 255.f, 0.4f, 1};
    m_paper_mat = m_map_material_a;
    loadColorBlendTable();
    readBundles();

    if (!draw_image && dataBytes) {
        start(drawImage_f());
        logPlatform();
        co_await nextFrame();
    }
    // From here the routine checks once a frame and goes on when other code changes this value.
    // Previews, and canvases without dataBytes, do not wait.
    code = Handshake::Waiting;
    while (!draw_image && dataBytes && code == Handshake::Waiting) co_await nextFrame();

    setUp();
    // A preview ends its start-up here; the backdrop, the device log and the interface hooks below
    // belong to the main canvas.
    if (draw_image) {
        start(drawImage(0));
        co_return;
    }
    co_await nextFrame();
    copyUiBackdrop();
    co_await nextFrame();
    copyUiBackdrop();
    logDevice();
    onPaperMat_f(0);
    // Has to follow setUp, which leaves the value of the start-up defaults or of the loaded preset
    // here.
    m_brush.m_info._paintType = 0;
    hooks->endDeferredUiRefresh();
    hooks->relist_ui();
    reDraw();
    perform("showDraw");  // the brush preset list
    co_await nextFrame();
    hooks->startUpEnded();
}

void bufferTemp::logDevice() const {
    const DeviceInfo device = deviceInfo();
    const Environment& e = environment();
    logInfo("SystemInfo.operatingSystem {}", device.operatingSystem);
    logInfo("SystemInfo.deviceModel {}", device.model);
    logInfo("SystemInfo.deviceType {}", e.isMobile() ? "Handheld" : "Desktop");
    // Every language other than Simplified Chinese is logged as English.
    logInfo("SystemInfo.systemLanguage {}",
            e.language == Language::SimplifiedChinese ? "ChineseSimplified" : "English");
    logInfo("SystemInfo.deviceUniqueIdentifier {}", device.identifier);
    logInfo("{}", e.platform == PlatformKind::Android ? "Running on Android" : "Not running on Android");
}

// The order matters: the settings decide the render path, the paper and the preset, and the preset
// is loaded on top of the start-up defaults. m_ready is set last, so isBusy stays true throughout.
void bufferTemp::setUp() {
    loadSettings();
    gpu_draw = m_sysInfo.renderPath();
    m_renderer.path = RenderPathKind(gpu_draw);
    m_brush.m_info = data_info::startUpDefaults();
    m_brush.m_heightMapRate = 1;
    m_paper_mat = m_sysInfo.paper_type == 1 ? m_map_material_b : m_map_material_a;
    ui_scale = interfaceScale();
    buildDisplay();
    m_button_t = 0;
    onButton("add_layer");
    m_brush.addDefaultPaints([this](std::string_view name) { return getString(name); });
    if (!draw_image) {
        onLoadDraw(m_currentPreset.empty() ? "data:draw0" : m_currentPreset);
        // Placed after loading the preset, which could otherwise replace this dilution.
        if (m_canvasType == 2) m_brush.m_info.diluteRate = 0.3f;
        turnLight();
        // The first size follows the canvas, not the preset.
        m_brush.m_info.size = truncate(m_draw_size * 0.5f);
    }
    // Called while m_ready is still false on the first run, so this redraw does not start the
    // clear routine.
    reDraw();
    m_ready = true;
}

// Starts from fresh defaults, lays the stored file over them and then repairs what is empty or out
// of range. A preview reads no file and keeps the defaults.
void bufferTemp::loadSettings() {
    m_sysInfo = SysInfo{};
    m_sysInfo.workPath = defaultWorkFolder();
    // Without a settings file the reset command runs first, and only then is reading tried.
    if (!draw_image && !m_settingsFile->exists()) onButton("reset");
    if (!draw_image) {
        if (std::optional<SysInfo> stored = m_settingsFile->read()) m_sysInfo = std::move(*stored);
    }
    SanitizeSystemInfo();
    // The stored tool is dropped, so each start begins with tool 0.
    m_sysInfo.toolsType = 0;
    // Needed a second time, because the stored record replaced the default set above and may hold
    // an empty path.
    if (m_sysInfo.workPath.empty()) m_sysInfo.workPath = defaultWorkFolder();
    if (!draw_image) m_currentPreset = m_sysInfo.m_drawPath;
    // Must come after m_currentPreset is set. If that is empty too, these paths remain empty,
    // while setUp itself falls back to "data:draw0".
    if (m_sysInfo.m_daubPath.empty()) m_sysInfo.m_daubPath = m_currentPreset;
    if (m_sysInfo.m_eraserPath.empty()) m_sysInfo.m_eraserPath = m_currentPreset;
}

// Sanitising first means that the record in memory, the log line and the file agree. A failed
// write is logged and shown to the user, and the caller gets false instead of an exception.
bool bufferTemp::saveSystemInfo() {
    SanitizeSystemInfo();
    // The record as it is written, cut short: a log line is read by people.
    constexpr size_t LoggedBytes = 1000;
    const std::string text = json::stringify(m_sysInfo);
    logInfo("saveSystemInfo {}{}", std::string_view(text).substr(0, LoggedBytes), text.size() > LoggedBytes ? "…" : "");
    try {
        m_settingsFile->write(m_sysInfo);
        return true;
    } catch (const std::exception& failure) {
        logWarning("the settings are not saved: {}", failure.what());
        showText("Settings not saved: " + std::string(failure.what()));
        return false;
    }
}

// Copies the brush's values when the queue asks for them, so that changing the brush afterwards
// does not alter a stroke already captured. The layer is kept by id, the textures by shared
// pointer.
RenderStatePtr bufferTemp::CaptureDrawStrokeRenderState() {
    auto state = std::make_shared<DrawStrokeRenderState>();
    state->info = m_brush.m_info;
    state->paintId = m_brush.paint_id;
    state->paintInfo = CopyPaintInfoForDraw(m_brush.currentPaint());
    state->paintList.resize(m_brush.m_paintList.size());
    // The list has its full length so that paint_id stays a valid index, but only the current
    // paint's slot is filled.
    if (state->paintInfo) state->paintList[m_brush.paint_id] = state->paintInfo;
    state->color = m_brush.m_color;
    state->grain = m_brush.m_grain;
    state->shape = m_brush.m_shape;
    state->paint = m_brush.m_paint;
    state->colorBlend = m_brush.m_colorBlend;
    state->layerId = m_layers.layer_id;
    state->toolsType = m_brush.toolsType;
    // The held shortcut "shift" makes a daub stroke; Space, held, an eraser stroke, whichever else is active.
    if (!draw_image && hooks->shortcutAction() == "shift") state->toolsType = int(Tool::Daub);
    // Tested after "shift", so Space wins when both are held.
    if (!draw_image && input().held(Key::Space)) state->toolsType = int(Tool::Eraser);
    state->pressureType = m_brush.pressure_type;
    state->canvasType = m_canvasType;
    state->useImage = m_brush.m_useImage;
    // A daub stroke loads itself from the canvas: the chosen colour waits for the next stroke that lays it.
    state->loadColor = m_brush.m_loadColor && state->toolsType != int(Tool::Daub);
    // The flag is used up by the first capture that takes it. The tool must be final before this
    // point, since a daub stroke leaves the flag set for a later one.
    if (state->loadColor) m_brush.m_loadColor = false;
    state->heightMapRate = m_brush.m_heightMapRate;
    state->paperScale = m_paper_scale;
    state->pressureScale = m_sysInfo.pressure_scale;
    state->pressureStart = m_sysInfo.pressure_start;
    return state;
}

// The stroke's path and the queue share one point object. Begin empties the path before its own
// point is added, so the path starts with that point. The worker is started last, when there is a
// message for it to find.
void bufferTemp::sendMessage(DrawCode code, Vec2 screenPoint, float pressure) {
    auto point =
        std::make_shared<DrawPoint>(DrawPoint{int(code), screenPoint.x, screenPoint.y, pressure, 0, screenPoint});
    if (code == DrawCode::Begin) m_queue.clearStrokePoints();
    // A shape's anchor repeats the stroke's first point: it is no sample of the pointer's path.
    if (code != DrawCode::AnchorForShape) m_queue.AddStrokePoint(point);
    m_queue.EnqueueDrawMessage(int(code), point);
    m_worker.start();
}

void bufferTemp::strokeEnded(const ResolvedBrush& brush) {
    // Starts 30 spreading steps. The paint comes from the stroke's snapshot, so a paint chosen in
    // the meantime does not matter here.
    if (brush.state->paintId == int(Paint::WaterColor)) draw_update = 30;
    // A stroke that laid no dab (a pen tip resting without pressure opens and closes one every frame) changed
    // nothing: an undo step for it would only push the strokes that did paint out of the history.
    if (m_button_t < 1 && m_worker.laidPaint()) m_layers.strokeStep(*brush.layer);
    hooks->strokeEnded(brush.layer->index);
    if (!draw_image) {
        softenUiBackdrop();
        const auto& list = m_layers.layers();
        const auto at = std::ranges::find_if(list, [&](const LayerPtr& l) { return l.get() == brush.layer; });
        // The position is found by comparing layer pointers, because the layer's index field is
        // not used as its place in the list.
        m_watercolor.QueueWatercolorProcessIterations(72, int(at - list.begin()));
        m_watercolor.listener->strokeDrawn(true);
    }
    // Counting from 0, the first stroke compares 0 and the 32nd compares 31, so every 32nd stroke
    // queues an autosave. A preview counts but never saves.
    if (draw_count++ > 30 && !draw_image) {
        draw_count = 0;
        hooks->queueCanvasAutoSave();
    }
}

void bufferTemp::onPhysicsStep() {
    // With m_stepsFromInput set, the physics step leaves the countdown alone, so it is not
    // advanced from two sides.
    if (!m_stepsFromInput) spreadingStep();
}

void bufferTemp::spreadingStep() {
    if (draw_update > 0) {
        // Counts down even when no spreading is done. If the user switches to another paint, the
        // steps simply run out and isBusy can become false again.
        --draw_update;
        if (!draw_image && m_brush.paint_id == int(Paint::WaterColor) && m_layers.current()) {
            m_renderer.spread(*m_layers.current());
            reDraw();
        }
    }
}

void bufferTemp::pickAt(Vec2 screenPoint) {
    const Vec2 point = mapping().toCanvas(screenPoint);
    // Reading the mode also clears it, so a pick request serves one click only.
    const int mode = std::exchange(m_act, 0);
    if (mode == 1) {
        m_brush.m_useImage = 0;
        // Alpha stays the brush's own. When no colour is found the old one remains, though the
        // image patch has already been switched off.
        if (const std::optional<Color> picked = m_renderer.pickColor(point))
            m_brush.m_color = Color{picked->r, picked->g, picked->b, m_brush.m_color.a};
    } else if (mode == 2) {
        m_renderer.pickImagePatch(point, StrokeRenderer::pickUpSide(m_brush.m_info));
        m_brush.m_useImage = 1;
    }
    onButton("draw_temp");
}

void bufferTemp::reDraw() {
    // Stroke snapshots read toolsType, so a tool changed in the record takes effect with the next
    // redraw.
    m_brush.toolsType = m_brush.m_info.m_toolsType;
    m_renderer.recomposite();
    configurePaperMaterial();
    m_watercolor.listener->redrawn();
    if (!draw_image && m_ready) start(clear());
}

void bufferTemp::turnLight() {
    SceneObject* light = scene().find("light");
    if (!light) return;
    // A dynamic light on a device with a gyroscope follows the device's attitude; otherwise the settings' angles.
    const bool dynamic = m_sysInfo.light_auto == 1 && input().attitude;
    // The two sources exclude each other: with device attitude in use, light_x and light_y are
    // ignored. Otherwise they are added to the first two base angles and the third stays as it is.
    light->setLocalRotation(
        fromEuler(m_light_con_pos + (dynamic ? m_light_pos : Vec3(m_sysInfo.light_x, m_sysInfo.light_y, 0))));
}

}  // namespace vt
