/*
 * Generates three simple meshes from formulas. Each function fills a vertex list, then a list of
 * triangle indices into it, and moves both into a new shared Mesh; the order of the vertices is
 * what the indices rely on.
 */
#include "lab/oil/shapes.h"

#include <numbers>

namespace vt {

MeshPtr makeDisplayPlane() {
    std::vector<Vertex> vertices;
    for (const Vec2 corner : {Vec2(-5, -5), Vec2(-5, 5), Vec2(5, 5), Vec2(5, -5)}) {
        // Corner (-5, -5) gets texture coordinate (1, 1) and corner (5, 5) gets (0, 0).
        vertices.push_back({.position = {corner.x, 0, corner.y}, .normal = {0, 1, 0}, .uv = (5.f - corner) / 10.f});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

MeshPtr makeCubeCorner() {
    // The corner nearest the viewer, then the ring of six around it.
    const Vec3 corners[] = {{0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f},
                            {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}};
    std::vector<Vertex> vertices;
    for (const Vec3& corner : corners) vertices.push_back({.position = corner, .normal = glm::normalize(corner)});
    std::vector<uint32_t> indices;
    // Fans out from vertex 0, two triangles to a face; i % 6 + 1 turns 6 into 1 and closes the
    // ring.
    for (uint32_t i = 1; i <= 6; ++i) indices.insert(indices.end(), {0, i, i % 6 + 1});
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Both counts must be at least 1, as they are divided by.
MeshPtr makeSphere(int rings, int segments) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * ring / rings;
        // The seam column is stored twice, with u at 0 and at 1, so the defaults give 13 x 25 =
        // 325 vertices.
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2 * std::numbers::pi_v<float> * segment / segments;
            const Vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            vertices.push_back({.position = normal * 0.5f,
                                .normal = normal,
                                .uv = {float(segment) / segments, 1 - float(ring) / rings}});
        }
    }
    const uint32_t row = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // b lies one ring below a: with 24 segments, a = 25 gives b = 50.
            const uint32_t a = ring * row + segment, b = a + row;
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace vt
