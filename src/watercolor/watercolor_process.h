// The watercolor process: after each stroke, with the process on, the painted layer gets iterations of a
// simulation of water and pigment on paper, run in small bursts while the user is not drawing.
#pragma once

#include "engine/buffer_temp.h"

namespace vt {

class CanvasReliefControls;

class WatercolorProcess : public Component, public WatercolorListener {
public:
    static constexpr int WatercolorRuntimeIterationsPerLift = 72;
    static constexpr int WatercolorRuntimeStepsPerFrame = 3;
    static constexpr int WatercolorRuntimeFrameRate = 30;
    // The strengths every iteration binds (see shaders/watercolor/process for what each does).
    static constexpr float WatercolorRuntimeDeltaTime = 1 / 90.f;
    static constexpr float WatercolorRuntimeWaterTransportStrength = 5, WatercolorRuntimeHeightStrength = 7,
                           WatercolorRuntimeDiffusionStrength = 14, WatercolorRuntimePressureStrength = 2.6f,
                           WatercolorRuntimePigmentKeep = 0.18f, WatercolorRuntimeDryThreshold = 0.01f,
                           WatercolorRuntimePenetrationStrength = 3, WatercolorRuntimeEdgeDepositStrength = 1.8f,
                           WatercolorRuntimeSaturationDepositStrength = 2.4f, WatercolorRuntimePaperFlowStrength = 2.4f,
                           WatercolorRuntimeBackrunStrength = 1.3f, WatercolorRuntimeGranulationStrength = 0.08f,
                           WatercolorRuntimeTransparentEdgeDepositStrength = 2,
                           WatercolorRuntimeBrushFlowStrength = 1.8f, WatercolorRuntimeParticleFlowStrength = 4,
                           WatercolorRuntimeParticleInertia = 0.72f, WatercolorRuntimeDryResistance = 3,
                           WatercolorRuntimeDirectionalMixStrength = 1.4f, WatercolorRuntimeEntangleStrength = 0.8f,
                           WatercolorRuntimeHeightWritebackStrength = 1;
    /// Each strength's uniform name and value, as every iteration binds them; tests vary them.
    struct Strength {
        const char* name;
        float value;
    };
    std::vector<Strength> strengths{
        {"_WaterTransportStrength", WatercolorRuntimeWaterTransportStrength},
        {"_HeightStrength", WatercolorRuntimeHeightStrength},
        {"_DiffusionStrength", WatercolorRuntimeDiffusionStrength},
        {"_PressureStrength", WatercolorRuntimePressureStrength},
        {"_PigmentKeep", WatercolorRuntimePigmentKeep},
        {"_DryThreshold", WatercolorRuntimeDryThreshold},
        {"_PenetrationStrength", WatercolorRuntimePenetrationStrength},
        {"_EdgeDepositStrength", WatercolorRuntimeEdgeDepositStrength},
        {"_SaturationDepositStrength", WatercolorRuntimeSaturationDepositStrength},
        {"_PaperFlowStrength", WatercolorRuntimePaperFlowStrength},
        {"_BackrunStrength", WatercolorRuntimeBackrunStrength},
        {"_GranulationStrength", WatercolorRuntimeGranulationStrength},
        {"_TransparentEdgeDepositStrength", WatercolorRuntimeTransparentEdgeDepositStrength},
        {"_BrushFlowStrength", WatercolorRuntimeBrushFlowStrength},
        {"_ParticleFlowStrength", WatercolorRuntimeParticleFlowStrength},
        {"_ParticleInertia", WatercolorRuntimeParticleInertia},
        {"_DryResistance", WatercolorRuntimeDryResistance},
        {"_DirectionalMixStrength", WatercolorRuntimeDirectionalMixStrength},
        {"_EntangleStrength", WatercolorRuntimeEntangleStrength},
        {"_HeightWritebackStrength", WatercolorRuntimeHeightWritebackStrength}};
    /// The kernel folder of the process program.
    static constexpr const char* ProcessShaderFolder = "watercolor/process";

    explicit WatercolorProcess(bufferTemp& controller);

    void onStart() override;
    void onGui() override;
    bool isBusy() const override { return m_watercolorProcessCoroutine.running(); }

    void SetAdvancedWatercolorProcessEnabled(bool enabled);
    bool enabled() const { return particles().m_enableAdvancedWatercolorProcess; }
    Routine WatercolorProcessLoop();
    /// One iteration on a layer; false when something it needs is missing.
    bool RunWatercolorProcessOnLayer(const LayerPtr& layer);
    /// A lift is over: both particle buffers agree again, the layer is dry, and its history step holds what the
    /// process made of it.
    void endLift(const LayerPtr& layer);
    static TexturePtr EnsureWatercolorProcessTexture(TexturePtr& target, const TexturePtr& source);
    static TexturePtr EnsureWatercolorFluxTexture(TexturePtr& target, int width, int height);
    /// The texture an iteration reads the particle records from, full floats so that they read back exactly.
    static TexturePtr EnsureWatercolorParticleTexture(TexturePtr& target, IVec2 size);
    /// How far from a pixel an iteration reads the records: the ring about it that finds the wash's rim.
    static constexpr int WatercolorRecordReach = 7;
    void RenderWatercolorPaperMapPreview();

    bool m_watercolorShowPaperMapOnScreen = false;
    TexturePtr m_watercolorColorOut, m_watercolorHeightOut, m_watercolorWaterFlux, m_watercolorPigmentFlux,
        m_watercolorPaperPreview, m_watercolorParticleTex;
    /// Where an iteration leaves water: the box about its wet records, which the next one works about.
    BufferPtr m_watercolorWetBox;
    RoutineHandle m_watercolorProcessCoroutine;
    /// Where the relief renderer hears of strokes and redraws; none without one.
    CanvasReliefControls* relief = nullptr;

    // WatercolorListener
    void processQueued() override;
    void strokeDrawn(bool immediate) override;
    void redrawn() override;
    void canvasCreated() override;

private:
    struct Pass {
        TexturePtr colorIn, heightIn, paperIn;
        BufferPtr particlesIn, particlesOut;
        TexturePtr colorOut, heightOut;
        Vec2 flowDirection;
        float flowSpeed;
        TexturePtr waterFlux, pigmentFlux;
        IVec2 size;
        TexturePtr particleTex;
    };
    void SetWatercolorProcessCommonParams(const Pass& pass);
    /// Lays the input records out in the pass's particle texture over `area`.
    void ReadWatercolorParticles(const Pass& pass, IRect area);
    WatercolorParticles& particles() const { return m_controller.watercolor(); }
    bool userDraws() const;
    void statusAndRefresh(const std::string& text);

    bufferTemp& m_controller;
};

}  // namespace vt
