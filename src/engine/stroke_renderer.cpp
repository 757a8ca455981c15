#include "engine/stroke_renderer.h"

#include <random>

#include "platform/core/redraw.h"
#include "platform/gpu/device.h"

namespace vt {
namespace {

constexpr size_t MaxDabsPerPass = 64;  // the arrays of canvas/dab.glsl
constexpr int ScratchGrain = 64;       // scratch sides grow in these steps, so most moves reuse them

/// How much water a brush's paint carries into the watercolor records: as the dab shader thins it.
float washOf(const data_info& info) {
    const float t = std::clamp((info.diluteRate - 0.6f) / 0.4f, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

int roundUp(int value, int step) { return divideRoundingUp(std::max(value, 1), step) * step; }

/// A canvas rectangle taken into the colour buffers, as the dab shader reads it: its origin from `centre`, its size.
Vec4 areaAbout(IRect taken, Vec2 centre) { return {Vec2(taken.min()) - centre, Vec2(taken.size())}; }

}  // namespace

int StrokeRenderer::pickUpSide(const data_info& info) {
    return std::max(
        truncate((info.m_drawWidthStart + (info.m_drawWidth - info.m_drawWidthStart) * 0.5f) * float(info.size) * 0.9f),
        10);
}

TexturePtr StrokeRenderer::bristleLanes() const {
    // Lanes of bristles across the tip: a coarse and a fine load, smooth across, seeded so every run is the same.
    if (m_bristles) return m_bristles;
    constexpr int Lanes = 512;
    std::mt19937 random(1846);
    std::uniform_real_distribution<float> load(0, 1);
    const auto noise = [&](int count) {
        std::vector<float> knots(count + 1);
        for (float& knot : knots) knot = load(random);
        return [knots, count](float t) {
            const float at = t * count;
            const int i = std::min(int(at), count - 1);
            const float f = at - i, s = f * f * (3 - 2 * f);
            return knots[i] * (1 - s) + knots[i + 1] * s;
        };
    };
    const auto coarse = noise(23), fine = noise(71);
    Bitmap lanes({Lanes, 1});
    for (int x = 0; x < Lanes; ++x) {
        const float t = (x + 0.5f) / Lanes;
        const float value = std::clamp(0.5f + 0.35f * coarse(t) + 0.2f * fine(t), 0.f, 1.f);
        lanes.at(x, 0) = Pixel::from(Vec4(value, value, value, 1));
    }
    return m_bristles = makeTexture(lanes);
}

ComputeShader& StrokeRenderer::kernels() {
    if (!m_kernels) m_kernels = std::make_shared<ComputeShader>("canvas/kernels");
    return *m_kernels;
}

void StrokeRenderer::findKernels() {
    ComputeShader& k = kernels();
    m_shader_id = k.findKernel("Draw_");
    draw_shader = k.findKernel("Draw_a");
    layer_shader = k.findKernel("draw_layer");
    drawLayer_shader = k.findKernel("drawLayer");
    putLayer_shader = k.findKernel("putLayer");
}

TexturePtr StrokeRenderer::strokeScratch() const {
    return path == RenderPathKind::Compute ? m_canvas->layer : m_canvas->tempBuffer;
}

void StrokeRenderer::beginStroke(const ResolvedBrush& brush, Vec2 point) {
    Canvas& c = *m_canvas;
    // Every stroke starts from clean scratch, whatever ran before it.
    c.fill(*c.tempBuffer, BlankColor);
    c.fill(*c.layer, BlankColor);
    c.tempBufferHeight->copyFrom(*brush.layer->data);
    if (brush.tool == int(Tool::Daub)) {
        // The daub loads the brush with the paint under the stroke's start.
        const int side = pickUpSide(brush.info());
        const IRect patch =
            IRect{truncate(point.x - side / 2.f), truncate(point.y - side / 2.f), side, side}.intersection(c.bounds());
        if (!patch.empty()) {
            auto taken = std::make_shared<Texture>(patch.size());
            taken->copyFrom(*brush.layer->layer, patch, {0, 0});
            c.layerPass(50, taken, *c.colorBuffer);
            c.colorBufferArea = areaAbout(patch, point);
        }
    } else if ((brush.info().reset_color == 1 || brush.state->loadColor) && brush.state->useImage != 1) {
        c.fill(*c.colorBuffer, brush.state->color);
    }
    c.layerPass(50, c.colorBuffer, *c.m_colorBuffer);
    m_carriedBefore.held = false;
}

void StrokeRenderer::applyBrushParameters(Parameters& to, const ResolvedBrush& brush) const {
    const data_info& info = brush.info();
    const PaintInfo* paint = brush.paint;
    to.set("_Shape", brush.state->shape);
    to.set("u_hasShape", brush.state->shape ? 1 : 0);
    to.set("_Grain", brush.state->grain);
    to.set("paint_grain", brush.state->paint);
    to.set("texture_color", m_canvas->colorBuffer);
    to.set("u_colorArea", m_canvas->colorBufferArea);
    const bool before = m_carriedBefore.held;
    to.set("u_colorBefore", before ? m_carriedBefore.color : m_canvas->colorBuffer);
    to.set("u_colorAreaBefore", before ? m_carriedBefore.area : m_canvas->colorBufferArea);
    to.set("u_shapeScale", std::max(info.m_shapeScale, 0.05f) * 1.5f);
    to.set("m_toolType", brush.tool == int(Tool::Eraser) ? 5 : 0);
    to.set("u_daub", brush.tool == int(Tool::Daub) ? 1 : 0);
    to.set("_paintType", brush.paintType());
    to.set("_paintTypeRate", brush.paintTypeRate());
    to.set("m_renderType", paint ? paint->m_renderType : info.m_renderType);
    to.set("m_colorRate", info.m_colorRate);
    to.set("_diluteRate", info.diluteRate);
    to.set("_metallic", brush.perPaint ? paint->_metallic : 0.f);
    to.set("_smoothess", paint ? paint->m_smoothess : 1.f);
    to.set("_ambient_occlusion", paint ? paint->_ambient_occlusion : 1.f);
    to.set("heightMapPaper", m_canvas->m_paper);
    to.set("u_bristles", bristleLanes());
    to.set("_WatercolorWash", washOf(info));
    setColorBlend(to, brush);

    // Grain and paint texture; their angles and scales go with each dab (setDabs).
    to.set("u_hasGrain", brush.state->grain ? 1 : 0);
    to.set("u_hasPaint", brush.state->paint ? 1 : 0);
    to.set("m_grainType", info.m_grainType);
    to.set("m_grainMoveScale", info.m_grainMoveScale);
    to.set("m_grainZoom", info.m_grainZoom);
    to.set("grainLight", info.m_grainLight);
    to.set("m_grainDeepin", info.m_grainDeepin);
    to.set("m_useHeightMap", info.m_renderType == 2 && paint ? paint->_paintType : info.m_paintType);
    to.set("m_pressuredShape", info.m_shapePressureType);
    to.set("m_pressuredGrain", info.m_grainPressureType);
    to.set("m_pressuredPaint", info.m_paintPressureType);
    // The blend of the paint, and how it lies.
    const bool plainColour = brush.state->useImage == 1 || brush.tool == int(Tool::Daub);
    to.set("m_blendType", plainColour ? 0 : brush.perPaint ? paint->m_blendType : info.m_blendType);
    to.set("m_rate_a", info.m_rate_a);
    to.set("m_rate_b", info.m_rate_b);
    to.set("m_rate_width", info.m_rate_width);
    to.set("m_layerRenderType", std::clamp(info.m_layerRenderType, 0, 1));
    // A stroke whose paint fades (pressure type 1) holds to the relief as its paint says, or not at all.
    to.set("m_useHeightMapDraw", brush.state->pressureType == 0 ? info.m_useHeightMapDraw
                                 : brush.perPaint               ? paint->m_useHeightMapDraw
                                                                : 0.f);
    to.set("_sideRate", info.sideRate);
    to.set("_thicknessRate", info.thicknessRate);
    // Not passed, since no dab program has a use for them: the colour and paper pressure kinds and the rate
    // (constants), the spend (the brush's stored-only x), the blend rate (the pick-up takes the brush's blend
    // ratio itself), the tip kind (it sets the dab spacing), the paint's pressure and the canvas type (the resolved
    // brush already holds what they choose).
}

void StrokeRenderer::setColorBlend(Parameters& to, const ResolvedBrush& brush) {
    to.set("m_colorBlend", brush.state->colorBlend);
    to.set("u_pigmentMixing", brush.state->colorBlend ? 1 : 0);
}

void StrokeRenderer::setDabs(Parameters& to, const ResolvedBrush& brush, const std::vector<Dab>& dabs, size_t first,
                             size_t count, std::optional<IRect> box) {
    const data_info& info = brush.info();
    const float shapeScale = std::max(info.m_shapeScale, 0.05f) * 1.5f;
    std::vector<Vec4> place, load, turn, heightRate, addresses;
    for (size_t i = first; i < first + count; ++i) {
        const Dab& dab = dabs[i];
        place.emplace_back(dab.centre, dab.size, 0);
        const float angle = glm::radians(dab.tipAngle);
        turn.emplace_back(std::cos(angle), std::sin(angle), 0, 0);
        // How far along its move the dab lies, for the paint the brush carries.
        load.emplace_back(dab.amount, 0, float(i + 1) / float(dabs.size()), dab.heading);
        heightRate.emplace_back(dab.heightRate, 0, 0, 0);
        // Grain, tip, paint texture and paper: rotation against the heading, scale and offset.
        const float side = float(std::max(truncate(dab.size), 1));
        const Vec2 corner =
            box ? Vec2(IVec2(dab.centre) - (box->min() + truncate(dab.size) / 2)) / Vec2(box->size()) : Vec2(0);
        const Vec2 grainOffset = info.m_grainType == 0 ? info.m_grainMoveScale * info.m_grainScale * dab.centre / side
                                 : box                 ? corner + info.m_grainScale * dab.centre / side
                                                       : Vec2(IVec2(dab.centre));
        const float paper = side / 1000 * brush.state->paperScale;
        const float grainTurn = info.m_grainType == 0 ? dab.grainAngle : 0;
        for (const Vec4& each :
             {Vec4(grainTurn, info.m_grainScale, grainOffset), Vec4(-dab.tipAngle, shapeScale, 0, 0),
              Vec4(dab.paintAngle, info.m_paintScale, 0, 0), Vec4(0, paper, paper * dab.centre / side)}) {
            // The compute path's list holds each vector as (scale, rotation, offset).
            addresses.push_back(box ? each : Vec4(each.y, each.x, each.z, each.w));
        }
    }
    to.set("u_dab", std::move(place));
    to.set("u_dabLoad", std::move(load));
    to.set("u_dabTurn", std::move(turn));
    to.set("m_heightMapRate", std::move(heightRate));
    if (box) {
        to.set("m_addr", std::move(addresses));
    } else {
        // A fresh buffer for every pass: writing the one a dispatch still reads would wait for that dispatch.
        m_dabInfo = std::make_shared<Buffer>(MaxDabsPerPass * 4, sizeof(Vec4));
        m_dabInfo->write(ByteView(reinterpret_cast<const uint8_t*>(addresses.data()), addresses.size() * sizeof(Vec4)));
        to.set("infoList", m_dabInfo);
    }
    to.set("u_dabCount", int(count));
    to.set("u_firstDab", int(first));
}

IRect StrokeRenderer::boxOf(const std::vector<Dab>& dabs, float shapeScale) const {
    IRect box;
    for (const Dab& dab : dabs) {
        // The tip fills 1 / scale of its quad; turned, its corners reach this far from the centre.
        const int half = truncate(dab.size * 0.5f / std::max(shapeScale, 0.05f) * 1.42f) + 2;
        box = box.united(IRect::between(IVec2(dab.centre) - half, IVec2(dab.centre) + half + 1));
    }
    return box.intersection(m_canvas->bounds());
}

IRect StrokeRenderer::coverOf(const std::vector<Dab>& dabs, float shapeScale, bool shaped) const {
    IRect box;
    for (const Dab& dab : dabs) {
        // The tip is the square of side 1 / scale in its quad, turned by the dab's angle (dab.glsl); the built-in
        // tip lays paint only inside the disc that square holds. Two pixels spare for rounding in the shader.
        const float radius = std::max(dab.size, 1.f) * 0.5f / std::max(shapeScale, 0.05f);
        const float turn = glm::radians(dab.tipAngle);
        float reach = shaped ? radius * (std::abs(std::cos(turn)) + std::abs(std::sin(turn))) : radius;
        if (!std::isfinite(reach)) reach = radius * 1.42f;
        const int half = truncate(reach) + 2;
        box = box.united(IRect::between(IVec2(dab.centre) - half, IVec2(dab.centre) + half + 1));
    }
    return box.intersection(m_canvas->bounds());
}

void StrokeRenderer::drawMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, Vec2 point) {
    const float shapeScale = std::max(brush.info().m_shapeScale, 0.05f) * 1.5f;
    const IRect wetted = boxOf(dabs, shapeScale);
    // The passes run over the pixels the tips reach alone: outside them no dab changes anything.
    const IRect box = coverOf(dabs, shapeScale, brush.state->shape != nullptr).intersection(wetted);
    // A move changes the display only inside its box (the brush's colour buffers are not shown): the next frame
    // redraws that part of the screen alone.
    std::optional<ConfinedRedraw> confined;
    const DrawLayer* recoloured = brush.tool == int(Tool::Eraser) ? brush.layer : nullptr;  // it paints the layer
    if (const std::optional<IRect> shown = screenRegion ? screenRegion(box, recoloured) : std::nullopt)
        confined.emplace(*shown);
    if (!box.empty()) {
        path == RenderPathKind::Compute ? computeMove(brush, dabs, box, wetted)
                                        : materialMove(brush, dabs, box, wetted);
    }
    pickUp(brush, point);
}

void StrokeRenderer::ensureScratch(IVec2 size) {
    if (glm::all(glm::greaterThanEqual(m_scratch.size, size))) return;
    const IVec2 side(roundUp(size.x, ScratchGrain), roundUp(size.y, ScratchGrain));
    const TextureOptions nearest{.filter = Filter::Nearest};
    m_scratch.size = side;
    m_scratch.strokeColor = makeTexture(side, BlankColor, nearest);
    m_scratch.height = makeTexture(side, BlankHeight, nearest);
    m_scratch.under = makeTexture(side, BlankColor, nearest);
    m_scratch.info = makeTexture(side, BlankInfo, nearest);
    for (TexturePtr& target : m_scratch.targets) target = makeTexture(side, BlankColor, nearest);
}

void StrokeRenderer::materialMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, IRect box, IRect wetted) {
    Canvas& c = *m_canvas;
    DrawLayer& layer = *brush.layer;
    const bool eraser = brush.tool == int(Tool::Eraser);
    ensureScratch(box.size());
    const IRect local{0, 0, box.width, box.height};
    Scratch& s = m_scratch;

    s.strokeColor->copyFrom(eraser ? *layer.layer : *c.tempBuffer, box, {0, 0});
    s.under->copyFrom(*layer.layer, box, {0, 0});
    s.info->copyFrom(*layer.info, box, {0, 0});
    s.height->copyFrom(*layer.data, box, {0, 0});

    Material& stroke = *c.mat;
    applyBrushParameters(stroke, brush);  // for every move, so no stale value of another stroke survives
    stroke.set("_BackTex", s.strokeColor);
    stroke.set("heightMap_background", s.height);
    stroke.set("paperColor", s.under);
    stroke.set("u_paperInfo", s.info);
    stroke.set("u_boxOrigin", box.min());
    for (size_t first = 0; first < dabs.size(); first += MaxDabsPerPass) {
        setDabs(stroke, brush, dabs, first, std::min(MaxDabsPerPass, dabs.size() - first), box);
        gpu::pass(stroke, {s.targets[0].get(), s.targets[1].get(), s.targets[2].get(), s.targets[3].get()}, local);
        if (first + MaxDabsPerPass < dabs.size()) {  // the next dabs paint over these
            s.strokeColor->copyFrom(*s.targets[0], local);
            s.info->copyFrom(*s.targets[1], local);
            s.height->copyFrom(*s.targets[2], local);
        }
    }
    (eraser ? layer.layer : c.tempBuffer)->copyFrom(*s.targets[0], local, box.min());
    layer.info->copyFrom(*s.targets[1], local, box.min());
    layer.data->copyFrom(*s.targets[2], local, box.min());
    c.m_paperInfo_t->copyFrom(*s.targets[3], local, box.min());
    if (watercolor && !eraser) {
        kernels().set("_WatercolorWash", washOf(brush.info()));
        watercolor->InjectCanvasHeightMeshBrushVelocity(&layer, c.tempBuffer, layer.data, wetted.x, wetted.y,
                                                        wetted.width, wetted.height);
    }
    c.composite(m_layers->layers(), box, &layer, eraser ? nullptr : c.tempBuffer);
}

void StrokeRenderer::computeMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, IRect box, IRect wetted) {
    Canvas& c = *m_canvas;
    DrawLayer& layer = *brush.layer;
    const bool eraser = brush.tool == int(Tool::Eraser);
    ComputeShader& k = kernels();
    applyBrushParameters(k, brush);
    k.set("out_1", eraser ? layer.layer : c.layer);
    k.set("out_data", layer.data);
    k.set("out_info", layer.info);
    k.set("out_2", c.m_paperInfo_t);
    k.set("paperColor", layer.layer);
    // The kernel writes the stroke into the watercolor records over all it runs on, so then it runs over all
    // the move wets.
    const IRect run = watercolor && watercolor->bindToDabKernel(k, layer, !eraser, wetted) ? wetted : box;
    k.set("_X", run.x);
    k.set("_Y", run.y);
    k.set("_XT", run.width);
    k.set("_YT", run.height);
    for (size_t first = 0; first < dabs.size(); first += MaxDabsPerPass) {
        setDabs(k, brush, dabs, first, std::min(MaxDabsPerPass, dabs.size() - first), std::nullopt);
        k.dispatch(draw_shader, divideRoundingUp(run.width, 32), divideRoundingUp(run.height, 32));
    }
    computeComposite(box, &layer, eraser ? nullptr : c.layer);
}

