// The watercolor particle state of the layers: one 16-byte record per canvas pixel (flow velocity, water, pigment),
// kept in two GPU buffers per layer, the brush flow taken from the stroke's motion, and the kernel that writes the
// brush's velocity into the records under a stroke. The process that moves water and pigment, the relief renderer
// and the side file build on it from above.
#pragma once

#include <functional>
#include <vector>

#include "engine/layer.h"
#include "platform/gpu/material.h"

namespace vt {

class LayerStack;

/// One canvas pixel's record: the element of the particle buffers, of the ".wcp" file and of the relief renderer.
struct WatercolorParticleState {
    Vec2 velocity{0};       ///< flow velocity, canvas pixels per process iteration, in [-4, 4]
    float water = 0;        ///< water standing on the paper, [0, 1]
    float pigmentMass = 0;  ///< pigment carried by that water, in units of colour cover, [0, 1]

    bool operator==(const WatercolorParticleState&) const = default;
};
static_assert(sizeof(WatercolorParticleState) == 16);

inline constexpr int WatercolorParticleAlgorithmVersion = 3;
inline constexpr int WatercolorParticleStride = 16;
/// Records moved per upload or read-back: 1 MiB.
inline constexpr int WatercolorParticleTransferChunkSize = 65536;

/// `min` for a value that is not finite or below `min`, `max` above `max`.
float SafeWatercolorFloat(float value, float min, float max);
Vec2 SafeWatercolorVelocity(Vec2 velocity);
/// The record as files and the renderer may hold it: velocity in [-4, 4], water and pigment in [0, 1].
WatercolorParticleState SafeWatercolorParticleState(const WatercolorParticleState& state);

/// What the watercolor subsystems above the engine hear of it. The defaults do nothing.
class WatercolorListener {
public:
    virtual ~WatercolorListener() = default;
    /// Iterations were queued: a scheduler should run them.
    virtual void processQueued() {}
    /// A stroke moved (`immediate` false) or ended (true): the relief may rebuild.
    virtual void strokeDrawn(bool /*immediate*/) {}
    /// The display was recomposited, or another layer became current.
    virtual void redrawn() {}
    /// A new canvas and its display tiles exist.
    virtual void canvasCreated() {}
};

class WatercolorParticles {
public:
    struct Context {
        LayerStack* layers;
        std::function<IVec2()> canvasSize;
        std::function<ComputeShader&()> engineKernels;  ///< holds "InjectWatercolorVelocity"
        std::function<int()> tool;                      ///< the controller's current tool
    };
    using Pending = std::vector<std::pair<LayerPtr, int>>;

    explicit WatercolorParticles(Context context) : m_context(std::move(context)) {}

    // Switches, off after start-up and never stored.
    bool m_enableAdvancedWatercolorProcess = false;
    bool m_enableCanvasHeightMeshBatchRendering = false;
    bool m_enableCanvasHeightMeshBatchStretch = true;

    // The brush flow of the stroke in progress.
    Vec2 m_watercolorBrushFlowDirection{0};  ///< unit or zero
    float m_watercolorBrushFlowSpeed = 0;    ///< 0 to 1
    Vec2 m_watercolorCurrentSegmentVelocity{0};
    float m_watercolorLastBrushEventTime = 0;  ///< seconds

    /// The watercolor process program: a kernel folder with "ComputeFlux", "AdvectWatercolor", "CopyParticles" and
    /// "ReadParticles", which lays the records out for the first two.
    ComputeShaderPtr m_watercolorProcessShader;
    const ComputeShader* m_watercolorKernelShader = nullptr;      ///< the shader whose kernels are cached
    const ComputeShader* m_watercolorReadKernelShader = nullptr;  ///< the shader whose read kernel is cached
    ComputeShader::Kernel m_watercolorReadKernel = nullptr, m_watercolorFluxKernel = nullptr,
                          m_watercolorAdvectKernel = nullptr, m_watercolorCopyKernel = nullptr;
    /// Iterations still owed per layer, in the order layers were first queued.
    Pending m_pendingWatercolorProcessLayerIterations;
    WatercolorListener* listener = &m_noListener;

