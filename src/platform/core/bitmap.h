#pragma once

#include "platform/core/bytes.h"
#include "platform/core/math.h"

namespace vt {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel from(Vec4 channels);
    Color color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Pixel&) const = default;
};

/// An 8-bit RGBA picture in main memory: straight alpha, bottom row first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    explicit Bitmap(IVec2 size, Pixel fill = {})
        : width(size.x), height(size.y), pixels(size_t(size.x) * size.y, fill) {}

    IVec2 size() const { return {width, height}; }
    Pixel& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool operator==(const Bitmap&) const = default;

    /// Decodes PNG or JPEG, upright. Throws std::runtime_error for anything broken or absurdly large.
    static Bitmap decode(ByteView file);
    /// Draws an SVG picture with `longSide` pixels along its longer side.
    static Bitmap fromSvg(ByteView file, int longSide);
    Bytes encodePng() const;
    /// A smoothly resampled copy.
    Bitmap scaled(IVec2 size) const;
};

}  // namespace vt
