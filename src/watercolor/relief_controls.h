// What the painting controller does for the relief renderer: configures it for the canvas, feeds it the current
// layer's textures and watercolor state, throttles its rebuilds during strokes, and the commands that switch it.
#pragma once

#include "engine/buffer_temp.h"
#include "watercolor/relief_renderer.h"

namespace vt {

class CanvasReliefControls : public Component {
public:
    /// Rebuilds during a stroke at most this often, seconds.
    static constexpr float CanvasHeightMeshBatchRefreshInterval = 1 / 15.f;

    explicit CanvasReliefControls(bufferTemp& controller) : m_controller(controller) {}

    void onStart() override;
    /// Another current layer (by command, key or undo) feeds the renderer its textures and state.
    void onFrame() override;

    Ref<CanvasHeightMeshBatchRenderer> m_canvasHeightMeshBatchRenderer;
    float m_canvasHeightMeshStretchScale = 3;
    float m_canvasHeightMeshStretchMax = 5;
    float m_nextCanvasHeightMeshBatchRefreshTime = 0;

    CanvasHeightMeshBatchRenderer* GetCanvasHeightMeshBatchRenderer();
    DrawLayer* GetActiveDrawLayerForBatchRenderer() const;
    void SetCanvasHeightMeshBatchRenderingEnabled(bool enabled);
    void ConfigureCanvasHeightMeshBatchRenderer();
    void UpdateCanvasHeightMeshBatchParticleState();
    void RefreshCanvasHeightMeshBatchRenderer();
    void RequestCanvasHeightMeshBatchDynamicRefresh(bool immediate);
    void ApplyCanvasHeightMeshBatchStretchParams(CanvasHeightMeshBatchRenderer& renderer);
    void SetCanvasHeightMeshBatchStretchEnabled(bool enabled);
    void SetCanvasHeightMeshBatchStretchScale(float value);
    void SetCanvasHeightMeshBatchStretchMax(float value);
    Vec2 GetCanvasHeightMeshBatchSize() const;
    bool TryGetCanvasMeshLocalBounds(bool generatedCanvasOnly, Bounds& bounds) const;

    bool renderingEnabled() const { return m_controller.watercolor().m_enableCanvasHeightMeshBatchRendering; }
    bool stretchEnabled() const { return m_controller.watercolor().m_enableCanvasHeightMeshBatchStretch; }

private:
    void registerCommands();
    SceneObject* canvasObject() const;

    bufferTemp& m_controller;
    const DrawLayer* m_shownLayer = nullptr;
};

/// "0.##": at most two decimals, no trailing zeros.
std::string formatStretchValue(float value);

}  // namespace vt
