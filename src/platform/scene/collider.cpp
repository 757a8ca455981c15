/*
 * Answers line tests and nearest-point queries by visiting the triangles of a collider's mesh in
 * world space. Corners are transformed on every query, so a moved object needs no update, but the
 * cost grows with the triangle count. lineTest() compares the hits of different objects directly,
 * because intersect() gives each as a fraction of the same line. closestPoint() relies on the mesh
 * being convex, while intersect() does not.
 */
#include "platform/scene/collider.h"

#include "platform/runtime.h"

namespace vt {
namespace {

/// Moller and Trumbore, "Fast, Minimum Storage Ray/Triangle Intersection" (1997).
std::optional<float> intersectTriangle(Vec3 from, Vec3 along, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float Seam = 1e-5f;  // a line through the shared edge of two triangles must not slip between them
    const Vec3 p = glm::cross(along, c - a), q = glm::cross(from - a, b - a);
    const float determinant = glm::dot(b - a, p);
    // Zero when the line runs parallel to the triangle or the triangle has no area; the divisions
    // below need it excluded. Its sign is not tested, so hits from behind count as well.
    if (determinant == 0) return std::nullopt;
    const float u = glm::dot(from - a, p) / determinant, v = glm::dot(along, q) / determinant;
    const float t = glm::dot(c - a, q) / determinant;
    if (u >= -Seam && v >= -Seam && u + v <= 1 + Seam && t >= 0 && t <= 1) return t;
    return std::nullopt;
}

/// Ericson, "Real-Time Collision Detection" (2005), 5.1.5: by the Voronoi region of the triangle the point is in.
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // The nearest point is on edge ab, at the fraction where the point projects onto it: d1 = 2
    // and d3 = -6 give 2 / 8, a quarter of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

Vec3 Collider::closestPoint(Vec3 world) const {
    const MeshPtr shape = mesh();
    // Fewer than three indices make no triangle, so there is no surface to measure against.
    if (!shape || shape->indices().size() < 3) return object().position();
    const Mat4 toWorld = object().localToWorld();
    std::vector<Vec3> corners;
    Vec3 centre(0);
    for (const Vertex& vertex : shape->vertices()) {
        corners.push_back(Vec3(toWorld * Vec4(vertex.position, 1)));
        centre += corners.back() / float(shape->vertices().size());
    }
    // Inside a convex body, the point is behind every face; which way a face looks is told by the centre, not by
    // its winding.
    bool inside = true;
    Vec3 nearest = world;
    float nearestDistance = INFINITY;
    const auto& index = shape->indices();
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
        const Vec3 a = corners[index[i]], b = corners[index[i + 1]], c = corners[index[i + 2]];
        Vec3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, a - centre) < 0) normal = -normal;
        // Both sides scale with the normal's length, so the tolerance is 1e-6 world units in front
        // of the face, whatever the triangle's size.
        if (glm::dot(normal, world - a) > 1e-6f * glm::length(normal)) inside = false;
        const Vec3 onFace = closestOnTriangle(world, a, b, c);
        if (const float distance = glm::distance(onFace, world); distance < nearestDistance) {
            nearestDistance = distance;
            nearest = onFace;
        }
    }
    return inside ? world : nearest;
}

MeshPtr Collider::mesh() const {
    const MeshRenderer* renderer = object().get<MeshRenderer>();
    // A mesh given to the constructor wins over the renderer's; the result is null when there is
    // neither.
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
        // A miss becomes INFINITY and fails the comparison. Hits at 0.4 and 0.7 select the object
        // at 0.4, and on a tie the collider visited earlier is kept.
        if (const float hit = collider->intersect(from, to).value_or(INFINITY); hit < nearest) {
            nearest = hit;
            first = &collider->object();
        }
    }
    return first;
}

}  // namespace vt
