/*
 * Builds indexed triangle meshes on the CPU and uploads them on the first bind. The constructor
 * takes the vertex and index lists and measures their bounds; bind then creates a vertex array
 * that remembers both buffers and the attribute layout, so later binds cost one call. The grid and
 * box makers fill the two lists and hand them to the constructor.
 */
#include "platform/gpu/mesh.h"

#include <epoxy/gl.h>

#include "platform/core/bytes.h"

namespace vt {
namespace {

GlName uploadBuffer(GLenum target, ByteView bytes) {
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, bytes.size(), bytes.data(), GL_STATIC_DRAW);
    return {id, [](GLuint buffer) { glDeleteBuffers(1, &buffer); }};
}

void describeAttribute(GLuint location, int floats, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    // Starts from a real vertex, because the default zero bounds would pull the origin into every
    // box. An empty mesh keeps the zero bounds.
    if (!m_vertices.empty()) m_bounds = {m_vertices[0].position, m_vertices[0].position};
    for (const Vertex& vertex : m_vertices) {
        m_bounds = {glm::min(m_bounds.min, vertex.position), glm::max(m_bounds.max, vertex.position)};
    }
}

void Mesh::bind() const {
    if (m_vertexArray) return glBindVertexArray(m_vertexArray);
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    m_vertexArray = GlName(id, [](GLuint array) { glDeleteVertexArrays(1, &array); });
    // Must come before the uploads: the vertex array records the index buffer bound while it is
    // current, and each attribute takes the vertex buffer bound when it is described.
    glBindVertexArray(id);
    m_vertexBuffer = uploadBuffer(GL_ARRAY_BUFFER, bytesOf(m_vertices));
    m_indexBuffer = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, bytesOf(m_indices));
    describeAttribute(0, 3, offsetof(Vertex, position));
    describeAttribute(1, 3, offsetof(Vertex, normal));
    describeAttribute(2, 2, offsetof(Vertex, uv));
    describeAttribute(3, 2, offsetof(Vertex, uv2));
}

MeshPtr makeGrid(Rect area, IVec2 cells, Rect uvArea) {
    std::vector<Vertex> vertices;
    for (int row = 0; row <= cells.y; ++row) {
        for (int column = 0; column <= cells.x; ++column) {
            const Vec2 at = Vec2(column, row) / Vec2(cells);
            vertices.push_back(
                {.position = {area.min() + at * area.size(), 0}, .uv = uvArea.min() + at * uvArea.size(), .uv2 = at});
        }
    }
    std::vector<uint32_t> indices;
    for (int column = 0; column < cells.x; ++column) {
        for (int row = 0; row < cells.y; ++row) {
            // A row holds cells.x + 1 vertices. With 2 x 1 cells, column 1 of row 0 gives below =
            // 1 and above = 4, hence the triangles 1, 4, 2 and 2, 4, 5.
            const uint32_t below = row * (cells.x + 1) + column, above = below + cells.x + 1;
            indices.insert(indices.end(), {below, above, below + 1, below + 1, above, above + 1});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

MeshPtr makeBox(Vec3 size) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int face = 0; face < 6; ++face) {
        Vec3 normal(0);
        // Faces 0 to 5 look along -x, +x, -y, +y, -z and +z; face 3, for example, sets axis 1 to
        // 1.
        normal[face / 2] = face % 2 ? 1 : -1;
        // Up must not be parallel to the normal, or the cross product would be zero.
        const Vec3 up = normal.y == 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        const Vec3 right = glm::cross(normal, up);
        const uint32_t first = vertices.size();
        for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
            vertices.push_back({(normal * 0.5f + right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * size, normal, uv, uv});
        }
        indices.insert(indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace vt