void StrokeRenderer::computeComposite(IRect box, const DrawLayer* current, const TexturePtr& stroke) {
    Canvas& c = *m_canvas;
    ComputeShader& k = kernels();
    c.fill(*c.texture, c.paperColor, box);
    c.fill(*c.texture_t, BlankHeight, box);
    c.fill(*c.m_paperInfo, BlankInfo, box);
    k.set("out_1", c.texture);
    k.set("out_data", c.texture_t);
    k.set("out_info", c.m_paperInfo);
    k.set("_X", box.x);
    k.set("_Y", box.y);
    k.set("_XT", box.width);
    k.set("_YT", box.height);
    for (const LayerPtr& layer : m_layers->layers()) {
        k.set("paperColor", layer->layer);
        k.set("data", layer->data);
        k.set("u_info", layer->info);
        k.set("u_stroke", stroke ? stroke : c.layer);
        k.set("u_withStroke", layer.get() == current && stroke ? 1 : 0);
        k.dispatch(layer_shader, divideRoundingUp(box.width, 32), divideRoundingUp(box.height, 32));
    }
    c.tex_t->copyFrom(*c.texture_t, box);
}

void StrokeRenderer::pickUp(const ResolvedBrush& brush, Vec2 point) {
    Canvas& c = *m_canvas;
    const int side = pickUpSide(brush.info());
    const IRect rect =
        IRect{std::max(truncate(point.x - side / 2.f), 0), std::max(truncate(point.y - side / 2.f), 0), side, side}
            .intersection(c.bounds());
    if (rect.empty()) return;  // nothing under the brush: it picks nothing up
    const Vec2 size = c.size();
    c.m_layerMat->set("_MainTexLayer", c.colorBuffer);
    setColorBlend(*c.m_layerMat, brush);
    c.m_layerMat->set("m_a", brush.pickUpRate());
    c.m_layerMat->set("u_keepCover", brush.tool == int(Tool::Daub) ? 1 : 0);
    c.m_layerMat->set("uv_rect", Vec4(Vec2(rect.min()) / size, Vec2(rect.size()) / size));
    if (!m_carriedBefore.color) m_carriedBefore.color = makeTexture(c.colorBuffer->size(), White);
    m_carriedBefore.color->copyFrom(*c.colorBuffer);
    m_carriedBefore.area = c.colorBufferArea;
    m_carriedBefore.held = true;
    c.layerPass(550, brush.layer->layer, *c.m_colorBuffer);
    c.colorBuffer->copyFrom(*c.m_colorBuffer);
    c.colorBufferArea = areaAbout(rect, point);
    c.m_layerMat->set("m_a", 1);
}

