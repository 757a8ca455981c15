// The relief renderer: the painted canvas as a field of small lit particles, one per sampled texel that carries
// paint. A kernel builds the instances from the current layer's colour and height (and, to stretch them along the
// flow, its watercolor particle state); one indirect instanced draw shows them. The instance count never leaves
// the GPU.
#pragma once

#include <optional>

#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/scene/scene_object.h"

namespace vt {

class CanvasHeightMeshBatchRenderer : public Component {
public:
    static constexpr int InstanceStride = 48;
    static constexpr int ParticleStateStride = 16;
    static constexpr int ArgsCount = 5;
    /// The particle shader the material is made to use.
    static constexpr const char* BatchShaderName = "watercolor/relief/particle.frag";
    /// The kernel folder holding "BuildInstances".
    static constexpr const char* BuildShaderFolder = "watercolor/relief";

    /// The 16-byte record it reads, laid out as the watercolor particle state.
    struct ParticleStateGpu {
        Vec2 velocity{0};
        float water = 0;
        float pigmentMass = 0;
    };

    TexturePtr colorTexture, heightTexture;
    TexturePtr infoTexture;  ///< paper information of the same texels, for the paint's metal; none: no metal
    Ref<SceneObject> canvasTransform;
    Vec2 canvasWorldSize{10, 10};
    bool flipY = false;
    ComputeShaderPtr buildInstancesShader;
    MeshPtr instanceMesh;
    MaterialPtr instanceMaterial;
    bool forceBatchShader = true;
    float heightThreshold = 0.001f;
    float colorAlphaThreshold = 0.01f;
    float heightScale = 1;
    float instanceScale = 0.02f;
    float particleSizeMultiplier = 4;
    float particleSizeRandomness = 0.15f;
    float particleRotationRandomness = 0.25f;
    float particleColorBrightness = 1;
    float cameraSideOffset = 0.03f;
    int sampleStep = 1;
    bool renderEveryFrame = true;
    unsigned debugInstanceCount = 0;
    bool debugReadInstanceCount = false;
    bool debugDrawFixedCanvasPoints = false;
    Vec2 debugCanvasPointA{1, 1}, debugCanvasPointB{500, 500};
    BufferPtr particleStateBuffer;
    MaterialPtr canvasLightingMaterial;
    IVec2 particleStateSize{0, 0};
    bool useParticleStateStretch = true;
    float velocityStretchScale = 3, velocityStretchMax = 5;
    float neighborDirectionInfluence = 0.72f, neighborSpeedInfluence = 0.58f;

    BufferPtr instanceBuffer, argsBuffer, fallbackParticleStateBuffer;
    std::optional<Parameters> propertyBlock;
    ComputeShader::Kernel buildKernel = nullptr;
    int cachedWidth = 0, cachedHeight = 0, cachedSampleStep = 0, cachedMaxInstances = 0;
    MeshPtr cachedMesh;
    bool instancesDirty = true;
    std::vector<uint32_t> debugArgs;
    bool ownsRuntimeMaterial = false;

    void onEnable() override;
    void onDisable() override { ReleaseBuffers(); }
    void onDestroy() override;
    void onCameraRender(Camera& camera) override;

    /// A rebuild is due before the next drawn frame, which it makes due too.
    void MarkDirty();
    void SetInputTextures(TexturePtr color, TexturePtr height);
    void SetWatercolorParticleState(BufferPtr buffer, int width, int height);
    void SetVelocityStretchEnabled(bool enabled);
    void SetCanvasLightingMaterial(MaterialPtr material) { canvasLightingMaterial = std::move(material); }
    float GetCanvasLightingFloat(const std::string& propertyName, float fallback) const;
    bool IsReady() const;
    bool HasValidParticleStateBuffer() const;
    BufferPtr GetFallbackParticleStateBuffer();
    /// Finds "BuildInstances" once per build shader; a shader without it leaves the kernel unset.
    void InitKernel();
    void RebuildInstances();
    void EnsureBuffers(int width, int height, int step, int maxInstances);
    void ReleaseBuffers();
    /// Makes the material use the particle shader, through a copy of it; without that shader the material stays.
    void EnsureBatchShader();
    void ReleaseRuntimeMaterial();
    /// Draws the instances into the picture a camera renders; nothing without readiness or buffers.
    void DrawInstances(Camera& camera);

private:
    IVec2 inputSize() const;

    const ComputeShader* m_kernelLookedUpIn = nullptr;  ///< the build shader "BuildInstances" was looked for in
    bool m_batchShaderMissing = false;                  ///< the forced particle shader was looked for and is not there
};

/// The particle mesh: a low dome over the unit disc, its top toward -z, 13 vertices.
MeshPtr makeReliefBead();

}  // namespace vt
