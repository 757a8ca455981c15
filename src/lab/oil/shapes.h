// Meshes of the laboratory's scene.
#pragma once

#include "platform/gpu/mesh.h"

namespace vt {

/// A flat square of 10 x 10 units in the x-z plane, facing up. Its texture runs against both axes, so that scaled
/// by negative factors it lays a texture's texel (x, y) over the point (x, z).
MeshPtr makeDisplayPlane();
/// The three faces of a unit cube about the origin that meet at its corner (0.5, 0.5, 0.5): 7 vertices, 6
/// triangles. Mirrored toward the viewer per axis, it draws a whole cube for a third of the vertices.
MeshPtr makeCubeCorner();
/// A sphere of diameter 1 about the origin.
MeshPtr makeSphere(int rings = 12, int segments = 24);

}  // namespace vt
