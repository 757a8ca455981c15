// Vectors, rectangles and colours. Space is left-handed with y up; pixels start at the bottom left.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat NoRotation{1, 0, 0, 0};

/// A rotation from angles in degrees, applied about z, then x, then y.
Quat fromEuler(Vec3 degrees);
/// The inverse of fromEuler, each angle in [0, 360).
Vec3 toEuler(Quat rotation);
/// The normalised linear blend of two rotations, along the shorter way.
Quat blend(Quat from, Quat to, float t);

inline float clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
inline float FiniteOrDefault(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
inline float ClampFinite(float value, float low, float high, float fallback) {
    return std::clamp(FiniteOrDefault(value, fallback), low, high);
}
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(Vec3 v) { return isFinite(Vec2(v)) && std::isfinite(v.z); }
/// Truncates toward zero. Defined for every float: NaN gives 0, and huge values saturate at a billion.
inline int truncate(float value) { return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -1e9f, 1e9f)); }
inline int divideRoundingUp(int value, int divisor) { return (value + divisor - 1) / divisor; }

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return min() + size() * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

/// A rectangle of whole pixels.
struct IRect {
    int x = 0, y = 0, width = 0, height = 0;

    static IRect between(IVec2 min, IVec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    IVec2 min() const { return {x, y}; }
    IVec2 max() const { return {x + width, y + height}; }
    IVec2 size() const { return {width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }
    IRect grown(int margin) const { return between(min() - margin, max() + margin); }
    IRect intersection(IRect other) const;
    /// The smallest rectangle around both; an empty one adds nothing.
    IRect united(IRect other) const;
    bool operator==(const IRect&) const = default;
};

/// Display (sRGB) values from 0 to 1, with straight alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    /// From hue, saturation and value, each 0 to 1.
    static Color fromHsv(Vec3 hsv, float alpha = 1);
    Vec3 hsv() const;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Transparent{0, 0, 0, 0};

}  // namespace vt
