/*
 * Draws the relief as many small meshes placed by the GPU. A compute shader walks the colour and
 * height textures on a grid and appends instances to a buffer; the number appended is copied into
 * the indirect draw arguments, so drawing does not need the count on the CPU. Setters only mark
 * the instances dirty, and the rebuild waits for the next camera render. Buffers are kept until
 * the texture size, step or mesh changes, while appearance values are sent again at each draw.
 */
#include "watercolor/relief_renderer.h"

#include "platform/core/redraw.h"
#include "platform/gpu/device.h"
#include "platform/scene/camera.h"

namespace vt {

// Builds a low dome that points to -z and is open at the back: 13 vertices and 18 triangles, thus
// 54 indices.
MeshPtr makeReliefBead() {
    // A centre and two rings of six: the inner at 0.6 of the radius and 0.8 of the height, the outer on the disc.
    std::vector<Vertex> vertices{{.position = {0, 0, -0.5f}, .normal = {0, 0, -1}}};
    for (const auto& [radius, rise] : {std::pair{0.6f, 0.4f}, std::pair{1.f, 0.f}}) {
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 3.14159265f / 3;
            const Vec3 p(std::cos(a) * radius, std::sin(a) * radius, -rise);
            // The normals lean outwards with distance from the centre: before normalising, the
            // inner ring has 0.6 outwards against 0.9 forwards, the outer 1 against 0.5.
            const Vec3 n = glm::normalize(Vec3(p.x, p.y, -0.5f - rise));
            vertices.push_back({.position = p, .normal = n});
        }
    }
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < 6; ++i) {
        // a and b are neighbours on the inner ring (1 to 6), c and d the matching ones on the
        // outer (7 to 12). The modulo closes the ring: for i = 5 they are 6, 1, 12 and 7. Each
        // sector has one triangle at the centre and two between the rings.
        const uint32_t a = 1 + i, b = 1 + (i + 1) % 6, c = 7 + i, d = 7 + (i + 1) % 6;
        indices.insert(indices.end(), {0, b, a, a, b, d, a, d, c});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

void CanvasHeightMeshBatchRenderer::onEnable() {
    InitKernel();
    MarkDirty();
}

void CanvasHeightMeshBatchRenderer::onDestroy() {
    ReleaseBuffers();
    ReleaseRuntimeMaterial();
}

// Rebuilding here lets any number of changes between renders cost a single rebuild. When several
// cameras render, the first clears the flag and the others draw the same instances, unless
// renderEveryFrame is set, which rebuilds for each camera.
void CanvasHeightMeshBatchRenderer::onCameraRender(Camera& camera) {
    if (renderEveryFrame) {
        MarkDirty();
        RebuildInstances();
    } else if (instancesDirty) {
        RebuildInstances();
    }
    DrawInstances(camera);
}

void CanvasHeightMeshBatchRenderer::MarkDirty() {
    // The flag is set even while the component is disabled, so a change made then is not lost.
    instancesDirty = true;
    if (enabled()) requestRedraw();
}

void CanvasHeightMeshBatchRenderer::SetInputTextures(TexturePtr color, TexturePtr height) {
    colorTexture = std::move(color);
    heightTexture = std::move(height);
    // There is no test for equal textures: painting can change the contents behind the same
    // pointer, and that has to cause a rebuild too.
    MarkDirty();
}

void CanvasHeightMeshBatchRenderer::SetWatercolorParticleState(BufferPtr buffer, int width, int height) {
    const IVec2 size(std::max(width, 0), std::max(height, 0));
    // Only a different buffer or size marks the instances dirty here. After new contents are
    // written into the same buffer, the caller must call MarkDirty itself.
    if (buffer == particleStateBuffer && size == particleStateSize) return;
    particleStateBuffer = std::move(buffer);
    particleStateSize = size;
    MarkDirty();
}

void CanvasHeightMeshBatchRenderer::SetVelocityStretchEnabled(bool enabled) {
    if (enabled == useParticleStateStretch) return;
    useParticleStateStretch = enabled;
    MarkDirty();
}

// Gives the fallback when there is no material, no such property or a value that is not finite.
// The callers' std::clamp would not stop a NaN.
float CanvasHeightMeshBatchRenderer::GetCanvasLightingFloat(const std::string& propertyName, float fallback) const {
    if (!canvasLightingMaterial || !canvasLightingMaterial->find(propertyName)) return fallback;
    const float value = canvasLightingMaterial->number(propertyName, fallback);
    return std::isfinite(value) ? value : fallback;
}

// The kernel is not part of this test; a rebuild checks it separately. This must hold before
// inputSize() is called, which uses both textures unchecked.
bool CanvasHeightMeshBatchRenderer::IsReady() const {
    return buildInstancesShader && instanceMesh && instanceMaterial && colorTexture && heightTexture;
}

bool CanvasHeightMeshBatchRenderer::HasValidParticleStateBuffer() const {
    // The buffer must hold one element for each pixel of the state: 512 by 512 needs 262144. The
    // product is taken in size_t so that large sizes do not overflow int.
    return useParticleStateStretch && particleStateBuffer && particleStateSize.x > 0 && particleStateSize.y > 0 &&
           particleStateBuffer->count() >= size_t(particleStateSize.x) * size_t(particleStateSize.y);
}

// Gives the kernel a one-element buffer to bind when there is no valid state. ReleaseBuffers drops
// it, so a rebuild asks for it only after EnsureBuffers.
BufferPtr CanvasHeightMeshBatchRenderer::GetFallbackParticleStateBuffer() {
    if (!fallbackParticleStateBuffer || fallbackParticleStateBuffer->count() != 1)
        fallbackParticleStateBuffer = std::make_shared<Buffer>(1, ParticleStateStride);
    return fallbackParticleStateBuffer;
}

void CanvasHeightMeshBatchRenderer::InitKernel() {
    if (!buildInstancesShader || buildKernel || m_kernelLookedUpIn == buildInstancesShader.get()) return;
    // Remembered before the lookup, so a shader without the kernel is tried once and not at every
    // rebuild; a different shader is tried again.
    m_kernelLookedUpIn = buildInstancesShader.get();
    try {
        buildKernel = buildInstancesShader->findKernel("BuildInstances");
    } catch (const std::exception&) {
        buildKernel = nullptr;  // nothing is built; another build shader may be set later
    }
}

IVec2 CanvasHeightMeshBatchRenderer::inputSize() const { return glm::min(colorTexture->size(), heightTexture->size()); }

void CanvasHeightMeshBatchRenderer::RebuildInstances() {
    // Cleared before the checks, so a rebuild that cannot run is not repeated at every render but
    // waits for the next MarkDirty.
    instancesDirty = false;
    if (!IsReady()) return;
    EnsureBatchShader();
    InitKernel();
    if (!buildKernel) return;
    const IVec2 size = inputSize();
    if (size.x <= 0 || size.y <= 0) return;
    const int step = sampleStep < 2 ? 1 : sampleStep;
    // Rounding up keeps the partial cells at the edges: 1001 by 1000 pixels at step 4 give 251 by
    // 250 cells. The append buffer then gets room for one instance per cell, here 62750.
    const IVec2 grid(std::max(divideRoundingUp(size.x, step), 1), std::max(divideRoundingUp(size.y, step), 1));
    EnsureBuffers(size.x, size.y, step, std::max(grid.x * grid.y, 1));
    // Without the reset, new instances would be appended after those of the previous build.
    instanceBuffer->resetCounter();

    const bool withState = HasValidParticleStateBuffer();
    ComputeShader& k = *buildInstancesShader;
    k.set("_ColorTex", colorTexture);
    k.set("_HeightTex", heightTexture);
    k.set("_InfoTex", infoTexture);
    // The info texture counts only when it matches the colour texture in size; otherwise the
    // kernel is told there is none.
    k.set("_HasInfo", infoTexture && infoTexture->size() == colorTexture->size() ? 1 : 0);
    k.set("_Instances", instanceBuffer);
    k.set("_ParticleStates", withState ? particleStateBuffer : GetFallbackParticleStateBuffer());
    k.set("_TextureSize", size);
    // One by one matches the single element of the fallback buffer.
    k.set("_ParticleTextureSize", withState ? particleStateSize : IVec2(1));
    k.set("_GridSize", grid);
    k.set("_SampleStep", step);
    k.set("_FlipY", flipY ? 1 : 0);
    k.set("_UseParticleState", withState ? 1 : 0);
    k.set("_DebugFixedCanvasPoints", debugDrawFixedCanvasPoints ? 1 : 0);
    k.set("_HeightThreshold", heightThreshold);
    k.set("_ColorAlphaThreshold", std::clamp(colorAlphaThreshold, 0.f, 1.f));
    k.set("_HeightScale", heightScale);
    k.set("_NeighborDirectionInfluence", std::clamp(neighborDirectionInfluence, 0.f, 1.f));
    k.set("_NeighborSpeedInfluence", std::clamp(neighborSpeedInfluence, 0.f, 1.f));
    k.set("_CanvasSize", Vec4(canvasWorldSize, 0, 0));
    k.set("_DebugCanvasPoints", Vec4(debugCanvasPointA, debugCanvasPointB));
    // Groups are rounded up as well, so 251 cells across take 32 groups; 31 would cover only 248.
    k.dispatch(buildKernel, divideRoundingUp(grid.x, 8), divideRoundingUp(grid.y, 8), 1);
    k.releaseResources();
    // The offset of four bytes is the second argument word, the instance count. The copy must
    // follow the dispatch, which is what advances the counter.
    instanceBuffer->copyCounterTo(*argsBuffer, sizeof(uint32_t));
    if (debugReadInstanceCount) {
        debugArgs = argsBuffer->read<uint32_t>();
        debugInstanceCount = debugArgs.size() > 1 ? debugArgs[1] : 0;
    }
}

void CanvasHeightMeshBatchRenderer::EnsureBuffers(int width, int height, int step, int maxInstances) {
    // The mesh is part of the key because its index count is stored in the argument buffer.
    if (instanceBuffer && argsBuffer && width == cachedWidth && height == cachedHeight && step == cachedSampleStep &&
        maxInstances == cachedMaxInstances && instanceMesh == cachedMesh)
        return;
    ReleaseBuffers();
    instanceBuffer = std::make_shared<Buffer>(size_t(maxInstances), InstanceStride, Buffer::Kind::Append);
    argsBuffer = std::make_shared<Buffer>(ArgsCount, sizeof(uint32_t));
    const uint32_t indices = instanceMesh ? uint32_t(instanceMesh->indices().size()) : 0;
    // The words are index count, instance count, first index, base vertex and first instance. The
    // instance count stays zero until a build copies it in, so a fresh buffer draws nothing.
    const uint32_t words[ArgsCount] = {indices, 0, 0, 0, 0};
    argsBuffer->write(ByteView(reinterpret_cast<const uint8_t*>(words), sizeof words));
    cachedWidth = width;
    cachedHeight = height;
    cachedSampleStep = step;
    cachedMaxInstances = maxInstances;
    cachedMesh = instanceMesh;
}

void CanvasHeightMeshBatchRenderer::ReleaseBuffers() {
    instanceBuffer = argsBuffer = fallbackParticleStateBuffer = nullptr;
    // Resetting the key along with the buffers makes the next EnsureBuffers create them again.
    cachedWidth = cachedHeight = cachedSampleStep = cachedMaxInstances = 0;
    cachedMesh = nullptr;
}

// Puts the batch shader on a copy of the scene's material, so other users of that material keep
// their shader. A copy already owned is changed in place.
void CanvasHeightMeshBatchRenderer::EnsureBatchShader() {
    if (!forceBatchShader || !instanceMaterial || m_batchShaderMissing ||
        instanceMaterial->shaderName() == BatchShaderName)
        return;
    const MaterialPtr forced = ownsRuntimeMaterial ? instanceMaterial : copyOf(instanceMaterial);
    try {
        forced->setShader(BatchShaderName);
    } catch (const std::exception&) {
        // Remembering the failure stops a new copy and attempt at each draw.
        m_batchShaderMissing = true;  // the scene's material stays in use
        return;
    }
    instanceMaterial = forced;
    ownsRuntimeMaterial = true;
}

// Lets go only of a material made here; one supplied by the scene is left alone.
void CanvasHeightMeshBatchRenderer::ReleaseRuntimeMaterial() {
    if (!ownsRuntimeMaterial) return;
    instanceMaterial = nullptr;
    ownsRuntimeMaterial = false;
}

void CanvasHeightMeshBatchRenderer::DrawInstances(Camera& camera) {
    if (!IsReady() || !instanceBuffer || !argsBuffer) return;
    EnsureBatchShader();
    if (!propertyBlock) propertyBlock.emplace();
    // At least one pixel each way, since the canvas size is divided by this below.
    const IVec2 size = glm::max(inputSize(), IVec2(1));
    // Zero, negative and non-finite multipliers become 4; others are limited, so 250 becomes 100.
    const float sizeMultiplier = std::isfinite(particleSizeMultiplier) && particleSizeMultiplier > 0
                                     ? std::clamp(particleSizeMultiplier, 0.01f, 100.f)
                                     : 4.f;
    const Bounds& mesh = instanceMesh->bounds();
    // The matrix is read at each draw, so a moved canvas needs a redraw but no rebuild.
    const Mat4 canvas = canvasTransform ? canvasTransform->localToWorld() : object().localToWorld();
    for (Parameters* to :
         {static_cast<Parameters*>(&*propertyBlock), static_cast<Parameters*>(instanceMaterial.get())}) {
        to->set("_Instances", instanceBuffer);
        to->set("_InstanceScale", std::max(instanceScale, 0.0001f));
        // The size of one texture pixel in canvas units: a canvas 2 wide over 1000 pixels gives
        // 0.002.
        to->set("_PixelLocalSize",
                Vec4(std::abs(canvasWorldSize.x) / size.x, std::abs(canvasWorldSize.y) / size.y, 0, 0));
        to->set("_InstanceMeshLocalSize", Vec4(std::abs(mesh.size().x), std::abs(mesh.size().y), 0, 0));
        to->set("_ParticleSizeMultiplier", sizeMultiplier);
        to->set("_ParticleSizeRandomness", std::clamp(particleSizeRandomness, 0.f, 1.f));
        to->set("_ParticleRotationRandomness", std::clamp(particleRotationRandomness, 0.f, 1.f));
        to->set("_ParticleColorBrightness", std::clamp(particleColorBrightness, 0.25f, 3.f));
        // The property name must match the material's spelling exactly; a name that is not found
        // quietly gives the fallback.
        to->set("_CanvasSmoothness", std::clamp(GetCanvasLightingFloat("_smoothess", 0.5f), 0.f, 1.f));
        to->set("_CanvasMetallic", std::clamp(GetCanvasLightingFloat("_metallic", 0), 0.f, 1.f));
        to->set("_CanvasOcclusion", std::clamp(GetCanvasLightingFloat("_ambient_occlusion", 1), 0.f, 1.f));
        to->set("_CanvasAmbient", std::max(GetCanvasLightingFloat("_paper_ambient", 1), 0.f));
        to->set("_CameraSideOffset", cameraSideOffset);
        to->set("_VelocityStretchScale", std::max(velocityStretchScale, 0.f));
        to->set("_VelocityStretchMax", std::max(velocityStretchMax, 0.f));
        to->set("_CanvasLocalToWorld", canvas);
    }
    // The particles carry their own placement: the model matrix is the identity.
    camera.draw(*instanceMesh, *instanceMaterial, Mat4(1), {.indirectArguments = argsBuffer.get()}, &*propertyBlock);
}

}  // namespace vt
