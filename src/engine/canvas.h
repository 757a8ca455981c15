// The canvas: its textures at canvas size, the shared materials that draw into them, and the display composite.
#pragma once

#include <vector>

#include "platform/gpu/draw.h"

namespace vt {

struct DrawLayer;

/// The size rules of a canvas: the longest side the device allows, the shortest 16, an aspect from 0.1 to 10.
struct CanvasSizeRules {
    static constexpr int MinCanvasSize = 16;
    static constexpr int FallbackMaxCanvasSize = 8192;

    int maxSide = FallbackMaxCanvasSize;
    IVec2 screen{1280, 720};

    static int maxSideFor(int deviceMaxTexture);
    /// The size a requested one becomes.
    IVec2 sanitize(IVec2 requested) const;
    IVec2 defaultSize() const;
};

/// The three composites the display shows, and the textures strokes work in.
class Canvas {
public:
    static constexpr int ColorBufferSide = 200;  ///< the brush's colour buffers

    /// Makes every canvas-size texture. Throws std::runtime_error when the device cannot hold them.
    /// The shared materials are taken over from `materialsFrom` when given.
    explicit Canvas(IVec2 size, const Canvas* materialsFrom = nullptr);

    IVec2 size() const { return m_size; }
    int width() const { return m_size.x; }
    int height() const { return m_size.y; }
    IRect bounds() const { return {0, 0, m_size.x, m_size.y}; }

    /// A fresh canvas-size texture as a layer's: colour, height or paper information.
    TexturePtr makeCanvasTexture(Color fill) const;

    // The display composites.
    TexturePtr texture;           ///< colour
    TexturePtr tex_t, texture_t;  ///< height, twice
    TexturePtr m_paperInfo;       ///< paper information
    // Stroke work.
    TexturePtr tempBuffer;        ///< the stroke colour of the material path
    TexturePtr tempBufferHeight;  ///< the current layer's height when the stroke began
    TexturePtr buffer_layer;
    TexturePtr layer;  ///< the stroke colour of the compute path
    TexturePtr m_paperInfo_t, m_paperInfo_bak, m_paperInfo_copy;
    TexturePtr composeScratch, composeHeightScratch,
        composeInfoScratch;  ///< recomposites work here, so they never touch a stroke in progress
    TexturePtr colorBuffer, m_colorBuffer;
    /// What the colour buffers hold a picture of, in canvas pixels from the point it was taken about: the brush
    /// lays it back at that scale and in the canvas's orientation about each dab, so what it drags moves with it.
    Vec4 colorBufferArea{-100, -100, 200, 200};
    TexturePtr m_ui_buffer, m_ui_texture;
    TexturePtr mat_a;    ///< the source of fills
    TexturePtr m_paper;  ///< the ground height: r, 0 valley to 1 peak

    Color paperColor{0.97f, 0.95f, 0.91f, 1};  ///< a warm white ground

    // The shared materials.
    MaterialPtr m_fillMat, m_layerMat, mat;

    void fill(Texture& target, Color color, std::optional<IRect> region = {});
    /// A pass of the layer material in a mode from `source` into `target`.
    void layerPass(int mode, const TexturePtr& source, Texture& target, std::optional<IRect> region = {});
    void fillPass(int mode, const TexturePtr& source, Texture& target, std::optional<IRect> region = {});

    /// Rebuilds the three composites from the layers inside `region`; the current layer shows `stroke` over it.
    void composite(const std::vector<std::shared_ptr<DrawLayer>>& layers, IRect region,
                   const DrawLayer* current = nullptr, const TexturePtr& stroke = nullptr);
    /// Bakes the ground's height for a kind of ground and a scale, unless it holds them already.
    void bakeGround(int kind, float scale);
    /// Blanks every stroke texture and composite.
    void blank();

private:
    IVec2 m_size;
    std::optional<std::pair<int, float>> m_ground;
};

}  // namespace vt
