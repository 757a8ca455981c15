#include "platform/scene/collider.h"

#include "platform/runtime.h"
#include "platform/scene/convex_collider.h"

namespace vt {
namespace {

/// Moller and Trumbore, "Fast, Minimum Storage Ray/Triangle Intersection" (1997).
std::optional<float> intersectTriangle(Vec3 from, Vec3 along, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float Seam = 1e-5f;  // a line through the shared edge of two triangles must not slip between them
    const Vec3 p = glm::cross(along, c - a), q = glm::cross(from - a, b - a);
    const float determinant = glm::dot(b - a, p);
    if (determinant == 0) return std::nullopt;
    const float u = glm::dot(from - a, p) / determinant, v = glm::dot(along, q) / determinant;
    const float t = glm::dot(c - a, q) / determinant;
    if (u >= -Seam && v >= -Seam && u + v <= 1 + Seam && t >= 0 && t <= 1) return t;
    return std::nullopt;
}

}  // namespace

Vec3 Collider::closestPoint(Vec3 world) const {
    const MeshPtr shape = mesh();
    if (!shape || shape->vertices().empty()) return object().position();
    const Mat4 toWorld = object().localToWorld();
    std::vector<Vec3> corners;
    for (const Vertex& vertex : shape->vertices()) corners.push_back(Vec3(toWorld * Vec4(vertex.position, 1)));
    return closestPointOfHull(corners, world);
}

MeshPtr Collider::mesh() const {
    const MeshRenderer* renderer = object().get<MeshRenderer>();
    return m_mesh || !renderer ? m_mesh : renderer->mesh();
}

std::optional<float> Collider::intersect(Vec3 from, Vec3 to) const {
    const MeshPtr shape = mesh();
    if (!shape) return std::nullopt;
    const Mat4 toWorld = object().localToWorld();
    const auto corner = [&](size_t i) {
        return Vec3(toWorld * Vec4(shape->vertices()[shape->indices()[i]].position, 1));
    };
    std::optional<float> nearest;
    for (size_t i = 0; i + 2 < shape->indices().size(); i += 3) {
        const auto hit = intersectTriangle(from, to - from, corner(i), corner(i + 1), corner(i + 2));
        if (hit && (!nearest || hit < nearest)) nearest = hit;
    }
    return nearest;
}

SceneObject* lineTest(Vec3 from, Vec3 to, LayerMask layers) {
    SceneObject* first = nullptr;
    float nearest = INFINITY;
    for (const Collider* collider : scene().all<Collider>()) {
        if (!(layers & maskOf(collider->object().layer))) continue;
        if (const float hit = collider->intersect(from, to).value_or(INFINITY); hit < nearest) {
            nearest = hit;
            first = &collider->object();
        }
    }
    return first;
}

}  // namespace vt
