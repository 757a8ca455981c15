// Turns the dabs of a move into pixels by one of the two render paths, and closes strokes.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/layer_stack.h"
#include "engine/watercolor_particles.h"

namespace vt {

/// The render path setting: stored as "engine" in the settings.
enum class RenderPathKind { Material = 0, Compute = 1 };

/// One dab, placed by the stroke worker.
struct Dab {
    Vec2 centre;                           ///< canvas pixels
    float size = 0;                        ///< side of the tip's quad, canvas pixels
    float tipAngle = 0;                    ///< degrees: the heading less the tip's own rotation
    float grainAngle = 0, paintAngle = 0;  ///< degrees: the textures' own rotations less the heading
    float heading = 0;                     ///< degrees
    float amount = 0;                      ///< paint amount, 0 to 1
    float heightRate = 0;
};

/// The brush a message paints with, resolved from its stroke's snapshot.
struct ResolvedBrush {
    const DrawStrokeRenderState* state = nullptr;
    const PaintInfo* paint = nullptr;
    DrawLayer* layer = nullptr;
    int tool = 0;
    bool perPaint = false;  ///< canvas type 2: the paint's values replace the brush's

    const data_info& info() const { return state->info; }
    int paintType() const { return perPaint ? paint->_paintType : std::max(info()._paintType, 0); }
    float paintTypeRate() const { return perPaint ? paint->_paintTypeRate : info()._paintTypeRate; }
    float pickUpRate() const { return perPaint ? paint->m_blendRate : info().y; }
};

class StrokeRenderer {
public:
    StrokeRenderer(Canvas& canvas, LayerStack& layers) : m_canvas(&canvas), m_layers(&layers) {}
    void setCanvas(Canvas& canvas) {
        m_canvas = &canvas;
        m_scratch = {};
        m_carriedBefore = {};
    }

    RenderPathKind path = RenderPathKind::Material;
    /// Strokes write their flow into it where the watercolor process or the relief stretch needs it.
    WatercolorParticles* watercolor = nullptr;
    /// Where a change of the display inside a canvas rectangle (and of the colour of the layer, if one is given)
    /// shows on screen; none when that cannot be told.
    std::function<std::optional<IRect>(IRect, const DrawLayer*)> screenRegion;
    int groundKind = 0;  ///< 0 woven canvas, 1 cold-pressed paper

    /// Washes or fills the brush's colour buffer, and gives the stroke clean scratch.
    void beginStroke(const ResolvedBrush& brush, Vec2 point);
    void drawMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, Vec2 point);
    /// Merges the stroke into its layer and recomposites the whole canvas.
    void endStroke(const ResolvedBrush& brush);
    /// Rebuilds the whole display from the layers, or the part inside `region`.
    void recomposite();
    void recomposite(IRect region);

    /// The colour under a canvas point, or none where there is no paint.
    std::optional<Color> pickColor(Vec2 canvasPoint);
    /// Fills the brush with the picture under a square about a canvas point.
    void pickImagePatch(Vec2 canvasPoint, int side);
    /// One step of the "Water Color" spreading on a layer.
    void spread(DrawLayer& layer);
    /// Side of the square the brush picks paint up from.
    static int pickUpSide(const data_info& info);
    /// The kernels of the compute path, "canvas/kernels".
    ComputeShader& kernels();
    /// Finds the canvas kernels by name; the canvas does this once as it starts.
    void findKernels();
    /// The canvas kernels: the spreading's height relaxation "Draw_", the dab "Draw_a" and the merge and
    /// composite "draw_layer"; "drawLayer" and "putLayer" are found with them but have no pass that runs them.
    ComputeShader::Kernel m_shader_id = nullptr, draw_shader = nullptr, layer_shader = nullptr,
                          drawLayer_shader = nullptr, putLayer_shader = nullptr;

private:
    struct Scratch {
        IVec2 size{0};
        TexturePtr strokeColor, height, under, info;
        std::array<TexturePtr, 4> targets;
    };

    void applyBrushParameters(Parameters& to, const ResolvedBrush& brush) const;
    /// The colour blend table of the stroke, so wet paint mixes as pigment; without it, by channels.
    static void setColorBlend(Parameters& to, const ResolvedBrush& brush);
    /// The dabs of one pass; `box` is the material path's box, none on the compute path, which takes the dab list
    /// in its buffer "infoList".
    void setDabs(Parameters& to, const ResolvedBrush& brush, const std::vector<Dab>& dabs, size_t first, size_t count,
                 std::optional<IRect> box);
    /// The tips' quads, turned any way: what a move wets for the watercolor records.
    IRect boxOf(const std::vector<Dab>& dabs, float shapeScale) const;
    /// Where the tips can lay paint: each tip's square as it is turned, the disc of the built-in round tip.
    IRect coverOf(const std::vector<Dab>& dabs, float shapeScale, bool shaped) const;
    void ensureScratch(IVec2 size);
    /// `box` holds every pixel the dabs change; `wetted` (around it) what the watercolor records take the stroke in.
    void materialMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, IRect box, IRect wetted);
    void computeMove(const ResolvedBrush& brush, const std::vector<Dab>& dabs, IRect box, IRect wetted);
    void computeComposite(IRect box, const DrawLayer* current, const TexturePtr& stroke);
    void pickUp(const ResolvedBrush& brush, Vec2 point);
    TexturePtr strokeScratch() const;
    TexturePtr bristleLanes() const;

    Canvas* m_canvas;
    LayerStack* m_layers;
    Scratch m_scratch;
    /// The brush's colour buffer as the last pick-up found it, and what it pictured then: the dabs of a move go
    /// over from it to what that pick-up left, so the paint the brush carries changes along the stroke without a
    /// step at every move. Empty at a stroke's start.
    struct {
        TexturePtr color;
        Vec4 area{0};
        bool held = false;
    } m_carriedBefore;
    std::shared_ptr<ComputeShader> m_kernels;
    mutable TexturePtr m_bristles;
    BufferPtr m_dabInfo;  ///< the compute path's "infoList": four vectors for each dab of a pass
};

}  // namespace vt
