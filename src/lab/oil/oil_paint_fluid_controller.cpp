/*
 * Prepares and steers a paint simulation that runs in compute kernels: it allocates the canvas and
 * brush buffers, follows the brush handle, fills the brush with nodes and dispatches kernels over
 * the whole canvas or a tile of it. Enabling runs a fixed chain in which settings are checked,
 * kernels found, buffers made, the canvas initialised and the brush built. The pose matrix and
 * velocity are shared state: SetBrushMatrices writes them, and node placement and the shader read
 * them. A kernel handle may be null, and then its dispatch is skipped.
 */
#include "lab/oil/oil_paint_fluid_controller.h"

#include <glm/gtc/matrix_transform.hpp>

#include "lab/oil/shapes.h"
#include "platform/runtime.h"

namespace vt {
namespace {

/// Keeps a division by the cell size finite when it is edited to nothing.
constexpr float SmallestCell = 0.0001f;

/// The nearest whole number, a value exactly halfway going to the even neighbour; NaN gives 0.
int nearestEven(float value) {
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined; an infinity ends at 1e9 or -1e9. That bound also leaves localTile room to add
    // half a tile without overflowing.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(std::nearbyint(value), -1e9f, 1e9f));
}

// Widening size.x first makes the whole product size_t. The default canvas of 128 x 32 x 128 gives
// 524288 cells, which at 64 bytes each is 32 MiB.
BufferPtr makeCellBuffer(IVec3 size, size_t stride) {
    return std::make_shared<Buffer>(size_t(size.x) * size.y * size.z, stride);
}

}  // namespace

// The scene places the component switched off; the harness hands it its shader and switches it on.
void OilPaintFluidController::onCreate() {
    if (!oilPaintFluid) setEnabled(false);
}

void OilPaintFluidController::onEnable() {
    if (!oilPaintFluid) {
        logError("OilPaintFluidController requires a ComputeShader.");
        setEnabled(false);
        return;
    }
    // The order matters from here on: values are clamped before they are uploaded, and ResetCanvas
    // needs both the kernel and canvasData, without which it does nothing.
    validate();
    findKernels();
    createResources();
    SetCommonShaderParams();
    ResetCanvas();
    SetBrushMatrices();
    // This calls SetBrushMatrices a second time with the handle unmoved, so the brush starts with
    // zero velocity even if the handle was moved while the component was off.
    BuildDefaultBrush();
    ApplyDebugTextureToRenderer();
}

// The paint lives only in these buffers, so switching the component off discards it; onEnable
// starts again with an initialised canvas and a new brush.
void OilPaintFluidController::onDisable() { releaseResources(); }

// Turns a failed lookup into a logged warning and a null handle, which run and the tile
// dispatchers skip.
ComputeShader::Kernel OilPaintFluidController::findKernel(const char* name) {
    try {
        return oilPaintFluid->findKernel(name);
    } catch (const std::exception& failure) {
        // The view makes the comparisons below compare characters; on the bare pointer, == would
        // compare addresses.
        const std::string_view kernel = name;
        if (kernel == "SimulateBrushSoftBody" || kernel == "ClearAccumulators" || kernel == "ResolveBrushToCanvas")
            logWarning("[兼容性提示] Compute Shader 中缺少软体笔刷核心函数，请更新 Shader 文件。详细信息: {}",
                       failure.what());
        else
            logWarning("Compute Shader kernel lookup failed: {}", failure.what());
        return nullptr;
    }
}

// Each kernel is found on its own, so that one missing file costs only its own part of the step.
void OilPaintFluidController::findKernels() {
    Kernels& k = m_kernels;
    k.initCanvas = findKernel("InitCanvas");
    k.simulateCanvas = findKernel("SimulateCanvas");
    k.advectCanvas = findKernel("AdvectCanvas");
    k.renderCanvas = findKernel("RenderCanvas");
    k.renderHeightMap = findKernel("RenderHeightMap");
    k.simulateBrushSoftBody = findKernel("SimulateBrushSoftBody");
    k.clearAccumulators = findKernel("ClearAccumulators");
    k.resolveBrush = findKernel("ResolveBrushToCanvas");
    k.clearDepositAccumulators = findKernel("ClearDepositAccumulators");
    k.accumulateBrushDeposit = findKernel("AccumulateBrushDeposit");
    k.resolveBrushDeposit = findKernel("ResolveBrushDepositToCanvas");
    k.clearPressureAccumulators = findKernel("ClearPressureAccumulators");
    k.accumulateBrushPressure = findKernel("AccumulateBrushPressure");
    k.resolveBrushPressure = findKernel("ResolveBrushPressureToCanvas");
    k.pickupCanvasToBrush = findKernel("PickupCanvasToBrush");
    k.collectVisibleCells = findKernel("CollectVisibleCells");
}

void OilPaintFluidController::createResources() {
    // Both textures hold one texel per canvas column, so their second axis is the canvas's z, not
    // its y.
    const IVec2 columns(canvasSize.x, canvasSize.z);
    canvasHeightTexture = makeTexture(columns, Transparent, {Format::R32F});
    canvasHeightTexture->name = "OilPaintCanvasHeightMap";

    particleStride = sizeof(PaintParticle);
    brushNodeStride = sizeof(BrushNode);
    canvasData = makeCellBuffer(canvasSize, particleStride);
    canvasNextData = makeCellBuffer(canvasSize, particleStride);
    // This size is provisional: uploadBrush replaces the buffer when a brush has a different
    // number of nodes.
    brushesData = makeCellBuffer(brushSize, brushNodeStride);
    for (BufferPtr* accumulator : {&accumDensity, &accumColorR, &accumColorG, &accumColorB, &accumVelocityX,
                                   &accumVelocityY, &accumVelocityZ, &accumPickupDensity}) {
        *accumulator = makeCellBuffer(canvasSize, sizeof(int32_t));
    }
    // The capacity equals the number of canvas cells, so there is room even if each one is
    // appended once.
    m_visibleCells = std::make_shared<Buffer>(canvasData->count(), sizeof(uint32_t), Buffer::Kind::Append);
    m_visibleArguments = std::make_shared<Buffer>(5, sizeof(uint32_t));
    m_cube = makeCubeCorner();
    // These are the arguments of an indexed indirect draw: index count, instance count, first
    // index, base vertex and first instance. The cube corner has 18 indices, and the instance
    // count of 0 draws nothing until it is filled in.
    const uint32_t arguments[5] = {uint32_t(m_cube->indices().size()), 0, 0, 0, 0};
    m_visibleArguments->write(bytesOf(arguments));

    canvasDebugTexture = makeTexture(columns, canvasBaseColor.withAlpha(0), {.filter = Filter::Nearest});
    canvasDebugTexture->name = "OilPaintCanvasDebug";
    try {
        particleDebugMaterial = makeMaterial("lab/particles.frag");
        brushDebugMaterial = makeMaterial("lab/particles1.frag");
    } catch (const std::exception& failure) {
        logWarning("the particle debug shaders are missing, so particles are not drawn: {}", failure.what());
        // The two materials stand or fall together: if the second fails to load, the first is
        // dropped as well.
        particleDebugMaterial = brushDebugMaterial = nullptr;
    }
}

void OilPaintFluidController::releaseResources() {
    canvasData = canvasNextData = brushesData = nullptr;
    accumDensity = accumColorR = accumColorG = accumColorB = nullptr;
    accumVelocityX = accumVelocityY = accumVelocityZ = accumPickupDensity = nullptr;
    canvasDebugTexture = canvasHeightTexture = nullptr;
    particleDebugMaterial = brushDebugMaterial = nullptr;
    m_visibleCells = m_visibleArguments = m_visibleNodes = nullptr;
    ReleasePressureExportBuffers();
    if (oilPaintFluid) oilPaintFluid->releaseResources();
    // The handles were looked up in the shader whose resources have just been released, so they
    // are cleared too and findKernels fetches them again on the next enable.
    m_kernels = {};
}

void OilPaintFluidController::run(ComputeShader::Kernel& kernel, IVec3 groups) {
    // The kernel is taken by reference to the entry in m_kernels, so clearing it below switches it
    // off for later frames and also for the remaining tiles of a loop in progress.
    if (!kernel || !oilPaintFluid) return;
    try {
        oilPaintFluid->dispatch(kernel, groups.x, groups.y, groups.z);
    } catch (const std::exception& failure) {
        logWarning("a fluid kernel failed and is left out from now on: {}", failure.what());
        kernel = nullptr;
    }
}

// Sends the current settings to the shader. A changed field reaches the kernels only once this has
// run again, which is why the preset methods end with it.
void OilPaintFluidController::SetCommonShaderParams() {
    if (!oilPaintFluid) return;
    ComputeShader& shader = *oilPaintFluid;
    shader.set("_CanvasSize", canvasSize);
    shader.set("_BrushSize", brushSize);
    upload(shader, physicsControlMap != nullptr);
    shader.set("_BrushVelocity", Vec4(currentBrushVelocity, 0));
    // How far a node beyond its stretch allowance is pulled back each step, whatever the brush.
    shader.set("_BrushSoftLimitAlpha", 0.08f);
    if (physicsControlMap) shader.set("_PhysicsControlMap", physicsControlMap);
    if (colorBlendLut) shader.set("m_colorBlend", colorBlendLut);
    // The flag is sent in both cases, while the texture is bound only when there is one.
    shader.set("_HasColorBlend", colorBlendLut ? 1 : 0);
}

void OilPaintFluidController::ResetCanvas() {
    // canvasData exists only between onEnable and onDisable, so a call outside that span leaves
    // everything as it is.
    if (!canvasData) return;
    SetCommonShaderParams();
    oilPaintFluid->set("canvasData", canvasData);
    DispatchTiled3D(m_kernels.initCanvas);
}

SceneObject& OilPaintFluidController::handle() const {
    SceneObject* given = brushTransform.get();
    return given ? *given : object();
}

// The brush is rebuilt under its new handle: left where the old one held it, it would sweep across the canvas to
// catch up, painting as it went.
void OilPaintFluidController::SetBrushTransform(SceneObject* handle) {
    brushTransform = handle;
    // Without a previous position the next SetBrushMatrices reports zero velocity, so the jump to
    // the new handle does not count as a stroke.
    hasPreviousBrushPosition = false;
    RebuildBrushParticles();
}

// Derives the velocity from the distance moved since the last call, so it belongs once in a frame:
// a second call with the handle at rest finds no distance and overwrites the velocity with zero.
void OilPaintFluidController::SetBrushMatrices() {
    const Vec3 position = handle().position();
    const float cell = std::max(cellSize, SmallestCell);
    if (hasPreviousBrushPosition) {
        // The lower limit keeps the division finite when a frame reports no duration.
        const float seconds = std::max(frameClock().frameDuration, 0.0001f);
        // World units become canvas cells per second. With a cell of 0.01, a move of 0.05 in 0.02
        // seconds gives 0.05 / 0.02 / 0.01 = 250 cells per second.
        currentBrushVelocity = (position - previousBrushPosition) / seconds / cell;
    } else {
        currentBrushVelocity = Vec3(0);
        hasPreviousBrushPosition = true;
    }
    previousBrushPosition = position;
    // The pose is stored before the shader is checked, because brushNodeAt places nodes with it.
    currentBrushToCanvas = poseMatrix();
    if (!oilPaintFluid) return;
    oilPaintFluid->set("_BrushToCanvas", currentBrushToCanvas);
    oilPaintFluid->set("_CanvasToBrush", glm::inverse(currentBrushToCanvas));
    oilPaintFluid->set("_BrushVelocity", Vec4(currentBrushVelocity, 0));
}

// Brush-grid coordinates to canvas-grid ones: the grid is centred on the handle in x and z and hangs below it.
Mat4 OilPaintFluidController::poseMatrix() const {
    const float cell = std::max(cellSize, SmallestCell);
    // For a grid of 24 x 12 x 24 this is (-11.5, -11, -11.5): the top layer, y = 11, lands level
    // with the handle and the lowest one 11 brush cells beneath it.
    const Vec3 hang(-(brushSize.x - 1) / 2.f, -(brushSize.y - 1), -(brushSize.z - 1) / 2.f);
    // The factors apply from right to left: centre the grid, scale brush cells to canvas cells,
    // rotate about the handle, then move to the handle's place on the canvas. Exchanging rotation
    // and hang would turn the brush about the corner of its grid.
    return glm::translate(Mat4(1), (handle().position() - canvasOrigin) / cell) * glm::mat4_cast(handle().rotation()) *
           glm::scale(Mat4(1), Vec3(brushCellSize / cell)) * glm::translate(Mat4(1), hang);
}

Vec3 OilPaintFluidController::GetCanvasCenterWorld() const {
    return canvasOrigin + Vec3(canvasSize.x / 2.f * cellSize, 0, canvasSize.z / 2.f * cellSize);
}

// Returns the canvas column as (x, z). It may lie off the canvas; localTile does the cutting.
IVec2 OilPaintFluidController::GetBrushGridCenter() const {
    const Vec3 relative = (handle().position() - canvasOrigin) / std::max(cellSize, SmallestCell);
    return {nearestEven(relative.x), nearestEven(relative.z)};
}

IRect OilPaintFluidController::localTile(IVec2 centre) const {
    // With a tileSize of 32 on the 128 x 128 canvas, centre (5, 64) gives x from 0 to 21 and z
    // from 48 to 80. An odd size loses one cell, 33 covering 32.
    const int half = tileSize / 2;
    const IVec2 low = glm::max(centre - half, 0);
    const IVec2 high = glm::min(centre + half, IVec2(canvasSize.x, canvasSize.z));
    return IRect::between(low, high);
}

// The rectangle's y and height carry the canvas's z. The end values are exclusive.
void OilPaintFluidController::setTile(IRect tile) {
    oilPaintFluid->set("_start_x", tile.x);
    oilPaintFluid->set("_start_y", tile.y);
    oilPaintFluid->set("_end_x", tile.x + tile.width);
    oilPaintFluid->set("_end_y", tile.y + tile.height);
}

void OilPaintFluidController::DispatchLocal3D(ComputeShader::Kernel& kernel, IVec2 centre) {
    const IRect tile = localTile(centre);
    // An empty tile or a missing kernel leaves the tile bounds in the shader untouched.
    if (tile.empty() || !kernel) return;
    setTile(tile);
    // Each group is counted as 8 x 8 x 4 cells. A tile of 21 x 32 columns on a canvas 32 high
    // needs 3 x 4 x 8 groups; 3 groups span 24 columns, past the tile's 21, so the exact ends are
    // passed along as well.
    run(kernel, {divideRoundingUp(tile.width, 8), divideRoundingUp(canvasSize.y, 8), divideRoundingUp(tile.height, 4)});
}

void OilPaintFluidController::DispatchLocal2D(ComputeShader::Kernel& kernel, IVec2 centre) {
    const IRect tile = localTile(centre);
    if (tile.empty() || !kernel) return;
    setTile(tile);
    run(kernel, {divideRoundingUp(tile.width, 8), divideRoundingUp(tile.height, 8), 1});
}

void OilPaintFluidController::DispatchTiled3D(ComputeShader::Kernel& kernel) {
    // A tileSize of zero or less would keep the loops below from ever advancing.
    if (!kernel || tileSize <= 0) return;
    for (int x0 = 0; x0 < canvasSize.x; x0 += tileSize) {
        for (int z0 = 0; z0 < canvasSize.z; z0 += tileSize) {
            // The last tile in each direction is cut to the canvas: with a tileSize of 50, a width
            // of 128 splits into 50, 50 and 28.
            const IRect tile{x0, z0, std::min(tileSize, canvasSize.x - x0), std::min(tileSize, canvasSize.z - z0)};
            setTile(tile);
            run(kernel,
                {divideRoundingUp(tile.width, 8), divideRoundingUp(canvasSize.y, 8), divideRoundingUp(tile.height, 4)});
        }
    }
}

void OilPaintFluidController::DispatchTiled2D(ComputeShader::Kernel& kernel) {
    if (!kernel || tileSize <= 0) return;
    for (int x0 = 0; x0 < canvasSize.x; x0 += tileSize) {
        for (int z0 = 0; z0 < canvasSize.z; z0 += tileSize) {
            const IRect tile{x0, z0, std::min(tileSize, canvasSize.x - x0), std::min(tileSize, canvasSize.z - z0)};
            setTile(tile);
            run(kernel, {divideRoundingUp(tile.width, 8), divideRoundingUp(tile.height, 8), 1});
        }
    }
}

// Covers a whole grid in one dispatch and sets no tile bounds. A brush grid of 24 x 12 x 24 takes
// 3 x 2 x 6 groups.
void OilPaintFluidController::Dispatch3D(ComputeShader::Kernel& kernel, IVec3 size) {
    run(kernel, {divideRoundingUp(size.x, 8), divideRoundingUp(size.y, 8), divideRoundingUp(size.z, 4)});
}

// Brush construction

BrushNode OilPaintFluidController::brushNodeAt(IVec3 slot, float stiffness, float damping) const {
    BrushNode node;
    // The position comes from the pose of the last SetBrushMatrices call, so that call must
    // precede building. The node's velocity stays zero.
    node.currentPos = currentBrushToCanvas * Vec4(Vec3(slot), 1);
    node.localRestPos = slot;
    node.stiffness = stiffness;
    node.damping = damping;
    node.density = brushPigmentDensity;
    const Color& c = brushPigmentColor;
    // Alpha carries load and opacity together: a density of 0.8 with an alpha of 0.5 stores 0.4.
    node.color = {c.r, c.g, c.b, brushPigmentDensity * c.a};
    return node;
}

// Replaces the whole brush and lists the nodes worth drawing. brushSize must already describe the
// grid, and a list as long as the full grid must be in GetFlattenedIndex order, because neighbours
// are looked up by index.
void OilPaintFluidController::uploadBrush(const std::vector<BrushNode>& nodes) {
    if (!brushesData || brushesData->count() != nodes.size())
        brushesData = std::make_shared<Buffer>(nodes.size(), brushNodeStride);
    brushesData->write(bytesOf(nodes));
    if (oilPaintFluid) oilPaintFluid->set("_BrushSize", brushSize);

    // A node with every neighbour slot in the brush body is hidden inside it.
    const auto inBody = [&](IVec3 slot) {
        // The range checks come first, and && stops there, so the index is never computed for a
        // slot outside the grid.
        return glm::all(glm::greaterThanEqual(slot, IVec3(0))) && glm::all(glm::lessThan(slot, brushSize)) &&
               nodes[GetFlattenedIndex(slot)].density >= 0;
    };
    std::vector<uint32_t> visible;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const IVec3 slot(nodes[i].localRestPos);
        if (nodes[i].density < 0) continue;
        // Only a list that fills the grid can be searched for neighbours; with any other length
        // every node with a density of at least 0 counts as visible. A solid 24 x 12 x 24 brush
        // has 6912 nodes, of which 22 x 10 x 22 = 4840 are hidden and 2072 remain.
        bool hidden = nodes.size() == size_t(brushSize.x) * brushSize.y * brushSize.z;
        for (const IVec3 step : {IVec3(1, 0, 0), IVec3(0, 1, 0), IVec3(0, 0, 1)})
            hidden = hidden && inBody(slot + step) && inBody(slot - step);
        if (!hidden) visible.push_back(uint32_t(i));
    }
    m_visibleNodeCount = static_cast<int>(visible.size());
    // With nothing visible m_visibleNodes keeps its former buffer, so m_visibleNodeCount is what
    // tells whether there is anything to draw.
    if (visible.empty()) return;
    m_visibleNodes = std::make_shared<Buffer>(visible.size(), sizeof(uint32_t));
    m_visibleNodes->write(bytesOf(visible));
}

