// Pigment mixing by the Kubelka-Munk model over a small set of pigments of our own.
//
// A colour becomes a "latent": the concentrations of four pigments (blue, magenta, yellow, black) with white making
// up the rest to 1, plus a residual in display (sRGB) values for what the pigments cannot reach. Mixing blends
// latents and residuals linearly; the pigments' absorption and scattering make the mixture behave like paint, not
// like light. shaders/include/pigment.glsl holds the same curves and steps, and the two are tested against each other.
#pragma once

#include <array>
#include <string>

#include "platform/core/math.h"

namespace vt::paint {

/// Spectral samples from 400 nm to 700 nm, 20 nm apart.
inline constexpr int Wavelengths = 16;
inline constexpr float FirstWavelength = 400, WavelengthStep = 20;

/// Concentrations of x blue, y magenta, z yellow and w black; white is 1 minus their sum, never below 0.
using Latent = Vec4;
enum Pigment { Blue, Magenta, Yellow, Black, White, PigmentCount };

/// Absorption K and scattering S of a pigment at one wavelength, per unit concentration and thickness.
struct Optics {
    float absorption = 0, scattering = 0;
};
Optics pigmentOptics(Pigment pigment, int wavelength);

/// Weights that turn a reflectance spectrum into linear RGB; each channel's weights sum to 1, so a perfect white
/// reflector gives (1, 1, 1).
Vec3 observer(int wavelength);

float encodeSrgb(float linear);
float decodeSrgb(float encoded);

/// Reflectance of an opaque layer with absorption K and scattering S (Kubelka and Munk 1931).
float opaqueReflectance(float absorption, float scattering);
/// The display colour of a pigment mixture (sRGB, 0 to 1), without residual.
Vec3 latentToRgb(Latent concentrations);

/// A colour as paint: concentrations and the display-value residual that makes the round trip exact.
struct PigmentColor {
    Latent latent{0};
    Vec3 residual{0};
};
/// The colour of a pigment mixture with its residual, clamped to displayable values.
Vec3 toRgb(const PigmentColor& color);
PigmentColor blend(const PigmentColor& a, const PigmentColor& b, float t);

/// The mixture that comes nearest to `rgb` (display values), preferring chromatic pigments to black.
/// Slow: the table baker calls it once per entry.
Latent unmix(Vec3 rgb);
/// The colour as paint with the exact latent of `unmix`.
PigmentColor exactPigment(Vec3 rgb);

/// The pigment and observer tables as GLSL constants, the text that pigment.glsl holds.
std::string glslConstants();

}  // namespace vt::paint
