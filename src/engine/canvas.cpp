/*
 * Works out which canvas sizes are allowed, and owns the textures of one canvas together with the
 * passes that draw into them. The composite rebuilds colour, height and info from the layer stack
 * inside a region, going through scratch textures because a pass cannot read what it writes. The
 * fill and layer passes choose their work by a mode set on a material, and a canvas can take its
 * materials from another one, so a mode or texture left set there is seen by the next user.
 */
#include "engine/canvas.h"

#include "engine/layer.h"

namespace vt {

// A reported limit is held between 1024 and 8192: 16384 gives 8192 and 512 gives 1024. Zero or
// less counts as unknown and takes the fallback.
int CanvasSizeRules::maxSideFor(int deviceMaxTexture) {
    return deviceMaxTexture > 0 ? std::clamp(deviceMaxTexture, 1024, 8192) : FallbackMaxCanvasSize;
}

// Follows the screen's shape. A 1920x1080 screen has aspect 0.5625, so 900 wide gives 506.25, cut
// to 506; an upright 1080x1920 screen gives 400x711. A square screen counts as upright. The size
// limits apply on top, and the lower bound of 1 keeps a zero-sized screen from dividing by zero.
IVec2 CanvasSizeRules::defaultSize() const {
    const int d = screen.x > screen.y ? 900 : 400;
    const float aspect = float(std::max(screen.y, 1)) / float(std::max(screen.x, 1));
    return {std::min(maxSide, d), std::clamp(truncate(aspect * d), MinCanvasSize, maxSide)};
}

IVec2 CanvasSizeRules::sanitize(IVec2 size) const {
    if (size.x < MinCanvasSize || size.y < MinCanvasSize || size.x > maxSide || size.y > maxSide) {
        // One side that is too small discards the whole request for the default size, while sides
        // that are too large are cut one by one, which can change the shape: 9000x4000 under a
        // limit of 8192 becomes 8192x4000.
        if (size.x < MinCanvasSize || size.y < MinCanvasSize) return defaultSize();
        size = glm::min(size, IVec2(maxSide));
        if (size.x == MinCanvasSize || size.y == MinCanvasSize) return defaultSize();
    }
    float ratio = float(size.y) / float(size.x);
    if (!std::isfinite(ratio)) ratio = 1;
    // Height over width must lie between 0.1 and 10. The width is kept and the height moves:
    // 4000x300 has ratio 0.075, which is raised to 0.1 and gives 4000x400.
    if (ratio > 10 || ratio < 0.1f || !std::isfinite(float(size.y) / float(size.x))) {
        const float height = std::nearbyint(std::clamp(ratio, 0.1f, 10.f) * float(size.x));
        size.y = std::clamp(int(height), MinCanvasSize, maxSide);
    }
    return size;
}

Canvas::Canvas(IVec2 size, const Canvas* materialsFrom) : m_size(size) {
    const auto canvasTexture = [&](Color color) { return makeCanvasTexture(color); };
    texture = canvasTexture(paperColor);
    tex_t = canvasTexture(BlankHeight);
    texture_t = canvasTexture(BlankHeight);
    m_paperInfo = canvasTexture(BlankInfo);
    tempBuffer = canvasTexture(BlankColor);
    tempBufferHeight = canvasTexture(BlankHeight);
    buffer_layer = canvasTexture(BlankHeight);
    layer = canvasTexture(BlankColor);
    m_paperInfo_t = canvasTexture(Transparent);
    m_paperInfo_bak = canvasTexture(BlankInfo);
    m_paperInfo_copy = canvasTexture(BlankInfo);
    composeScratch = canvasTexture(BlankColor);
    composeHeightScratch = canvasTexture(BlankHeight);
    composeInfoScratch = canvasTexture(BlankInfo);
    colorBuffer = makeTexture({ColorBufferSide, ColorBufferSide}, White);
    m_colorBuffer = makeTexture({ColorBufferSide, ColorBufferSide}, White);
    // The backdrop has a fifth of each side, so 900x506 gives 180x101; the lower bound of 1 keeps
    // a tiny canvas from asking for an empty texture.
    const IVec2 backdrop = glm::max(size / 5, IVec2(1));
    m_ui_buffer = makeTexture(backdrop, BlankColor);
    m_ui_texture = makeTexture(backdrop, BlankColor);
    mat_a = makeTexture({1, 1}, White);
    m_paper = makeCanvasTexture(Transparent);
    // A canvas made from another takes over its three materials, so those that came from the
    // material bundle carry on when the canvas is replaced.
    m_fillMat = materialsFrom ? materialsFrom->m_fillMat : makeMaterial("canvas/fill.frag");
    m_layerMat = materialsFrom ? materialsFrom->m_layerMat : makeMaterial("canvas/layer.frag");
    mat = materialsFrom ? materialsFrom->mat : makeMaterial("canvas/stroke.frag");
}

TexturePtr Canvas::makeCanvasTexture(Color fill) const {
    // Nearest filtering returns a texel's own value; linear filtering would mix stored heights and
    // info with their neighbours.
    return makeTexture(m_size, fill, {.filter = Filter::Nearest});
}

void Canvas::fill(Texture& target, Color color, std::optional<IRect> region) {
    target.fill(color, region.value_or(target.bounds()));
}

void Canvas::layerPass(int mode, const TexturePtr& source, Texture& target, std::optional<IRect> region) {
    // Set on every call and not put back, since composite leaves its own mode 900 on this same
    // material.
    m_layerMat->set("useHeightMap", mode);
    gpu::blit(source, target, *m_layerMat, region);
}

void Canvas::fillPass(int mode, const TexturePtr& source, Texture& target, std::optional<IRect> region) {
    m_fillMat->set("m_type", mode);
    // Mode 1 blends into what the target holds, which a pass cannot read while it writes it.
    if (mode == 1) m_fillMat->set("u_target", cloneTexture(target));
    gpu::blit(source, target, *m_fillMat, region);
    // Puts the fill material back to mode 0 and, after mode 1, unbinds the clone, so the material
    // does not hold on to a copy of the whole target.
    m_fillMat->set("m_type", 0);
    if (mode == 1) m_fillMat->set("u_target", TexturePtr());
}

void Canvas::composite(const std::vector<LayerPtr>& layers, IRect region, const DrawLayer* current,
                       const TexturePtr& stroke) {
    // Clipped first, so a region partly off the canvas is allowed and one wholly outside does
    // nothing.
    region = region.intersection(bounds());
    if (region.empty()) return;
    fill(*texture, paperColor, region);
    fill(*texture_t, BlankHeight, region);
    fill(*m_paperInfo, BlankInfo, region);
    // One pass per layer lays it over the three composites; the stroke in progress lies over its layer exactly as
    // the stroke end will merge it.
    Material& compose = *m_layerMat;
    compose.set("useHeightMap", 900);
    compose.set("_MainTexLayer", texture);
    compose.set("u_accHeight", texture_t);
    compose.set("u_accInfo", m_paperInfo);
    // Layers are laid in list order, each over the result so far. An empty list leaves the region
    // as bare paper with blank height and info.
    for (const LayerPtr& each : layers) {
        compose.set("_MainTex", each->layer);
        compose.set("u_layerHeight", each->data);
        compose.set("u_layerInfo", each->info);
        // With no stroke the layer's own texture fills the slot, so it is never unbound during a
        // pass; the flag below turns the stroke on for the current layer only.
        compose.set("u_stroke", stroke ? stroke : each->layer);
        compose.set("u_withStroke", each.get() == current && stroke ? 1 : 0);
        gpu::pass(compose, {composeScratch.get(), composeHeightScratch.get(), composeInfoScratch.get()}, region);
        // Copied back after each layer because the next pass reads these three as its accumulated
        // input.
        texture->copyFrom(*composeScratch, region);
        texture_t->copyFrom(*composeHeightScratch, region);
        m_paperInfo->copyFrom(*composeInfoScratch, region);
    }
    compose.set("u_stroke", TexturePtr());
    // tex_t receives the finished heights only once the last layer is in, never a half-built
    // stack.
    tex_t->copyFrom(*texture_t, region);
}

void Canvas::bakeGround(int kind, float scale) {
    // Bakes only when the kind or scale differs from the last bake. The canvas size needs no place
    // in the key, as the bake always uses this canvas's own size.
    if (m_ground == std::pair(kind, scale)) return;
    m_ground = {kind, scale};
    Material ground("canvas/ground.frag");
    ground.set("u_groundKind", kind);
    ground.set("u_groundScale", scale);
    ground.set("u_canvasSize", m_size);
    gpu::pass(ground, {m_paper.get()});
}

// Leaves m_paper alone, so the baked ground still matches the kind and scale remembered in
// m_ground. The layers are not touched here either.
void Canvas::blank() {
    for (Texture* each : {tempBuffer.get(), layer.get(), composeScratch.get()}) fill(*each, BlankColor);
    for (Texture* each : {tempBufferHeight.get(), buffer_layer.get(), tex_t.get(), texture_t.get()})
        fill(*each, BlankHeight);
    for (Texture* each : {m_paperInfo.get(), m_paperInfo_bak.get(), m_paperInfo_copy.get()}) fill(*each, BlankInfo);
    fill(*m_paperInfo_t, Transparent);
    fill(*texture, paperColor);
}

}  // namespace vt