void OilPaintFluidController::BuildDefaultBrush() {
    // The pose is refreshed first, since the nodes are placed with it.
    SetBrushMatrices();
    if (brushes_mesh) {
        meshBrushTargetHeight = 26;
        if (SetupBrush(brushes_mesh, 26) > 0) return;
        // A rejected mesh leaves the box brush, so that the bench keeps a brush to paint with.
    }
    int active = 0;
    uploadBrush(fillBrushGrid(
        brushStiffness, brushDamping, [](IVec3) { return true; }, active));
}

void OilPaintFluidController::BuildDefaultBrush1() {
    int active = 0;
    std::vector<BrushNode> nodes = fillBrushGrid(
        brushStiffness, brushDamping, [](IVec3) { return true; }, active);
    // The cast avoids integer division. With 12 layers blue runs from 0 at the bottom to 11 / 12,
    // about 0.92, at the top.
    for (BrushNode& node : nodes) node.color.b = node.localRestPos.y / float(brushSize.y);
    uploadBrush(nodes);
}

void OilPaintFluidController::RebuildBrushParticles() {
    // Before the first enable there is no buffer to refill, and onEnable builds the brush anyway.
    if (brushesData) BuildDefaultBrush();
}

int OilPaintFluidController::SetupBrush(const MeshPtr& mesh, int targetHeight) {
    const auto nodes = GenerateBrushDataFromMesh(mesh, targetHeight, brushStiffness, brushDamping);
    if (!nodes || nodes->empty()) return 0;
    uploadBrush(*nodes);
    // The count is the length of the list, including any slots marked OutsideBrush.
    return static_cast<int>(nodes->size());
}

