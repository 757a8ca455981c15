#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/gpu/gl_name.h"

namespace vt {

/// The attributes at locations 0 to 3 of a vertex shader.
struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 0, -1};
    Vec2 uv{0};
    Vec2 uv2{0};

    bool operator==(const Vertex&) const = default;
};

struct Bounds {
    Vec3 min{0}, max{0};

    Vec3 size() const { return max - min; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

/// Indexed triangles, clockwise seen from the front. A mesh never changes; it reaches the GPU when first drawn.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    const Bounds& bounds() const { return m_bounds; }
    bool operator==(const Mesh& other) const { return m_vertices == other.m_vertices && m_indices == other.m_indices; }

    void bind() const;

private:
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;
    mutable GlName m_vertexArray, m_vertexBuffer, m_indexBuffer;
};

using MeshPtr = std::shared_ptr<const Mesh>;

/// A flat grid of `cells` quads over `area`, facing the camera, whose texture coordinates span `uvArea`.
MeshPtr makeGrid(Rect area, IVec2 cells = {1, 1}, Rect uvArea = {0, 0, 1, 1});
/// A box about the origin with flat faces.
MeshPtr makeBox(Vec3 size = Vec3(1));

}  // namespace vt