void StrokeRenderer::endStroke(const ResolvedBrush& brush) {
    Canvas& c = *m_canvas;
    DrawLayer& layer = *brush.layer;
    c.m_layerMat->set("_MainTexLayer", layer.layer);
    c.layerPass(0, strokeScratch(), *c.m_paperInfo_bak);
    layer.layer->copyFrom(*c.m_paperInfo_bak);
    recomposite();
    c.fill(*c.tempBuffer, BlankColor);
    c.fill(*c.layer, BlankColor);
    c.fill(*c.buffer_layer, Transparent);
    c.tempBufferHeight->copyFrom(*layer.data);
}

void StrokeRenderer::recomposite() { recomposite(m_canvas->bounds()); }

void StrokeRenderer::recomposite(IRect region) {
    region = region.intersection(m_canvas->bounds());
    if (region.empty()) return;
    if (path == RenderPathKind::Compute)
        computeComposite(region, nullptr, nullptr);
    else
        m_canvas->composite(m_layers->layers(), region);
}

std::optional<Color> StrokeRenderer::pickColor(Vec2 point) {
    Canvas& c = *m_canvas;
    const IRect at{std::clamp(truncate(point.x), 0, c.width() - 1), std::clamp(truncate(point.y), 0, c.height() - 1), 1,
                   1};
    // The composite is opaque over the ground; whether there is paint to pick is the layers' to say.
    float cover = 0;
    for (const LayerPtr& layer : m_layers->layers()) cover = std::max(cover, layer->layer->read(at).at(0, 0).color().a);
    if (cover <= 0) return std::nullopt;
    const Color color = c.texture->read(at).at(0, 0).color().withAlpha(1);
    c.fill(*c.colorBuffer, color);
    c.layerPass(50, c.colorBuffer, *c.m_colorBuffer);
    return color;
}