void OilPaintFluidController::SetBrushParticles(const std::vector<PaintParticle>& particles) {
    if (particles.empty() || !brushesData) return;
    std::vector<BrushNode> nodes;
    for (const PaintParticle& particle : particles) {
        BrushNode node;
        node.currentPos = canvasOrigin + particle.velocity * cellSize;
        // The particle's velocity field carries the node's brush-grid position here, not a speed.
        node.localRestPos = particle.velocity;
        node.stiffness = brushStiffness;
        node.damping = brushDamping;
        // A density of zero or less falls back to the brush's own, so a particle cannot mark its
        // node as outside the brush by a negative value.
        node.density = particle.density > 0 ? particle.density : brushPigmentDensity;
        node.color = particle.color;
        nodes.push_back(node);
    }
    uploadBrush(nodes);
}

void OilPaintFluidController::SetBrushPigmentColor(Color color, bool refillBrush) {
    brushPigmentColor = color;
    // Nodes take their colour when they are built. Without a refill the present ones keep theirs;
    // with it the whole brush is replaced, including positions and any paint it has picked up.
    if (refillBrush && brushesData) BuildDefaultBrush();
}

void OilPaintFluidController::ApplyBrushPhysicsPreset(const BrushPhysicsPreset& p) {
    brushAirStiffnessRoot = p.airStiffnessRoot;
    brushAirStiffnessTip = p.airStiffnessTip;
    brushContactStiffnessRoot = p.contactStiffnessRoot;
    brushContactStiffnessTip = p.contactStiffnessTip;
    brushAirDampingRoot = p.airDampingRoot;
    brushAirDampingTip = p.airDampingTip;
    brushContactDampingRoot = p.contactDampingRoot;
    brushContactDampingTip = p.contactDampingTip;
    brushAirLagSeconds = p.airLagSeconds;
    brushContactLagSeconds = p.contactLagSeconds;
    brushLagStrength = p.lagStrength;
    brushMaxLagCells = p.maxLagCells;
    brushContactSpread = p.contactSpread;
    brushContactSpreadTip = p.contactSpreadTip;
    brushContactSpreadMaxForce = p.contactSpreadMaxForce;
    brushStretchAllowanceRoot = p.stretchAllowanceRoot;
    brushStretchAllowanceTip = p.stretchAllowanceTip;
    // The nodes are not rebuilt, so the stiffness and damping stored in each of them stay as they
    // were.
    SetCommonShaderParams();
    logInfo("Brush physics preset: {}", p.name);
}

