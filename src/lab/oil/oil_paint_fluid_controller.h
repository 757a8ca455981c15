// A three-dimensional GPU simulation of oil paint on a canvas and in a soft brush, kept apart from the painting
// application. The canvas is a grid of paint cells, the brush a smaller grid of soft-body nodes; both live in GPU
// buffers and every physics step runs in the kernels of shaders/lab/oil.
#pragma once

#include <functional>

#include "lab/oil/records.h"
#include "lab/oil/tuning.h"
#include "platform/scene/camera.h"

namespace vt {

class OilPaintFluidController : public Component, public OilPaintTuning {
public:
    // Grids. The canvas's y is world up; cell (x, y, z) lies at canvasOrigin + (x, y, z) * cellSize.
    IVec3 canvasSize{128, 32, 128};
    IVec3 brushSize{24, 12, 24};

    // Debug drawing; none of these reach the kernels.
    bool renderParticleDebug = true, renderCanvasParticles = true, renderBrushParticles = true;
    float particleScale = 0.006f;         ///< edge of a brush node's cube, world units
    float particleVelocityScale = 0.08f;  ///< seconds: a cube stretches along its velocity by this much of it
    float minParticleDensity = 0.02f;     ///< cells with less paint are not drawn
    Color canvasParticleFallbackColor{0.02f, 0.02f, 0.018f, 0.35f};
    Color brushParticleFallbackColor{0.1f, 0.45f, 1, 1};

    // References from the scene.
    ComputeShaderPtr oilPaintFluid;
    TexturePtr colorBlendLut;
    Ref<SceneObject> brushTransform;
    Vec3 canvasOrigin{0};
    Ref<MeshRenderer> debugRenderer;
    MeshPtr brushes_mesh;
    TexturePtr physicsControlMap;
    int meshBrushTargetHeight = 7;

    /// Where the pressure picture goes on this platform.
    static std::string pressureMapPath();

    // Read-only views.
    const TexturePtr& CanvasHeightTexture() const { return canvasHeightTexture; }
    const TexturePtr& CanvasDebugTexture() const { return canvasDebugTexture; }
    const BufferPtr& CanvasData() const { return canvasData; }
    const BufferPtr& BrushesData() const { return brushesData; }
    IVec3 CanvasSize() const { return canvasSize; }
    IVec3 BrushSize() const { return brushSize; }
    float CellSize() const { return cellSize; }
    Vec3 CanvasOrigin() const { return canvasOrigin; }
    float BrushCellSize() const { return brushCellSize; }
    float HeightMapScale() const { return heightMapScale; }
    float BrushParticleWorldSize() const { return brushDiameter * brushCellSize; }
    float CanvasParticleWorldSize() const { return canvasDefaultDiameter * cellSize; }
    const Mat4& brushToCanvas() const { return currentBrushToCanvas; }
    Vec3 brushVelocity() const { return currentBrushVelocity; }

    void AssignComputeShader(ComputeShaderPtr shader) { oilPaintFluid = std::move(shader); }
    void SetBrushTransform(SceneObject* handle);
    void SetDebugRenderer(MeshRenderer* renderer);

    void SetCommonShaderParams();
    void ResetCanvas();
    void SetBrushMatrices();
    Vec3 CanvasGridToWorld(Vec3 cell) const { return canvasOrigin + cell * cellSize; }
    Vec3 GetCanvasCenterWorld() const;
    IVec2 GetBrushGridCenter() const;
    int GetFlattenedIndex(IVec3 node) const { return node.x + brushSize.x * (node.y + node.z * brushSize.y); }

    void BuildDefaultBrush();
    /// The box brush at the pose of the last update, its blue telling each node's height (y / BY).
    void BuildDefaultBrush1();
    void RebuildBrushParticles();
    /// Returns the node count; 0 when the mesh is rejected.
    int SetupBrush(const MeshPtr& mesh, int targetHeight);
    std::optional<std::vector<BrushNode>> GenerateBrushDataFromMesh(const MeshPtr& mesh, int targetHeight,
                                                                    float defaultStiffness, float defaultDamping);
    /// The same with a fixed tolerance of 0.001 world units.
    std::optional<std::vector<BrushNode>> GenerateBrushDataFromMesh1(const MeshPtr& mesh, int targetHeight,
                                                                     float defaultStiffness, float defaultDamping);
    /// The slots that hold a vertex of the mesh become nodes.
    std::optional<std::vector<BrushNode>> GenerateBrushDataFromMesh123(const MeshPtr& mesh, int targetHeight,
                                                                       float defaultStiffness, float defaultDamping);
    void SetBrushParticles(const std::vector<PaintParticle>& particles);
    void SetBrushPigmentColor(Color color, bool refillBrush);
    void ApplyBrushPhysicsPreset(const BrushPhysicsPreset& preset);
    void ApplyBrushPaintPreset(const BrushPaintPreset& preset);
    void PlaceBrushAtCanvasCenterForTest();