    /// The process is on, or the relief renderer and its stretch both are.
    bool NeedsLocalWatercolorParticleVelocity() const;

    bool EnsureWatercolorParticleState(WatercolorLayerState* layer, int width, int height);
    void SetWatercolorParticleStateData(DrawLayer* layer, const std::vector<WatercolorParticleState>& data, int width,
                                        int height);
    /// For the history: `fallbackSize` stands for the source layer's colour texture size.
    void CopyWatercolorParticleState(const WatercolorLayerState* source, IVec2 fallbackSize,
                                     WatercolorLayerState* target);
    void CopyWatercolorParticleState(const DrawLayer* source, DrawLayer* target);
    void CopyWatercolorParticleBuffer(const BufferPtr& source, const BufferPtr& target);
    void ClearWatercolorParticleBuffer(const BufferPtr& buffer);
    void ClearWatercolorParticleStateOnly(DrawLayer* layer);
    void ReleaseWatercolorParticleBuffers(WatercolorLayerState* layer);
    /// Every layer's and every stored copy's state.
    void ReleaseWatercolorParticleBuffers();
    void ClearWatercolorParticleStateOnly() { ReleaseWatercolorParticleBuffers(); }
    /// All of it, with the pending iterations and the brush flow.
    void ClearWatercolorParticleState();
    static void SwapWatercolorParticleStateBuffers(WatercolorLayerState* layer);
    /// The records of the current buffer, read back in chunks; empty without valid state.
    std::vector<WatercolorParticleState> readState(const DrawLayer& layer) const;
    /// Valid state of exactly the layer's texture size.
    static bool hasValidState(const DrawLayer& layer);

    /// Follows the stroke's motion, canvas pixels and seconds; `eventTime` 0 or less means now.
    void TrackWatercolorBrushFlow(float fromX, float fromY, float toX, float toY, float pointPressure, float eventTime);
    /// At every stroke begin, from the time of its first point (0 or less: now), seconds.
    void resetBrushFlow(float eventTime);
    /// Looks the velocity kernel "InjectWatercolorVelocity" up among the canvas kernels, once: the canvas does it as it
    /// starts. False when there is none.
    bool findVelocityInjectKernel();
    void InjectCanvasHeightMeshBrushVelocity(DrawLayer* layer, const TexturePtr& colorSource,
                                             const TexturePtr& heightSource, int x, int y, int width, int height);
    /// The compute path's dab kernel writes the records itself: its buffer (a one-record stand-in without state) and
    /// the velocity, with "u_injectVelocity" saying whether to.
    /// True when the kernel writes the stroke into the layer's records: then it must run over all of `box`.
    bool bindToDabKernel(Parameters& kernel, DrawLayer& layer, bool paints, IRect box);

    /// "ComputeFlux", "AdvectWatercolor" and "CopyParticles" of the process program; false when one is missing.
    bool EnsureWatercolorProcessKernels();
    /// "ReadParticles", which lays the records out as a texture for the other two passes to read; false, with a
    /// warning, when the program has none, and then no iteration can run.
    bool EnsureWatercolorParticleReadKernel();
    void QueueWatercolorProcessIterations(int iterations, int processLayerId);
    /// The first layer still owed an iteration, or null.
    LayerPtr GetNextPendingWatercolorProcessLayer() const;
    int pendingFor(const DrawLayer* layer) const;
    void forgetPending(const DrawLayer* layer);

private:
    Context m_context;
    WatercolorListener m_noListener;
    ComputeShader::Kernel m_watercolorVelocityInjectKernel = nullptr;
    bool m_injectKernelLookedUp = false;
    BufferPtr m_standIn;
};

}  // namespace vt
