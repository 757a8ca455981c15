/*
 * Converts rotations to and from degrees, intersects and joins pixel rectangles, and turns colours
 * from HSV to RGB and back, all without shared state.
 */
#include "platform/core/math.h"

namespace vt {

Quat fromEuler(Vec3 degrees) {
    const Vec3 angle = glm::radians(degrees);
    return glm::angleAxis(angle.y, Vec3(0, 1, 0)) * glm::angleAxis(angle.x, Vec3(1, 0, 0)) *
           glm::angleAxis(angle.z, Vec3(0, 0, 1));
}

Vec3 toEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // With the order y * x * z the third column is (sin y cos x, -sin x, cos y cos x), which
    // yields x and y; the second row yields z.
    Vec3 angle{std::asin(std::clamp(-m[2][1], -1.f, 1.f)), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    const bool gimbalLock = std::abs(m[2][1]) > 0.999999f;
    // At x = 90 or 270 degrees, y and z turn about the same axis, so z becomes 0 and y takes the
    // whole turn.
    if (gimbalLock) angle = {angle.x, std::atan2(-m[0][2], m[0][0]), 0};
    return glm::mod(glm::degrees(angle) + 360.f, 360.f);
}

Quat blend(Quat from, Quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

IRect IRect::intersection(IRect other) const {
    const IRect common = between(glm::max(min(), other.min()), glm::min(max(), other.max()));
    // Rectangles that lie apart give a negative size: 0..10 against 20..30 has width -10.
    return common.empty() ? IRect{} : common;
}

IRect IRect::united(IRect other) const {
    if (empty() || other.empty()) return empty() ? other : *this;
    return between(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Color Color::fromHsv(Vec3 hsv, float alpha) {
    const Vec3 pure = glm::clamp(glm::abs(glm::fract(hsv.x + Vec3(3, 2, 1) / 3.f) * 6.f - 3.f) - 1.f, 0.f, 1.f);
    const Vec3 rgb = hsv.z * glm::mix(Vec3(1), pure, hsv.y);
    return {rgb.r, rgb.g, rgb.b, alpha};
}

Vec3 Color::hsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    if (!(chroma > 0)) return {0, 0, value};
    const float sixths = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    // Reds leaning to blue have negative sixths: (1, 0, 0.5) gives -0.5, and fract wraps -0.083 to
    // 0.917.
    return {glm::fract(sixths / 6), chroma / value, value};
}

}  // namespace vt