    // One frame's work.
    void Simulate(float deltaTime);
    void RenderCanvasDebugTexture();
    void RenderCanvasHeightTexture();
    void ApplyDebugTextureToRenderer();
    void RenderParticleDebug(Camera& camera);
    void ExportPressureMapToPNG(const std::string& filePath);
    void UpdateDebugImageObject(const TexturePtr& outputTexture);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onCameraRender(Camera& camera) override;

    // Tiling. Each sets "_start_x" and "_start_y" (the z start) and the tile's ends "_end_x" and "_end_y".
    void DispatchLocal3D(ComputeShader::Kernel& kernel, IVec2 centre);
    void DispatchLocal2D(ComputeShader::Kernel& kernel, IVec2 centre);
    void DispatchTiled3D(ComputeShader::Kernel& kernel);
    void DispatchTiled2D(ComputeShader::Kernel& kernel);
    void Dispatch3D(ComputeShader::Kernel& kernel, IVec3 size);
    /// The cells of the tile around a grid centre, as x and z ranges [min, max); empty when off the canvas.
    IRect localTile(IVec2 centre) const;

private:
    struct Kernels {
        ComputeShader::Kernel initCanvas = nullptr, simulateCanvas = nullptr, advectCanvas = nullptr,
                              renderCanvas = nullptr, renderHeightMap = nullptr, simulateBrushSoftBody = nullptr,
                              clearAccumulators = nullptr, resolveBrush = nullptr, clearDepositAccumulators = nullptr,
                              accumulateBrushDeposit = nullptr, resolveBrushDeposit = nullptr,
                              clearPressureAccumulators = nullptr, accumulateBrushPressure = nullptr,
                              resolveBrushPressure = nullptr, pickupCanvasToBrush = nullptr,
                              collectVisibleCells = nullptr;
    };

    ComputeShader::Kernel findKernel(const char* name);
    void findKernels();
    void createResources();
    void releaseResources();
    /// Runs a kernel unless its lookup failed. One that does not compile is logged once and skipped from then on.
    void run(ComputeShader::Kernel& kernel, IVec3 groups);
    void setTile(IRect tile);
    void bindCanvas(const char* readName, const char* writeName);
    void uploadBrush(const std::vector<BrushNode>& nodes);
    BrushNode brushNodeAt(IVec3 slot, float stiffness, float damping) const;
    /// Checks the mesh and sizes the brush grid to it; its bounds, or none with a warning.
    std::optional<Bounds> brushGridFor(const MeshPtr& mesh, int targetHeight);
    std::vector<BrushNode> fillBrushGrid(float stiffness, float damping, const std::function<bool(IVec3)>& inside,
                                         int& active);
    /// Slots whose centre lies within `tolerance` of the mesh's convex body; a negative one scales with the mesh.
    std::optional<std::vector<BrushNode>> voxeliseByHull(const MeshPtr& mesh, int targetHeight, float stiffness,
                                                         float damping, float tolerance, int& active);
    void SwapCanvasBuffers() { std::swap(canvasData, canvasNextData); }
    void InitPressureExportBuffers();
    void ReleasePressureExportBuffers();
    void DrawParticleBuffer(const BufferPtr& buffer, IVec3 gridSize, int renderMode, int instanceCount,
                            Color fallbackColor, Camera& camera, const MaterialPtr& material);
    SceneObject& handle() const;
    Mat4 poseMatrix() const;

    Kernels m_kernels;
    BufferPtr canvasData, canvasNextData, brushesData;
    BufferPtr accumDensity, accumColorR, accumColorG, accumColorB;
    BufferPtr accumVelocityX, accumVelocityY, accumVelocityZ, accumPickupDensity;
    TexturePtr canvasHeightTexture, canvasDebugTexture;
    MaterialPtr particleDebugMaterial, brushDebugMaterial;
    BufferPtr accumPressure2D;
    TexturePtr pressureOutputTexture;
    MaterialPtr debugImageMaterial;
    std::optional<Parameters> props;
    /// The cells worth drawing, gathered before each particle draw, and the draw's indirect arguments.
    BufferPtr m_visibleCells, m_visibleArguments;
    /// The brush nodes on the surface of the brush body, which are all that the particle view can show.
    BufferPtr m_visibleNodes;
    int m_visibleNodeCount = 0;
    MeshPtr m_cube;
    size_t particleStride = sizeof(PaintParticle), brushNodeStride = sizeof(BrushNode);

    Vec3 previousBrushPosition{0};
    bool hasPreviousBrushPosition = false;
    Vec3 currentBrushVelocity{0};
    Mat4 currentBrushToCanvas{1};
};

}  // namespace vt
