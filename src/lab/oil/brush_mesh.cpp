// A brush shaped by a mesh: the brush grid's slots inside the mesh's convex body (or, in one variant, holding one of
// its vertices) become nodes.
#include "lab/oil/oil_paint_fluid_controller.h"
#include "platform/runtime.h"
#include "platform/scene/convex_collider.h"

#include <functional>
#include <set>
#include <tuple>

namespace vt {
namespace {

/// Nodes along one side of a brush. A brush of this many on every side still fits a storage block easily.
constexpr int MaxBrushSide = 128;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// clamp keeps the cast within int, and its limit is far above MaxBrushSide, so an oversized side
// is still recognised as such.
int nearestEven(float value) { return static_cast<int>(std::clamp(std::nearbyint(value), -1e6f, 1e6f)); }

/// The temporary object that carries the collider, gone on every way out.
struct TemporaryObject {
    SceneObject& object;
    // Runs on early returns and exceptions too. The object is switched off first, so it is
    // inactive even if its destruction takes effect later.
    ~TemporaryObject() {
        object.setActive(false);
        object.destroy();
    }
};

}  // namespace

// Derives the grid from the height and the mesh's proportions: a mesh of 2 x 4 x 1 at height 16
// gives 8 x 16 x 4 slots. brushSize and the pose change on success alone; a rejected mesh leaves
// the current ones as they were.
std::optional<Bounds> OilPaintFluidController::brushGridFor(const MeshPtr& mesh, int targetHeight) {
    if (!mesh) {
        logWarning("Brush mesh is null.");
        return std::nullopt;
    }
    const Vec3 size = mesh->bounds().size();
    // Written as a negated comparison so that a NaN height is rejected as well. The height is the
    // divisor below.
    if (!(size.y > 0.0001f) || !isFinite(size)) {
        logWarning("Brush mesh height is too small.");
        return std::nullopt;
    }
    const int height = std::clamp(targetHeight, 2, MaxBrushSide);
    const IVec3 voxels(std::max(1, nearestEven(size.x / size.y * height)), height,
                       std::max(1, nearestEven(size.z / size.y * height)));
    // The height is already clamped, so just the other two sides can be too long: a mesh ten times
    // as wide as high needs 160 slots at height 16 and is refused.
    if (voxels.x > MaxBrushSide || voxels.z > MaxBrushSide) {
        logWarning("Brush mesh is too flat for a brush: {} x {} x {}", size.x, size.y, size.z);
        return std::nullopt;
    }
    brushSize = voxels;
    currentBrushToCanvas = poseMatrix();
    return mesh->bounds();
}

// Makes one node per slot, empty ones included, with x running fastest, then y, then z. A slot's
// index is x + brushSize.x * (y + brushSize.y * z): in a grid of 8 x 16 x 4, slot (3, 2, 1) is
// node 147 of 512. brushSize must be set beforehand.
std::vector<BrushNode> OilPaintFluidController::fillBrushGrid(float stiffness, float damping,
                                                              const std::function<bool(IVec3)>& inside, int& active) {
    std::vector<BrushNode> nodes;
    nodes.reserve(size_t(brushSize.x) * brushSize.y * brushSize.z);
    active = 0;
    for (int z = 0; z < brushSize.z; ++z) {
        for (int y = 0; y < brushSize.y; ++y) {
            for (int x = 0; x < brushSize.x; ++x) {
                if (inside({x, y, z})) {
                    nodes.push_back(brushNodeAt({x, y, z}, stiffness, damping));
                    ++active;
                } else {
                    // An empty slot keeps its place in the order and is marked by its density, so
                    // the later indices don't shift.
                    BrushNode outside;
                    outside.localRestPos = Vec3(x, y, z);
                    outside.density = BrushNode::OutsideBrush;
                    nodes.push_back(outside);
                }
            }
        }
    }
    return nodes;
}

std::optional<std::vector<BrushNode>> OilPaintFluidController::voxeliseByHull(const MeshPtr& mesh, int targetHeight,
                                                                              float stiffness, float damping,
                                                                              float tolerance, int& active) {
    // Comes first because it sets brushSize, which the sampling and fillBrushGrid below both read.
    const std::optional<Bounds> bounds = brushGridFor(mesh, targetHeight);
    if (!bounds) return std::nullopt;
    const Vec3 low = bounds->min, size = bounds->size();
    TemporaryObject holder{scene().create("TempBrushVoxelizer")};
    // The hull is in world space and the samples are in the mesh's space. The two agree as long as
    // the holder has no offset, rotation or scale.
    const std::vector<Vec3> hull = holder.object.add<ConvexCollider>(mesh).worldPoints();
    if (tolerance < 0) tolerance = 0.001f * std::max({size.x, size.y, size.z});
    return fillBrushGrid(
        stiffness, damping,
        [&](IVec3 slot) {
            // Samples the slot's centre: with 8 slots along a side, the first lies at 0.0625 of
            // its length and the last at 0.9375.
            const Vec3 sample = low + size * glm::clamp((Vec3(slot) + 0.5f) / Vec3(brushSize), 0.f, 1.f);
            // For a sample inside the hull the closest point is the sample itself, at distance 0.
            // The tolerance also admits samples just outside the surface. Hollows of the mesh
            // count as filled, since the hull is convex.
            return glm::distance(closestPointOfHull(hull, sample), sample) <= tolerance;
        },
        active);
}

std::optional<std::vector<BrushNode>> OilPaintFluidController::GenerateBrushDataFromMesh(const MeshPtr& mesh,
                                                                                         int targetHeight,
                                                                                         float defaultStiffness,
                                                                                         float defaultDamping) {
    int active = 0;
    // The tolerance scales with the mesh: a thousandth of its largest side.
    auto nodes = voxeliseByHull(mesh, targetHeight, defaultStiffness, defaultDamping, -1, active);
    if (nodes)
        logInfo("Brush mesh voxelized. brushSize=({}, {}, {}), total={}, active={}", brushSize.x, brushSize.y,
                brushSize.z, nodes->size(), active);
    return nodes;
}

// The fixed tolerance weighs more on small meshes: at a height of 0.01 it is a tenth of the mesh,
// at a height of 10 a ten-thousandth.
std::optional<std::vector<BrushNode>> OilPaintFluidController::GenerateBrushDataFromMesh1(const MeshPtr& mesh,
                                                                                          int targetHeight,
                                                                                          float defaultStiffness,
                                                                                          float defaultDamping) {
    int active = 0;
    // A fixed tolerance of a thousandth of a world unit, whatever the mesh's size.
    auto nodes = voxeliseByHull(mesh, targetHeight, defaultStiffness, defaultDamping, 0.001f, active);
    if (nodes) logInfo("[笔刷体素化] 成功！共扫描 {} 个格子，实际填充了 {} 个实心颗粒点。", nodes->size(), active);
    return nodes;
}

// Unlike the hull variants, this fills neither the interior nor the faces between vertices, so a
// coarse mesh gives a sparse brush.
std::optional<std::vector<BrushNode>> OilPaintFluidController::GenerateBrushDataFromMesh123(const MeshPtr& mesh,
                                                                                            int targetHeight,
                                                                                            float defaultStiffness,
                                                                                            float defaultDamping) {
    const std::optional<Bounds> bounds = brushGridFor(mesh, targetHeight);
    if (!bounds) return std::nullopt;
    // Each vertex fills the slot it falls in.
    const Vec3 low = bounds->min, size = bounds->size();
    // A set, so vertices sharing a slot count once and the membership test below needs no scan of
    // the mesh.
    std::set<std::tuple<int, int, int>> filled;
    for (const Vertex& vertex : mesh->vertices()) {
        // The lower limit on the size avoids dividing by zero on a side without extent; such
        // vertices land in slot 0.
        const Vec3 at = glm::floor((vertex.position - low) / glm::max(size, Vec3(1e-6f)) * Vec3(brushSize));
        // The inner clamp keeps the conversion to int in range. The outer one pulls a vertex on
        // the upper bound back into the grid: with 8 slots it computes 8 and gets slot 7.
        const IVec3 slot = glm::clamp(IVec3(glm::clamp(at, Vec3(-1), Vec3(MaxBrushSide))), IVec3(0), brushSize - 1);
        filled.insert({slot.x, slot.y, slot.z});
    }
    int active = 0;
    std::vector<BrushNode> nodes = fillBrushGrid(
        defaultStiffness, defaultDamping,
        [&](IVec3 slot) {
            return filled.contains({slot.x, slot.y, slot.z});
        },
        active);
    // Writes one log line per filled slot, so a dense mesh produces a long log.
    for (const BrushNode& node : nodes)
        if (node.density != BrushNode::OutsideBrush)
            logInfo("brush node ({}, {}, {})", node.localRestPos.x, node.localRestPos.y, node.localRestPos.z);
    // The figure logged is the slot's height in mesh units: 4 units over 16 slots gives 0.25.
    logInfo("[笔刷体素化] 网格数据重构完成。有效质点已严格按 {} 物理间距对齐。", size.y / float(brushSize.y));
    return nodes;
}

}  // namespace vt
