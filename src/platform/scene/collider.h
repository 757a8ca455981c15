#pragma once

#include <optional>

#include "platform/scene/renderer.h"

namespace vt {

/// Makes an object's mesh solid to line tests.
class Collider : public Component {
public:
    /// None: whatever the object's mesh renderer shows.
    explicit Collider(MeshPtr mesh = nullptr) : m_mesh(std::move(mesh)) {}

    MeshPtr mesh() const;
    /// How far along the line (0 to 1) it first meets the mesh, from either side.
    std::optional<float> intersect(Vec3 from, Vec3 to) const;
    /// The point of the body nearest to a world point, taking the mesh as a convex solid: the point itself when it
    /// lies inside. Without a mesh, the object's position.
    Vec3 closestPoint(Vec3 world) const;

private:
    MeshPtr m_mesh;
};

/// The object whose collider the line meets first, among those on the given layers; or null.
SceneObject* lineTest(Vec3 from, Vec3 to, LayerMask layers);

}  // namespace vt
