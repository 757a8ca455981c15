#pragma once

#include "platform/scene/renderer.h"

namespace vt {

/// The convex hull of a mesh's vertices as a solid body, placed by its object's transform.
class ConvexCollider : public Component {
public:
    explicit ConvexCollider(MeshPtr mesh) : m_mesh(std::move(mesh)) {}

    /// The point of the body nearest to a world point: the point itself when it lies inside.
    Vec3 closestPoint(Vec3 world) const;
    /// The mesh's vertices in world space, for many queries in a row (see closestPointOfHull).
    std::vector<Vec3> worldPoints() const;

private:
    MeshPtr m_mesh;
};

/// The point of the convex hull of `points` nearest to `target`, found by the distance algorithm of
/// Gilbert, Johnson and Keerthi (1988). Needs at least one point.
Vec3 closestPointOfHull(const std::vector<Vec3>& points, Vec3 target);

}  // namespace vt
