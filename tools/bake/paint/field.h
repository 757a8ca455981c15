// Floating-point pictures for the texture generators, and the few operations they share.
// Periodic fields wrap at their edges, so whatever is made from them in the frequency domain tiles without a seam.
#pragma once

#include <complex>
#include <functional>
#include <random>

#include "platform/core/bitmap.h"

namespace vt::paint {

/// Uniform numbers from the raw generator, which unlike the standard distributions gives the same sequence everywhere.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_engine(seed) {}
    float uniform(float low = 0, float high = 1) {
        return low + (high - low) * float(m_engine() >> 8) / float(1 << 24);
    }
    float jitter(float amount) { return uniform(-amount, amount); }
    /// Roughly normal, from the sum of four uniform numbers.
    float normal() { return (uniform() + uniform() + uniform() + uniform() - 2) * 1.732f; }

private:
    std::mt19937 m_engine;
};

struct Field {
    int width = 0, height = 0;
    std::vector<float> values;

    Field() = default;
    explicit Field(IVec2 size, float fill = 0) : width(size.x), height(size.y), values(size_t(size.x) * size.y, fill) {}

    IVec2 size() const { return {width, height}; }
    float& at(int x, int y) { return values[size_t(y) * width + x]; }
    float at(int x, int y) const { return values[size_t(y) * width + x]; }
    /// With the edges wrapped around.
    float wrapped(int x, int y) const { return at((x % width + width) % width, (y % height + height) % height); }
    /// Bilinear, wrapped; (0, 0) is the centre of the first texel.
    float sample(Vec2 p) const;

    float minimum() const;
    float maximum() const;
    float mean() const;
    /// Stretched to run from `low` to `high`.
    Field& rescale(float low = 0, float high = 1);
    Field& apply(const std::function<float(float)>& function);
};

/// Periodic noise made in the frequency domain: random phases under `amplitude(frequency)`, the frequency in cycles
/// per texel (0 to 0.5 along each axis). Sides must be powers of two. The result has mean 0 and deviation 1.
Field spectralNoise(IVec2 size, uint32_t seed, const std::function<float(Vec2)>& amplitude);
/// Isotropic band noise: a smooth band around `period` texels, a quarter of its width on either side.
Field bandNoise(IVec2 size, uint32_t seed, float period, float width = 0.5f);
/// A periodic Gaussian blur of `sigma` texels; sides must be powers of two.
Field blurred(const Field& field, float sigma);
/// The share of the field's variation above `frequency` (cycles per texel, radially): 0 for a band-limited field.
float energyAbove(const Field& field, float frequency);

/// Grey levels in R, G and B, opaque.
Bitmap greyBitmap(const Field& field);
/// Tangent-space normals of a height field (x right, y up, z out of the surface) as 0.5 + 0.5 n in R, G, B, and the
/// height in A. A height of 1 stands `depth` texels above 0; the slopes are taken with wrapped neighbours.
Bitmap reliefBitmap(const Field& height, float depth);

}  // namespace vt::paint