void OilPaintFluidController::ApplyBrushPaintPreset(const BrushPaintPreset& p) {
    transferRate = p.transferRate;
    brushDepositCapacity = p.brushDepositCapacity;
    brushPickupRate = p.brushPickupRate;
    brushStillDepositScale = p.brushStillDepositScale;
    brushMovingDepositScale = p.brushMovingDepositScale;
    brushMovingPickupScale = p.brushMovingPickupScale;
    brushScrapeStrength = p.brushScrapeStrength;
    brushScrapeMinPressure = p.brushScrapeMinPressure;
    brushPressureToFlow = p.brushPressureToFlow;
    brushPressureDrag = p.brushPressureDrag;
    // Canvas and brush contents are left alone; the new rates apply from the next dispatch.
    SetCommonShaderParams();
    logInfo("Brush paint preset: {}", p.name);
}

void OilPaintFluidController::PlaceBrushAtCanvasCenterForTest() {
    const Vec3 centre = GetCanvasCenterWorld();
    // The distance from the handle to the lowest layer: with a brushCellSize of 0.01 and 12 layers
    // it is 0.11, so an unrotated brush touches the canvas floor.
    const float tipDrop = cellSize * (brushCellSize / std::max(cellSize, SmallestCell)) * (brushSize.y - 1);
    handle().setPosition({centre.x, canvasOrigin.y + tipDrop, centre.z});
    // Forgetting the old position keeps this jump from being measured as brush speed.
    hasPreviousBrushPosition = false;
    SetBrushMatrices();
    BuildDefaultBrush();
}

}  // namespace vt
