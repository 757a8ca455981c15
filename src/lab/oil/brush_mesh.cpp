// A brush shaped by a mesh: the brush grid's slots inside the mesh's convex body become nodes.
#include "lab/oil/oil_paint_fluid_controller.h"
#include "platform/runtime.h"
#include "platform/scene/convex_collider.h"

namespace vt {
namespace {

/// Nodes along one side of a brush. A brush of this many on every side still fits a storage block easily.
constexpr int MaxBrushSide = 128;

int nearestEven(float value) { return static_cast<int>(std::clamp(std::nearbyint(value), -1e6f, 1e6f)); }

/// The temporary object that carries the collider, gone on every way out.
struct TemporaryObject {
    SceneObject& object;
    ~TemporaryObject() {
        object.setActive(false);
        object.destroy();
    }
};

}  // namespace

std::optional<std::vector<BrushNode>> OilPaintFluidController::GenerateBrushDataFromMesh(const MeshPtr& mesh,
                                                                                         int targetHeight,
                                                                                         float defaultStiffness,
                                                                                         float defaultDamping) {
    if (!mesh) {
        logWarning("Brush mesh is null.");
        return std::nullopt;
    }
    const Vec3 low = mesh->bounds().min, size = mesh->bounds().size();
    if (!(size.y > 0.0001f) || !isFinite(size)) {
        logWarning("Brush mesh height is too small.");
        return std::nullopt;
    }
    const int height = std::clamp(targetHeight, 2, MaxBrushSide);
    const IVec3 voxels(std::max(1, nearestEven(size.x / size.y * height)), height,
                       std::max(1, nearestEven(size.z / size.y * height)));
    if (voxels.x > MaxBrushSide || voxels.z > MaxBrushSide) {
        logWarning("Brush mesh is too flat for a brush: {} x {} x {}", size.x, size.y, size.z);
        return std::nullopt;
    }
    brushSize = voxels;
    currentBrushToCanvas = poseMatrix();

    TemporaryObject holder{scene().create("TempBrushVoxelizer")};
    const std::vector<Vec3> hull = holder.object.add<ConvexCollider>(mesh).worldPoints();
    const float tolerance = 0.001f * std::max({size.x, size.y, size.z});

    std::vector<BrushNode> nodes;
    nodes.reserve(size_t(brushSize.x) * brushSize.y * brushSize.z);
    int active = 0;
    for (int z = 0; z < brushSize.z; ++z) {
        for (int y = 0; y < brushSize.y; ++y) {
            for (int x = 0; x < brushSize.x; ++x) {
                const Vec3 slot(x, y, z);
                const Vec3 sample = low + size * glm::clamp((slot + 0.5f) / Vec3(brushSize), 0.f, 1.f);
                if (glm::distance(closestPointOfHull(hull, sample), sample) <= tolerance) {
                    nodes.push_back(brushNodeAt({x, y, z}, defaultStiffness, defaultDamping));
                    ++active;
                } else {
                    BrushNode outside;
                    outside.localRestPos = slot;
                    outside.density = BrushNode::OutsideBrush;
                    nodes.push_back(outside);
                }
            }
        }
    }
    logInfo("Brush mesh voxelized. brushSize=({}, {}, {}), total={}, active={}", brushSize.x, brushSize.y, brushSize.z,
            nodes.size(), active);
    return nodes;
}

}  // namespace vt
