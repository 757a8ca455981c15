#include "platform/scene/convex_collider.h"

#include <array>

namespace vt {
namespace {

/// A simplex of up to four hull points, and the point of it nearest to the origin.
struct Simplex {
    std::array<Vec3, 4> points;
    int size = 0;
};

Vec3 nearestOnSegment(Simplex& simplex) {
    const Vec3 a = simplex.points[0], ab = simplex.points[1] - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? glm::dot(-a, ab) / length2 : 0;
    if (t <= 0) return simplex = {{a}, 1}, a;
    if (t >= 1) return simplex = {{simplex.points[1]}, 1}, simplex.points[1];
    return a + t * ab;
}

/// The point of segment, triangle or single point nearest to the origin, keeping in `simplex` only the points
/// that it needs. After Ericson, "Real-Time Collision Detection" (2005), 5.1.5: regions by barycentric signs.
Vec3 nearestOnTriangle(Simplex& simplex) {
    const Vec3 a = simplex.points[0], b = simplex.points[1], c = simplex.points[2];
    const Vec3 ab = b - a, ac = c - a, ap = -a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return simplex = {{a}, 1}, a;
    const Vec3 bp = -b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return simplex = {{b}, 1}, b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const float v = d1 / (d1 - d3);
        return simplex = {{a, b}, 2}, a + v * ab;
    }
    const Vec3 cp = -c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return simplex = {{c}, 1}, c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const float w = d2 / (d2 - d6);
        return simplex = {{a, c}, 2}, a + w * ac;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return simplex = {{b, c}, 2}, b + w * (c - b);
    }
    if (!(va + vb + vc > 1e-20f)) return simplex = {{a, b}, 2}, nearestOnSegment(simplex);  // a flat triangle
    const float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

/// Whether the origin lies beyond the face abc, away from d. A flat tetrahedron has no inside, so every face counts.
bool originOutsidePlane(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 normal = glm::cross(b - a, c - a);
    const float side = glm::dot(d - a, normal);
    const float scale = glm::dot(normal, normal) * glm::length(d - a);
    return std::abs(side) <= 1e-6f * scale || glm::dot(-a, normal) * side < 0;
}

/// For a tetrahedron: the origin inside gives the origin; otherwise the nearest of its faces that face the origin.
Vec3 nearestOnTetrahedron(Simplex& simplex) {
    const auto& p = simplex.points;
    const int faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    float best = INFINITY;
    Vec3 nearest(0);
    Simplex kept = simplex;
    bool inside = true;
    for (const auto& face : faces) {
        if (!originOutsidePlane(p[face[0]], p[face[1]], p[face[2]], p[face[3]])) continue;
        inside = false;
        Simplex triangle{{p[face[0]], p[face[1]], p[face[2]]}, 3};
        const Vec3 candidate = nearestOnTriangle(triangle);
        if (glm::dot(candidate, candidate) < best)
            best = glm::dot(candidate, candidate), nearest = candidate, kept = triangle;
    }
    if (inside) return Vec3(0);
    simplex = kept;
    return nearest;
}

Vec3 nearestOnSimplex(Simplex& simplex) {
    switch (simplex.size) {
        case 1: return simplex.points[0];
        case 2: return nearestOnSegment(simplex);
        case 3: return nearestOnTriangle(simplex);
        default: return nearestOnTetrahedron(simplex);
    }
}

}  // namespace

Vec3 closestPointOfHull(const std::vector<Vec3>& points, Vec3 target) {
    // Works on the hull moved so that the target is the origin.
    const auto support = [&](Vec3 direction) {
        Vec3 best = points[0] - target;
        for (const Vec3& point : points) {
            if (glm::dot(point - target, direction) > glm::dot(best, direction)) best = point - target;
        }
        return best;
    };
    Simplex simplex{{support(Vec3(1, 0, 0))}, 1};
    Vec3 nearest = simplex.points[0];
    constexpr int MaxIterations = 64;  // far more than a hull of a few thousand points needs to converge
    for (int iteration = 0; iteration < MaxIterations; ++iteration) {
        const float distance2 = glm::dot(nearest, nearest);
        if (distance2 < 1e-12f) break;
        const Vec3 next = support(-nearest);
        // No hull point lies further toward the origin than the nearest point found: it is the answer.
        if (distance2 - glm::dot(next, nearest) <= 1e-6f * distance2) break;
        simplex.points[simplex.size++] = next;
        nearest = nearestOnSimplex(simplex);
        if (simplex.size == 4) break;  // the origin is inside
    }
    return nearest + target;
}

std::vector<Vec3> ConvexCollider::worldPoints() const {
    std::vector<Vec3> points;
    if (!m_mesh) return points;
    const Mat4 toWorld = object().localToWorld();
    points.reserve(m_mesh->vertices().size());
    for (const Vertex& vertex : m_mesh->vertices()) points.push_back(toWorld * Vec4(vertex.position, 1));
    return points;
}

Vec3 ConvexCollider::closestPoint(Vec3 world) const {
    const std::vector<Vec3> points = worldPoints();
    return points.empty() ? world : closestPointOfHull(points, world);
}

}  // namespace vt
