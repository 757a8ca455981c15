// The canvas's size and display: new canvases, the display tiles and the paper material.
#include "engine/buffer_temp.h"
#include "engine/mapping.h"
#include "platform/core/log.h"
#include "platform/gpu/device.h"
#include "platform/runtime.h"
#include "platform/scene/renderer.h"

namespace vt {
namespace {

/// Canvas-size textures a canvas holds besides its layers: composites, stroke work and scratch.
constexpr int64_t CanvasTextures = 16;
/// Per layer: its three textures, and the history's copies of them.
constexpr int64_t TexturesPerLayer = 3 * 3;

// One detail level of the display: the grid cells inside each tile, then the tiles across and
// down. The third level has 4 x 4 tiles of 50 x 50 cells, which makes 200 x 200 cells over the
// canvas.
struct Level {
    int columns, rows, tilesAcross, tilesDown;
};
constexpr Level Levels[] = {{6, 6, 1, 1}, {50, 50, 2, 2}, {50, 50, 4, 4}, {50, 50, 6, 6}};

}  // namespace

float bufferTemp::interfaceScale() {
    const Screen& s = screen();
    return float(s.width) / (s.height > s.width ? 700.f : 1080.f);
}

// Makes the new canvas before it changes any state, so a refusal returns false with the old
// canvas, layers and file path as they were. Past that point the steps only replace state.
bool bufferTemp::onSetPaper(IVec2 requested) {
    const CanvasSizeRules rules{CanvasSizeRules::maxSideFor(gpu::limits().maxTextureSize), screen().size()};
    const IVec2 size = rules.sanitize(requested);
    // Widened to 64 bits before multiplying, because a large canvas exceeds an int. At 4 bytes a
    // texel and 16 + 9 textures, 2000 x 1050 comes to 210,000,000 bytes.
    const int64_t bytes = int64_t(size.x) * size.y * 4 * (CanvasTextures + TexturesPerLayer);
    const int64_t available = environment().availableMemory ? environment().availableMemory() : INT64_MAX;
    std::unique_ptr<Canvas> fresh;
    if (bytes < available) {
        try {
            // The old canvas must still be alive here, since its shared materials are taken over;
            // it is released only at the move into m_canvas below.
            fresh = std::make_unique<Canvas>(size, m_canvas.get());
        } catch (const std::exception& failure) {
            logWarning("a canvas of {}x{} cannot be made: {}", size.x, size.y, failure.what());
        }
    }
    if (!fresh) {
        showText(fmt::format("The canvas {} x {} is too large for this device.", size.x, size.y));
        return false;
    }
    m_sysInfo.sanitize();
    m_paper_scale = 1;
    m_filePath.clear();
    // Waiting samples and wet particles belong to the old canvas, so both go before the new one
    // takes its place.
    m_queue.ClearDrawMessageQueue();
    m_watercolor.ClearWatercolorParticleState();
    m_canvas = std::move(fresh);
    ui_scale = interfaceScale();
    // A quarter of width plus height, held between 200 and 500: 600 x 1000 gives 400, while 2000 x
    // 1050 gives 762.5 and is cut to 500.
    m_draw_size = std::clamp(float(m_canvas->width() + m_canvas->height()) * 0.25f, 200.f, 500.f);
    m_brush.m_loadColor = true;  // its colour buffers hold no paint yet
    m_layers.reset(*m_canvas);
    m_renderer.setCanvas(*m_canvas);
    m_paper_mat = m_sysInfo.paper_type == 1 ? m_map_material_b : m_map_material_a;
    m_button_t = 0;
    onButton("add_layer");
    m_layers.layer_id = 0;
    buildDisplay();
    onPaperMat_f(0);
    m_watercolor.listener->canvasCreated();
    return true;
}

void bufferTemp::onPaperMat() {
    m_paper_mat = m_canvasType == 2 ? m_map_material_a : m_map_material_b;
    m_sysInfo.paper_type = 0;
    buildDisplay();
    // The relief lies on the new tiles, and the backdrop shows the new ground.
    m_watercolor.listener->canvasCreated();
    reDraw();
}

// Wipes the painting as well as the stroke textures: every layer is cleared before the redraw, so
// the composites are rebuilt from empty layers. The argument is not used.
void bufferTemp::onPaperMat_f(int) {
    Canvas& c = *m_canvas;
    c.blank();
    // Set before the two fills, so that a preview's colour buffers start with the preview colour.
    if (draw_image) m_brush.m_color = PreviewBrushColor;
    c.fill(*c.colorBuffer, m_brush.m_color);
    c.fill(*c.m_colorBuffer, m_brush.m_color);
    m_watercolor.ClearWatercolorParticleState();
    m_filePath.clear();
    for (const LayerPtr& layer : m_layers.layers()) m_layers.clearLayer(*layer);
    reDraw();
}

// Binds the current canvas's textures to the paper material. It has to run again after the canvas
// or the material is replaced, or the tiles would go on sampling the earlier textures.
void bufferTemp::configurePaperMaterial() {
    if (!m_paper_mat) return;
    Material& paper = *m_paper_mat;
    paper.set("_Texture2D", m_canvas->texture);
    paper.set("_tex", m_canvas->tex_t);
    paper.set("_paint", m_canvas->m_paperInfo);
    paper.set("u_canvasSize", m_canvas->size());
    // At scale 1 the paper repeats by canvas pixels, 1000 to a unit: 2000 x 1050 gives 2 and 1.05.
    // The grain thus keeps its size and proportions on any canvas.
    paper.set("_paper_uv_x", m_paper_scale * m_canvas->width() / 1000.f);
    paper.set("_paper_uv_y", m_paper_scale * m_canvas->height() / 1000.f);
    paper.set("_paper_offset_x", 0);
    paper.set("_paper_offset_y", 0);
    paper.set("_ambient_occlusion", m_sysInfo._ambient_occlusion);
    paper.set("_paper_grain_scale", m_sysInfo._paper_grain_scale);
    paper.set("_map_scale", m_sysInfo._map_scale * config_scale());
    paper.set("_paper_ambient", m_sysInfo._map_ambient);
    paper.set("_smoothess", m_sysInfo.m_smoothess);
    paper.set("_metallic", m_sysInfo._metallic);
    paper.set("_paper_color", m_canvas->paperColor);
    // The kind of ground is read from the material, so the renderer and the baked height follow
    // whichever material is active.
    m_renderer.groundKind = truncate(paper.number("u_groundKind"));
    m_canvas->bakeGround(m_renderer.groundKind, m_paper_scale);
    paper.set("heightMapPaper", m_canvas->m_paper);
}

void bufferTemp::viewChanged() {
    if (m_paper_mat) m_paper_mat->set("_map_scale", m_sysInfo._map_scale * config_scale());
    softenUiBackdrop();
}

// Relief strength for the current zoom. At scale 1, (1 + 1) / 7 squared is about 0.08; the 0.4 cap
// is reached near scale 3.4. A canvas more than three times as wide as the screen weakens it in
// proportion.
float bufferTemp::config_scale() const {
    if (draw_image) return 1;
    const float s = m_target ? m_target->lossyScale().x : 1;
    float f = (s + 1) / 7;
    // Must come before the squaring, which would turn a negative value positive again.
    if (f < 0) f = 0.01f;
    f = f * f * std::min(float(screen().width) / m_canvas->width() * 3, 1.f);
    return std::clamp(std::min(f, 0.4f), 0.f, 1.f);
}

void bufferTemp::buildDisplay() {
    SceneObject* target = m_target.get();
    if (!target) return;
    for (SceneObject* child : target->children()) {
        if (child->name() == "mapShow") {
            // Renamed first, so a search for "mapShow" no longer finds a tile that is being
            // removed.
            child->setName("old");
            child->destroy();
        }
    }
    if (SceneObject* map = draw_image ? nullptr : scene().find("map")) {
        map->setLocalPosition({0, 0, 0.5f});
        map->setLocalRotation(NoRotation);
        map->setLocalScale(Vec3(1));
    }
    const int level = m_sysInfo.m_mapLevel;
    // A level outside the table builds no tiles, but the material is still configured.
    if (level >= 0 && level < int(std::size(Levels))) {
        const Level& l = Levels[level];
        setScene(l.columns, l.rows, l.tilesAcross, l.tilesDown);
    }
    configurePaperMaterial();
}

void bufferTemp::RefreshSceneForScreenMetrics() {
    if (!m_canvas || !m_target) return;
    buildDisplay();
    m_watercolor.listener->canvasCreated();
    softenUiBackdrop();
}

void bufferTemp::setScene(int columns, int rows, int tilesAcross, int tilesDown) {
    const float width = getScreenWidthInGame();
    const float height = width * m_canvas->height() / m_canvas->width();
    // Stops before any tile is made when the screen width or the canvas aspect yields no usable
    // size.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) return;
    const IVec2 cells(std::max(columns, 1), std::max(rows, 1));
    const IVec2 tiles(std::max(tilesAcross, 1), std::max(tilesDown, 1));
    const Vec2 tile = Vec2(width, height) / Vec2(tiles);
    for (int i = 0; i < tiles.x; ++i) {
        for (int j = 0; j < tiles.y; ++j) {
            SceneObject& show = m_target->createChild("mapShow");
            if (draw_image && !m_previewShown) show.layer = Layer::Water;  // out of the main camera's sight
            // Tiles are laid out around the target's origin: with width 10 and two across, they
            // start at -5 and 0. The uv rectangle gives each tile its matching share of the
            // canvas.
            const Rect area{-width / 2 + tile.x * i, -height / 2 + tile.y * j, tile.x, tile.y};
            const Rect uv{float(i) / tiles.x, float(j) / tiles.y, 1.f / tiles.x, 1.f / tiles.y};
            // All tiles share one material, so a value set on it reaches the whole display;
            // switching to another material needs the tiles rebuilt.
            show.add<MeshRenderer>(makeGrid(area, cells, uv), m_paper_mat);
        }
    }
    if (SceneObject* controller = draw_image ? nullptr : scene().find("mapCon")) controller->resetTransform();
}

}  // namespace vt
