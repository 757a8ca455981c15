#include "bake/paint/pigment.h"

#include <fmt/format.h>

#include <vector>

namespace vt::paint {
namespace {

/// A logistic step from 0 to 1 rising around `middle` (nm) over about `width` nm.
float rising(float wavelength, float middle, float width) { return 1 / (1 + std::exp((middle - wavelength) / width)); }
float falling(float wavelength, float middle, float width) { return 1 - rising(wavelength, middle, width); }
/// A Gaussian band around `middle` (nm).
float band(float wavelength, float middle, float width) {
    const float x = (wavelength - middle) / width;
    return std::exp(-0.5f * x * x);
}

// The pigments, designed as smooth absorption bands and edges (K and S per unit concentration):
// blue    transparent from 420 to 490 nm, absorbing the reds strongly and the greens a little; it scatters very
//         little, so its masstone is deep and a little of it colours much white, as the phthalocyanines do;
// magenta a band around 530 nm that takes the greens and leaves red and violet;
// yellow  absorbing below an edge at 482 nm, and scattering half as much as white, so that it covers as the
//         cadmiums do and a blue worked into it turns green rather than dark;
// black   absorbing everywhere, a little less in the blues, as carbon blacks do;
// white   a faint absorption below 430 nm, so that it is a warm white, and strong even scattering.
Optics design(Pigment pigment, float nm) {
    switch (pigment) {
        case Blue:
            return {0.02f + 10 * rising(nm, 590, 10) + 0.4f * band(nm, 545, 30) + 0.3f * band(nm, 400, 15), 0.05f};
        case Magenta: return {0.002f + 8 * band(nm, 528, 22) + 0.2f * band(nm, 440, 25), 0.15f};
        case Yellow: return {0.001f + 15 * falling(nm, 482, 8), 0.5f};
        case Black: return {5 - band(nm, 450, 40), 0.1f};
        case White: return {0.0004f + 0.003f * falling(nm, 430, 15), 1};
        default: return {};
    }
}

// Three bell-shaped sensitivities around 620, 545 and 450 nm. Not a colorimetric observer: a simple eye of our own
// that sees the pigments' hues in the right places; the residual carries the rest.
Vec3 sensitivity(float nm) { return {band(nm, 620, 25), band(nm, 545, 22), band(nm, 450, 18)}; }

float wavelengthOf(int sample) { return FirstWavelength + WavelengthStep * sample; }

struct Tables {
    Optics optics[PigmentCount][Wavelengths];
    Vec3 observer[Wavelengths];