void StrokeRenderer::pickImagePatch(Vec2 point, int side) {
    Canvas& c = *m_canvas;
    const IRect patch =
        IRect{std::max(truncate(point.x - side / 2.f), 0), std::max(truncate(point.y - side / 2.f), 0), side, side}
            .intersection(c.bounds());
    if (patch.empty()) return;
    auto taken = std::make_shared<Texture>(patch.size());
    taken->copyFrom(*c.texture, patch, {0, 0});
    c.layerPass(50, taken, *c.colorBuffer);
    c.layerPass(50, c.colorBuffer, *c.m_colorBuffer);
    c.colorBufferArea = areaAbout(patch, point);
}

void StrokeRenderer::spread(DrawLayer& layer) {
    Canvas& c = *m_canvas;
    c.m_layerMat->set("light_x", 1.f / c.width());
    c.m_layerMat->set("light_y", 1.f / c.height());
    c.m_layerMat->set("heightMap", layer.data);
    c.layerPass(150, layer.layer, *c.m_paperInfo_bak);
    layer.layer->copyFrom(*c.m_paperInfo_bak);
    c.layerPass(151, layer.data, *c.m_paperInfo_bak);
    layer.data->copyFrom(*c.m_paperInfo_bak);
    ComputeShader& k = kernels();
    c.m_paperInfo_t->copyFrom(*layer.data);
    k.set("data", c.m_paperInfo_t);
    k.set("out_data", layer.data);
    k.set("m_a", -0.01f);
    k.set("m_width", c.width());
    k.set("m_height", c.height());
    k.dispatch(m_shader_id, c.width() / 32 + 1, c.height() / 32 + 1);
}

}  // namespace vt
