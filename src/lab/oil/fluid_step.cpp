// What the controller does each frame: one simulation step over the tile around the brush, then the two images.
#include "lab/oil/oil_paint_fluid_controller.h"
#include "platform/runtime.h"

namespace vt {

// Input comes first, then the step, then the two images drawn from its result, and last the
// material that shows them. OilPaintDebugBootstrap reads P as well, to put the brush over the
// canvas centre.
void OilPaintFluidController::onFrame() {
    if (input().wentUp(Key::Mouse0) && brushesData) BuildDefaultBrush();  // fresh pigment, back at its rest shape
    if (input().wentDown(Key::P)) set();
    // The export runs before Simulate, so it does not yet include this frame's step.
    if (input().wentDown(Key::E)) {
        ExportPressureMapToPNG(pressureMapPath());
        UpdateDebugImageObject(pressureOutputTexture);
    }
    Simulate(frameClock().frameDuration);
    RenderCanvasDebugTexture();
    RenderCanvasHeightTexture();
    ApplyDebugTextureToRenderer();
    if (frameClock().frame % 60 == 0 && renderParticleDebug) {
        logInfo("[流体调试] 画布体积: ({}, {}, {}) | 笔刷节点数: {} | 当前手柄速度: {:.2f} m/s", canvasSize.x,
                canvasSize.y, canvasSize.z, brushSize.x * brushSize.y * brushSize.z, glm::length(currentBrushVelocity));
    }
}

// Binds the current canvas for reading and, unless writeName is null, the next canvas for writing.
void OilPaintFluidController::bindCanvas(const char* readName, const char* writeName) {
    oilPaintFluid->set(readName, canvasData);
    if (writeName) oilPaintFluid->set(writeName, canvasNextData);
}

// Advances the paint by one step. The brush phases work on the current canvas buffer; the two
// canvas phases after them each read one buffer, write the other and swap.
void OilPaintFluidController::Simulate(float deltaTime) {
    if (!canvasData || !brushesData || !oilPaintFluid) return;
    ComputeShader& shader = *oilPaintFluid;
    SetCommonShaderParams();
    // The finite check has to be inside: std::max(NaN, 0.0001f) returns its first argument, NaN. A
    // frame of zero length still steps by 0.0001.
    shader.set("_DeltaTime", std::max(FiniteOrDefault(deltaTime, 0), 0.0001f));
    SetBrushMatrices();

    const IVec2 centre = GetBrushGridCenter();
    // Groups of 64 nodes, rounded up: 1000 nodes take 16 groups, the last one partly filled.
    const int groups = divideRoundingUp(static_cast<int>(brushesData->count()), 64);
    const IVec3 brushGroups(groups, 1, 1);
    // The brush kernels touch only cells of this step's tile, whose accumulators the clears below reset.
    const IRect tile = localTile(centre);
    setTile(tile.empty() ? IRect{0, 0, 0, 0} : tile);

    Kernels& k = m_kernels;
    shader.set("dynamicBrushNodes", brushesData);
    for (const auto& [name, buffer] : {std::pair{"accumDensity", accumDensity},
                                       {"accumColorR", accumColorR},
                                       {"accumColorG", accumColorG},
                                       {"accumColorB", accumColorB},
                                       {"accumVelocityX", accumVelocityX},
                                       {"accumVelocityY", accumVelocityY},
                                       {"accumVelocityZ", accumVelocityZ},
                                       {"accumPickupDensity", accumPickupDensity}})
        shader.set(name, buffer);
    bindCanvas("canvasData", nullptr);

    // The nodes move first, so deposit, pressure and pickup all see their new places. Deposit and
    // pressure each clear their sums, let the nodes add to them, then resolve them per cell; a
    // resolve before its accumulate would find only zeros. Pickup comes last, after the deposit is
    // resolved.
    run(k.simulateBrushSoftBody, brushGroups);
    DispatchLocal3D(k.clearDepositAccumulators, centre);
    run(k.accumulateBrushDeposit, brushGroups);
    DispatchLocal3D(k.resolveBrushDeposit, centre);
    DispatchLocal3D(k.clearPressureAccumulators, centre);
    run(k.accumulateBrushPressure, brushGroups);
    DispatchLocal3D(k.resolveBrushPressure, centre);
    run(k.pickupCanvasToBrush, brushGroups);

    if (tile.empty()) return;  // nothing of the canvas moves, so nothing is swapped
    // The shader holds buffers, not the members, so a swap does not change what it is bound to.
    // Hence the pair is bound again before advectCanvas, which would otherwise read the canvas
    // from before simulateCanvas.
    bindCanvas("canvasData", "canvasNextData");
    DispatchLocal3D(k.simulateCanvas, centre);
    SwapCanvasBuffers();
    bindCanvas("canvasData", "canvasNextData");
    DispatchLocal3D(k.advectCanvas, centre);
    SwapCanvasBuffers();
    // After the second swap the newest paint is in canvasData, and the binding is brought into
    // line with it.
    shader.set("canvasData", canvasData);
}

// Redraws just the tile around the brush, the part of the canvas a step works on.
// RenderCanvasHeightTexture does the same for the heights.
void OilPaintFluidController::RenderCanvasDebugTexture() {
    if (!canvasData || !canvasDebugTexture) return;
    SetCommonShaderParams();
    oilPaintFluid->set("canvasData", canvasData);
    oilPaintFluid->set("canvasDebugTexture", canvasDebugTexture);
    DispatchLocal2D(m_kernels.renderCanvas, GetBrushGridCenter());
}

void OilPaintFluidController::RenderCanvasHeightTexture() {
    if (!canvasData || !canvasHeightTexture) return;
    SetCommonShaderParams();
    oilPaintFluid->set("canvasData", canvasData);
    oilPaintFluid->set("canvasHeightTexture", canvasHeightTexture);
    DispatchLocal2D(m_kernels.renderHeightMap, GetBrushGridCenter());
}

// Applies the textures at once, so the display does not wait for the next frame. A null renderer
// ends the display updates.
void OilPaintFluidController::SetDebugRenderer(MeshRenderer* renderer) {
    debugRenderer = renderer;
    ApplyDebugTextureToRenderer();
}

// Run each frame, so changes to the height scale, base colour or canvas size show without a new
// renderer.
void OilPaintFluidController::ApplyDebugTextureToRenderer() {
    MeshRenderer* renderer = debugRenderer.get();
    if (!renderer || !canvasDebugTexture || !renderer->material()) return;
    Material& material = *renderer->material();
    material.set("_MainTex", canvasDebugTexture);
    if (canvasHeightTexture) material.set("_HeightTex", canvasHeightTexture);
    material.set("_HeightScale", heightMapScale);
    material.set("_CanvasBaseColor", canvasBaseColor);
    material.set("_LightDir", Vec4(0.45f, 0.75f, 0.48f, 0));
    // The display plane is 10 units square at scale 1; the negative factors mirror it onto the grid's axes.
    SceneObject& plane = renderer->object();
    // A canvas of 256 cells of 0.01 is 2.56 units wide and gets a scale of -0.256. This replaces
    // the positive scale that CreateDisplayPlane sets.
    plane.setLocalScale({cellSize * canvasSize.x / -10, 1, cellSize * canvasSize.z / -10});
    const Vec3 centre = GetCanvasCenterWorld();
    // Only x and z follow the canvas; the plane keeps its own height.
    plane.setPosition({centre.x, plane.position().y, centre.z});
}

}  // namespace vt
