/*
 * Makes and filters periodic fields through a two-dimensional Fourier transform, and turns fields
 * into bitmaps. Blurring and measuring start from a field's forward transform, while noise is
 * drawn directly as a spectrum. The transforms themselves are unscaled; the division by the number
 * of values happens once, on the way back to a field.
 */
#include "bake/paint/field.h"

#include <numbers>

namespace vt::paint {
namespace {

using Complex = std::complex<double>;

/// In-place radix-2 transform (Cooley and Tukey 1965) of `count` values `stride` apart.
void transform(Complex* data, int count, int stride, bool inverse) {
    // Puts the values in bit-reversed order, which the in-place passes below expect. `j` counts
    // upwards with its bits mirrored, and `i < j` swaps each pair only once: of 8 values, 1 (001)
    // trades places with 4 (100).
    for (int i = 1, j = 0; i < count; ++i) {
        int bit = count >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i * stride], data[j * stride]);
    }
    // Each pass joins pairs of finished half-length transforms, so the length doubles up to
    // `count`, which must be a power of two.
    for (int length = 2; length <= count; length <<= 1) {
        const double angle = 2 * std::numbers::pi / length * (inverse ? 1 : -1);
        const Complex unit(std::cos(angle), std::sin(angle));
        for (int start = 0; start < count; start += length) {
            Complex turn(1);
            for (int k = 0; k < length / 2; ++k, turn *= unit) {
                Complex& even = data[(start + k) * stride];
                Complex& odd = data[(start + k + length / 2) * stride];
                const Complex twisted = odd * turn;
                // `odd` is written first because it still needs the old `even`.
                odd = even - twisted;
                even += twisted;
            }
        }
    }
}

// Clearing the lowest set bit leaves zero only for a power of two: 12 & 11 is 8, so 12 is refused.
bool isPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

struct Spectrum {
    IVec2 size;
    std::vector<Complex> values;

    explicit Spectrum(IVec2 size) : size(size), values(size_t(size.x) * size.y) {
        if (!isPowerOfTwo(size.x) || !isPowerOfTwo(size.y)) throw std::invalid_argument("sides must be powers of two");
    }
    Complex& at(int x, int y) { return values[size_t(y) * size.x + x]; }
    /// Signed frequency of index `i` along a side of `n`, in cycles per texel.
    static float frequency(int i, int n) { return float(i <= n / 2 ? i : i - n) / n; }
    Vec2 frequencyAt(int x, int y) const { return {frequency(x, size.x), frequency(y, size.y)}; }

    // Rows first, then columns, whose neighbouring values lie one row width apart in memory.
    void run(bool inverse) {
        for (int y = 0; y < size.y; ++y) transform(&at(0, y), size.x, 1, inverse);
        for (int x = 0; x < size.x; ++x) transform(&at(x, 0), size.y, size.x, inverse);
    }
};

Spectrum spectrumOf(const Field& field) {
    Spectrum spectrum(field.size());
    for (size_t i = 0; i < field.values.size(); ++i) spectrum.values[i] = field.values[i];
    spectrum.run(false);
    return spectrum;
}

// Transforms in place, so afterwards the caller's spectrum no longer holds frequencies.
Field fieldOf(Spectrum& spectrum) {
    spectrum.run(true);
    Field field(spectrum.size);
    const double scale = 1.0 / double(spectrum.values.size());
    for (size_t i = 0; i < field.values.size(); ++i) field.values[i] = float(spectrum.values[i].real() * scale);
    return field;
}

// A flat field has deviation 0 and becomes all zeros instead of dividing by it.
Field& standardised(Field& field) {
    const float mean = field.mean();
    double sum = 0;
    for (const float value : field.values) sum += double(value - mean) * (value - mean);
    const float deviation = float(std::sqrt(sum / field.values.size()));
    return field.apply([&](float value) { return deviation > 0 ? (value - mean) / deviation : 0; });
}

}  // namespace

// At x = -0.25 the corner is -1 and the weight 0.75: a quarter of the last column and three
// quarters of the first.
float Field::sample(Vec2 p) const {
    const Vec2 corner = glm::floor(p), weight = p - corner;
    const int x = int(corner.x), y = int(corner.y);
    return glm::mix(glm::mix(wrapped(x, y), wrapped(x + 1, y), weight.x),
                    glm::mix(wrapped(x, y + 1), wrapped(x + 1, y + 1), weight.x), weight.y);
}

// The extremes are dereferenced unchecked, so the field must not be empty.
float Field::minimum() const { return *std::ranges::min_element(values); }
float Field::maximum() const { return *std::ranges::max_element(values); }
float Field::mean() const {
    double sum = 0;
    for (const float value : values) sum += value;
    return float(sum / values.size());
}