    Tables() {
        Vec3 total(0);
        for (int sample = 0; sample < Wavelengths; ++sample) {
            for (int pigment = 0; pigment < PigmentCount; ++pigment)
                optics[pigment][sample] = design(Pigment(pigment), wavelengthOf(sample));
            observer[sample] = sensitivity(wavelengthOf(sample));
            total += observer[sample];
        }
        for (Vec3& weights : observer) weights /= total;
    }
};

const Tables& tables() {
    static const Tables all;
    return all;
}

/// The latent as five concentrations, white last.
float concentration(Latent latent, int pigment) {
    return pigment == White ? 1 - (latent.x + latent.y + latent.z + latent.w) : latent[pigment];
}

/// Brought back inside the simplex: no concentration below 0, white included.
Latent project(Latent latent) {
    latent = glm::max(latent, Latent(0));
    const float sum = latent.x + latent.y + latent.z + latent.w;
    return sum > 1 ? latent / sum : latent;
}

/// Black darkens as much as mixing all three colours does, so it is kept for what they cannot reach.
constexpr float BlackPenalty = 0.02f;

/// The errors that the search makes small: the display-value difference, and the black used.
Vec4 errors(Latent latent, Vec3 target) { return {latentToRgb(latent) - target, BlackPenalty * latent.w}; }
float squaredError(Latent latent, Vec3 target) {
    const Vec4 e = errors(latent, target);
    return glm::dot(e, e);
}

/// Starting points of the search: mixtures on a grid over the simplex, with their colours.
struct Start {
    Latent latent;
    Vec3 rgb;
};
const std::vector<Start>& startingPoints() {
    constexpr int Steps = 12;
    static const std::vector<Start> grid = [] {
        std::vector<Start> all;
        for (int b = 0; b <= Steps; ++b)
            for (int m = 0; b + m <= Steps; ++m)
                for (int y = 0; b + m + y <= Steps; ++y)
                    for (int k = 0; b + m + y + k <= Steps; ++k) {
                        const Latent latent = Latent(b, m, y, k) / float(Steps);
                        all.push_back({latent, latentToRgb(latent)});
                    }
        return all;
    }();
    return grid;
}

/// Levenberg-Marquardt steps (Marquardt 1963) inside the simplex, the Jacobian by central differences.
Latent refine(Latent latent, Vec3 target) {
    constexpr float Delta = 1e-3f;
    constexpr int Iterations = 40;
    float error = squaredError(latent, target), damping = 1e-4f;
    for (int iteration = 0; iteration < Iterations && error > 1e-12f; ++iteration) {
        glm::mat4 jacobian;  // column i: how the errors change with concentration i
        for (int i = 0; i < 4; ++i) {
            Latent step(0);
            step[i] = Delta;
            jacobian[i] = (errors(latent + step, target) - errors(latent - step, target)) / (2 * Delta);
        }
        const Vec4 gradient = glm::transpose(jacobian) * -errors(latent, target);
        const glm::mat4 normal = glm::transpose(jacobian) * jacobian;
        bool improved = false;
        for (int attempt = 0; attempt < 10 && !improved; ++attempt) {
            const Latent candidate = project(latent + glm::inverse(normal + glm::mat4(damping)) * gradient);
            const float candidateError = squaredError(candidate, target);
            improved = candidateError < error;
            if (improved) {
                latent = candidate, error = candidateError, damping = std::max(damping * 0.3f, 1e-8f);
            } else {
                damping *= 10;
            }
        }
        if (!improved) break;
    }
    return latent;
}

}  // namespace

Optics pigmentOptics(Pigment pigment, int wavelength) { return tables().optics[pigment][wavelength]; }
Vec3 observer(int wavelength) { return tables().observer[wavelength]; }

// The sRGB transfer function (IEC 61966-2-1, 1999).
float encodeSrgb(float linear) {
    linear = clamp01(linear);
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}
float decodeSrgb(float encoded) {
    encoded = clamp01(encoded);
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

// R = 1 + K/S - sqrt((K/S)^2 + 2 K/S): the reflectance of a layer too thick for the ground to show through.
float opaqueReflectance(float absorption, float scattering) {
    const float ratio = std::max(absorption / scattering, 0.f);  // a search may step a little below 0
    return 1 + ratio - std::sqrt(ratio * ratio + 2 * ratio);
}

// A mixture's K and S are the concentration-weighted sums of its pigments' (Duncan 1940).
Vec3 latentToRgb(Latent latent) {
    const Tables& all = tables();
    Vec3 linear(0);
    for (int sample = 0; sample < Wavelengths; ++sample) {
        Optics mixture;
        for (int pigment = 0; pigment < PigmentCount; ++pigment) {
            mixture.absorption += concentration(latent, pigment) * all.optics[pigment][sample].absorption;
            mixture.scattering += concentration(latent, pigment) * all.optics[pigment][sample].scattering;
        }
        linear += opaqueReflectance(mixture.absorption, mixture.scattering) * all.observer[sample];
    }
    return {encodeSrgb(linear.r), encodeSrgb(linear.g), encodeSrgb(linear.b)};
}

Vec3 toRgb(const PigmentColor& color) {
    return glm::clamp(latentToRgb(color.latent) + color.residual, Vec3(0), Vec3(1));
}

PigmentColor blend(const PigmentColor& a, const PigmentColor& b, float t) {
    return {glm::mix(a.latent, b.latent, t), glm::mix(a.residual, b.residual, t)};
}

Latent unmix(Vec3 rgb) {
    Latent best(0);
    float bestError = INFINITY;
    for (const Start& start : startingPoints()) {
        const Vec3 difference = start.rgb - rgb;
        const float error =
            glm::dot(difference, difference) + BlackPenalty * BlackPenalty * start.latent.w * start.latent.w;
        if (error < bestError) best = start.latent, bestError = error;
    }
    return refine(best, rgb);
}

PigmentColor exactPigment(Vec3 rgb) {
    const Latent latent = unmix(rgb);
    return {latent, rgb - latentToRgb(latent)};
}

std::string glslConstants() {
    const Tables& all = tables();
    std::string text =
        "// K of blue, magenta, yellow, black at 400, 420, ... 700 nm\nconst vec4 PIGMENT_K[16] = vec4[](";
    const auto row = [&](auto value) {
        std::string line;
        for (int sample = 0; sample < Wavelengths; ++sample)
            line += fmt::format("{}\n    {}", sample ? "," : "", value(sample));
        return line + ");\n";
    };
    const auto vec4Of = [&](auto field) {
        return [&, field](int sample) {
            return fmt::format("vec4({:.6g}, {:.6g}, {:.6g}, {:.6g})", field(all.optics[Blue][sample]),
                               field(all.optics[Magenta][sample]), field(all.optics[Yellow][sample]),
                               field(all.optics[Black][sample]));
        };
    };
    text += row(vec4Of([](Optics o) { return o.absorption; }));
    text += "// S of the same\nconst vec4 PIGMENT_S[16] = vec4[](";
    text += row(vec4Of([](Optics o) { return o.scattering; }));
    text += "// K and S of white\nconst vec2 WHITE_KS[16] = vec2[](";
    text += row([&](int sample) {
        return fmt::format("vec2({:.6g}, {:.6g})", all.optics[White][sample].absorption,
                           all.optics[White][sample].scattering);
    });
    text += "// Linear RGB weights of each sample\nconst vec3 OBSERVER[16] = vec3[](";
    text += row([&](int sample) {
        return fmt::format("vec3({:.6g}, {:.6g}, {:.6g})", all.observer[sample].r, all.observer[sample].g,
                           all.observer[sample].b);
    });
    return text;
}

}  // namespace vt::paint
