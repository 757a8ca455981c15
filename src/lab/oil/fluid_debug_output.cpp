// The controller's debug output: the cells and nodes drawn as cubes, and the pressure picture.
#include "lab/oil/oil_paint_fluid_controller.h"
#include "platform/core/files.h"
#include "platform/runtime.h"

namespace vt {

// Hooks the particle view into each camera's render, so the cubes are drawn once per rendering
// camera and not from onFrame.
void OilPaintFluidController::onCameraRender(Camera& camera) { RenderParticleDebug(camera); }

// Cells and nodes reach the same draw by different routes. Cells are first gathered on the GPU, so
// their number is known only there; nodes come with a count the controller already holds. Without
// particleDebugMaterial neither is drawn, although the nodes use brushDebugMaterial.
void OilPaintFluidController::RenderParticleDebug(Camera& camera) {
    if (!renderParticleDebug || !particleDebugMaterial) return;
    if (renderCanvasParticles && canvasData && m_kernels.collectVisibleCells) {
        // Only cells with paint on their surface become instances: drawing every empty cell would cost seconds.
        m_visibleCells->resetCounter();
        oilPaintFluid->set("canvasData", canvasData);
        oilPaintFluid->set("visibleCells", m_visibleCells);
        oilPaintFluid->set("_MinDensity", minParticleDensity);
        oilPaintFluid->set("canvasHeightTexture", canvasHeightTexture);
        DispatchTiled2D(m_kernels.collectVisibleCells);
        // The gathered count goes to byte 4 of the arguments, the second 32-bit word, where an
        // indirect draw reads its number of instances. The copy has to follow the dispatch that
        // fills the buffer and precede the draw that uses it.
        m_visibleCells->copyCounterTo(*m_visibleArguments, sizeof(uint32_t));
        DrawParticleBuffer(canvasData, canvasSize, 0, 0, canvasParticleFallbackColor, camera, particleDebugMaterial);
    }
    if (renderBrushParticles && brushesData && brushDebugMaterial) {
        DrawParticleBuffer(brushesData, brushSize, 1, m_visibleNodeCount, brushParticleFallbackColor, camera,
                           brushDebugMaterial);
    }
}

void OilPaintFluidController::DrawParticleBuffer(const BufferPtr& buffer, IVec3 gridSize, int renderMode,
                                                 int instanceCount, Color fallbackColor, Camera& camera,
                                                 const MaterialPtr& material) {
    props.emplace();  // made afresh, so cleared, before each draw
    props->set("_Particles", buffer);
    props->set("_GridSize", Vec4(Vec3(gridSize), 0));
    props->set("_RenderMode", renderMode);
    props->set("_CellSize", cellSize);
    props->set("_ParticleScale", particleScale);
    props->set("_VelocityScale", particleVelocityScale);
    props->set("_MinDensity", minParticleDensity);
    props->set("_CanvasOrigin", Vec4(canvasOrigin, 1));
    props->set("_FallbackColor", fallbackColor);
    props->set("_BrushToCanvas", currentBrushToCanvas);
    props->set("_HeightTex", canvasHeightTexture);
    props->set("_MainTex", canvasDebugTexture);
    props->set("_HeightScale", heightMapScale);
    gpu::Instances instances{.count = instanceCount};
    if (renderMode == 1 && m_visibleNodes) props->set("visibleNodes", m_visibleNodes);
    // Mode 0 takes its number of cubes from the GPU's arguments, which is why its caller passes a
    // count of 0; mode 1 keeps the instanceCount it was given.
    if (renderMode == 0) {
        props->set("visibleCells", m_visibleCells);
        instances.indirectArguments = m_visibleArguments.get();
    }
    // The model matrix is the identity for the whole batch, so the place and size of a cube have
    // to come from the properties set above.
    camera.draw(*m_cube, *material, Mat4(1), instances, &*props);
}

std::string OilPaintFluidController::pressureMapPath() {
    // Windows keeps the picture on the second drive, as the bench always has; elsewhere it joins the user's data.
    if (environment().platform == PlatformKind::Windows) return "d:/BrushPressureTest.png";
    return environment().persistentFolder + "/BrushPressureTest.png";
}

// Makes what is missing and keeps what exists, so both hold the side they were made with until
// ReleasePressureExportBuffers drops them. A tileSize of 128 gives 16384 sums of 4 bytes.
void OilPaintFluidController::InitPressureExportBuffers() {
    const size_t side = static_cast<size_t>(std::max(tileSize, 1));
    if (!accumPressure2D) accumPressure2D = std::make_shared<Buffer>(side * side, sizeof(int32_t));
    if (!pressureOutputTexture) {
        pressureOutputTexture = makeTexture(IVec2(int(side)), Transparent, {.filter = Filter::Nearest});
        pressureOutputTexture->name = "BrushPressureMap";
    }
}

void OilPaintFluidController::ReleasePressureExportBuffers() {
    accumPressure2D = nullptr;
    pressureOutputTexture = nullptr;
}

// Sums the brush nodes' pressure into a square tile of integers on the GPU, turns the sums into a
// picture, then reads that back and writes it as PNG. It returns silently without a shader, brush
// nodes, a positive tileSize or one of the three kernels.
void OilPaintFluidController::ExportPressureMapToPNG(const std::string& filePath) {
    if (!oilPaintFluid || !brushesData || tileSize <= 0) return;
    InitPressureExportBuffers();
    const IVec2 centre = GetBrushGridCenter();
    const int half = tileSize / 2;
    ComputeShader& shader = *oilPaintFluid;
    ComputeShader::Kernel clearTile = findKernel("ClearPressureTile");
    ComputeShader::Kernel accumulateTile = findKernel("AccumulatePressureTile");
    ComputeShader::Kernel renderTile = findKernel("RenderPressureTile");
    if (!clearTile || !accumulateTile || !renderTile) return;

    SetCommonShaderParams();
    // The tile starts half its side before the brush but not below cell 0: with a tileSize of 128
    // and a centre at 40, 40 - 64 = -24 becomes 0. The y of the centre is the grid's z.
    shader.set("_TileStartX", std::max(0, centre.x - half));
    shader.set("_TileStartZ", std::max(0, centre.y - half));
    shader.set("_TileSize", tileSize);
    shader.set("_PressureExportScale", pressureExportScale);
    shader.set("accumPressure2D", accumPressure2D);
    shader.set("dynamicBrushNodes", brushesData);
    shader.set("canvasData", canvasData);
    shader.set("OutputPressureTexture", pressureOutputTexture);
    // Rounded up so that a partial last group still runs: a tile of 100 gives 13 groups a side,
    // not 12.
    const IVec3 tileGroups(divideRoundingUp(tileSize, 8), divideRoundingUp(tileSize, 8), 1);
    // The sums carry over between exports, so they are cleared before the nodes add to them, and
    // drawn only once complete.
    run(clearTile, tileGroups);
    run(accumulateTile, {divideRoundingUp(static_cast<int>(brushesData->count()), 64), 1, 1});
    run(renderTile, tileGroups);

    // Reading back, encoding and writing share one try, so a missing drive or folder costs a
    // warning and the frame goes on.
    try {
        files::write(filePath, pressureOutputTexture->read().encodePng());
        logInfo("[流体调试] 压力图已成功导出至: {}。尺寸: {}x{}", files::normalized(files::nativePath(filePath)),
                tileSize, tileSize);
    } catch (const std::exception& failure) {
        logWarning("pressure map export failed: {}", failure.what());
    }
}

void OilPaintFluidController::UpdateDebugImageObject(const TexturePtr& outputTexture) {
    if (!outputTexture) return;
    // Found by name, so later exports reuse the object; its place and size are set only when it is
    // created here.
    SceneObject* image = scene().find("image");
    if (!image) {
        image = &scene().create("image");
        const Vec3 centre = GetCanvasCenterWorld();
        image->setPosition({centre.x, canvasOrigin.y + 10, centre.z});
        image->setLocalRotation(fromEuler({90, 0, 0}));
        image->setLocalScale({cellSize * tileSize, cellSize * tileSize, 1});
    }
    MeshRenderer& renderer = image->getOrAdd<MeshRenderer>();
    // The mesh is a unit square about its own centre, so the scale of cellSize * tileSize is the
    // picture's side in world units, one cell of canvas per texel.
    if (!renderer.mesh()) renderer.setMesh(makeGrid({-0.5f, -0.5f, 1, 1}));
    if (!debugImageMaterial) {
        debugImageMaterial = makeMaterial("common/unlit.frag");
        debugImageMaterial->set("_Color", White);
    }
    if (renderer.material() != debugImageMaterial) renderer.setMaterial(debugImageMaterial);
    debugImageMaterial->set("_MainTex", outputTexture);
    // A material given by the scene may take its picture as "_BaseMap".
    if (debugImageMaterial->find("_BaseMap")) debugImageMaterial->set("_BaseMap", outputTexture);
}

}  // namespace vt