Field& Field::rescale(float low, float high) {
    // The tiny floor keeps a flat field from dividing by zero; every value then becomes `low`.
    const float from = minimum(), range = std::max(maximum() - from, 1e-12f);
    return apply([&](float value) { return low + (high - low) * (value - from) / range; });
}

Field& Field::apply(const std::function<float(float)>& function) {
    for (float& value : values) value = function(value);
    return *this;
}

// Spectral synthesis: shaped random spectra give noise of any character that tiles by construction
// (Saupe, "Algorithms for random fractals", in The Science of Fractal Images, 1988).
Field spectralNoise(IVec2 size, uint32_t seed, const std::function<float(Vec2)>& amplitude) {
    Spectrum spectrum(size);
    Dice dice(seed);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Both numbers are drawn even where the amplitude is zero, so the random sequence
            // depends on seed and size alone, not on the shape asked for.
            const float phase = dice.uniform(0, 2 * std::numbers::pi_v<float>), strength = dice.normal();
            spectrum.at(x, y) =
                Complex(std::cos(phase), std::sin(phase)) * double(amplitude(spectrum.frequencyAt(x, y)) * strength);
        }
    // Frequency zero is the mean. Clearing it also discards an infinite amplitude there, as 1/f
    // would give, before the transform spreads it to every texel.
    spectrum.at(0, 0) = 0;
    Field field = fieldOf(spectrum);  // the real part of a random complex spectrum: still the same power spectrum
    return standardised(field);
}

Field bandNoise(IVec2 size, uint32_t seed, float period, float width) {
    // Period 5 and width 0.6 give centre 0.2 and spread 0.12, so the amplitude drops to about 0.61
    // at 0.08 and 0.32 cycles per texel.
    const float centre = 1 / period, spread = centre * width;
    return spectralNoise(size, seed, [&](Vec2 f) {
        const float distance = (glm::length(f) - centre) / spread;
        return std::exp(-0.5f * distance * distance);
    });
}

Field blurred(const Field& field, float sigma) {
    Spectrum spectrum = spectrumOf(field);
    // A Gaussian's transform is again a Gaussian, exp(-2 pi² sigma² f²). It is 1 at frequency
    // zero, so the blur keeps the mean; sigma 1.4 leaves about 9% at 0.25 cycles per texel.
    const float scale = 2 * std::numbers::pi_v<float> * std::numbers::pi_v<float> * sigma * sigma;
    for (int y = 0; y < spectrum.size.y; ++y)
        for (int x = 0; x < spectrum.size.x; ++x) {
            const Vec2 f = spectrum.frequencyAt(x, y);
            spectrum.at(x, y) *= std::exp(-scale * glm::dot(f, f));
        }
    return fieldOf(spectrum);
}

float energyAbove(const Field& field, float frequency) {
    Spectrum spectrum = spectrumOf(field);
    double above = 0, total = 0;
    for (int y = 0; y < spectrum.size.y; ++y)
        for (int x = 0; x < spectrum.size.x; ++x) {
            // The mean is not variation, and counting it would make the share depend on the
            // field's brightness.
            if (x == 0 && y == 0) continue;
            const double power = std::norm(spectrum.at(x, y));
            total += power;
            if (glm::length(spectrum.frequencyAt(x, y)) > frequency) above += power;
        }
    return total > 0 ? float(above / total) : 0;
}

Bitmap greyBitmap(const Field& field) {
    Bitmap bitmap(field.size());
    for (size_t i = 0; i < field.values.size(); ++i) {
        const Pixel level = Pixel::from(Vec4(field.values[i]));
        bitmap.pixels[i] = {level.r, level.r, level.r, 255};
    }
    return bitmap;
}

Bitmap reliefBitmap(const Field& height, float depth) {
    Bitmap bitmap(height.size());
    for (int y = 0; y < height.height; ++y)
        for (int x = 0; x < height.width; ++x) {
            // The neighbours are two texels apart, hence the half. Heights 0.4 and 0.6 at depth 9
            // give a slope of 0.9, and the normal's x of about -0.67 is stored as 0.17.
            const float dx = (height.wrapped(x + 1, y) - height.wrapped(x - 1, y)) * 0.5f * depth;
            const float dy = (height.wrapped(x, y + 1) - height.wrapped(x, y - 1)) * 0.5f * depth;
            const Vec3 normal = glm::normalize(Vec3(-dx, -dy, 1));
            bitmap.at(x, y) = Pixel::from(Vec4(normal * 0.5f + 0.5f, height.at(x, y)));
        }
    return bitmap;
}

}  // namespace vt::paint
