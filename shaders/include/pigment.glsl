// Pigment mixing: colours mix as paint (Kubelka-Munk over our own pigments), not as light.
//
// A display colour (sRGB, 0 to 1) becomes a latent, the concentrations of blue, magenta, yellow and black pigment
// (white makes up the rest to 1), found in the colour blend table, plus a residual: the colour minus what those
// pigments give. Latents and residuals mix linearly; the mixed pigments are evaluated over 16 wavelengths, and the
// residual added back, so a colour mixed with itself, or with nothing, comes back exactly.
//
// The table, sampler "m_colorBlend": baked/color_blend.png, 512 x 512 RGBA8, linear filtering, clamped to the edge,
// no mip levels, not sRGB-decoded (the bytes are square roots of concentrations, not colours). A 64 x 64 x 64 grid
// over the sRGB cube in 8 x 8 tiles: tile b (the blue step) at column b % 8, row b / 8 from the bottom left; in a
// tile x is the red step and y the green step. This file declares the sampler: don't declare it again.
//
// Cost: pigmentToRgb is a loop of 16 wavelengths with one square root each; mixPigment runs it three times.
// tools/bake/paint/pigment.cpp is the reference of every number and step here; the tests hold the two together.

uniform sampler2D m_colorBlend;

const float PIGMENT_TABLE_STEPS = 64.0;
const float PIGMENT_TABLE_TILES = 8.0;
const float PIGMENT_TABLE_SIZE = 512.0;

// K of blue, magenta, yellow, black at 400, 420, ... 700 nm
const vec4 PIGMENT_K[16] = vec4[](
    vec4(0.320003, 0.0576078, 15.0005, 4.54217),
    vec4(0.143402, 0.147277, 14.9945, 4.24516),
    vec4(0.0294477, 0.204684, 14.9227, 4.03077),
    vec4(0.0273484, 0.214609, 14.0997, 4.03077),
    vec4(0.058421, 0.79789, 8.43365, 4.24516),
    vec4(0.151095, 3.57239, 1.43124, 4.54217),
    vec4(0.31177, 7.49138, 0.129663, 4.78373),
    vec4(0.481411, 6.89627, 0.0116448, 4.92044),
    vec4(0.847257, 2.77961, 0.0018744, 4.97721),
    vec4(2.91195, 0.491708, 0.00107153, 4.99491),
    vec4(7.40509, 0.0397817, 0.00100536, 4.99912),
    vec4(9.56332, 0.00327557, 0.001, 4.99988),
    vec4(9.95573, 0.00201885, 0.001, 4.99999),
    vec4(10.0111, 0.00200012, 0.001, 5),
    vec4(10.0188, 0.002, 0.001, 5),
    vec4(10.0198, 0.002, 0.001, 5));
// S of the same
const vec4 PIGMENT_S[16] = vec4[](
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1),
    vec4(0.05, 0.15, 0.5, 0.1));
// K and S of white
const vec2 WHITE_KS[16] = vec2[](
    vec2(0.00304239, 1),
    vec2(0.00238227, 1),
    vec2(0.00141773, 1),
    vec2(0.000757609, 1),
    vec2(0.000503335, 1),
    vec2(0.000427948, 1),
    vec2(0.000407418, 1),
    vec2(0.000401959, 1),
    vec2(0.000400517, 1),
    vec2(0.000400136, 1),
    vec2(0.000400036, 1),
    vec2(0.000400009, 1),
    vec2(0.000400002, 1),
    vec2(0.000400001, 1),
    vec2(0.0004, 1),
    vec2(0.0004, 1));
// Linear RGB weights of each sample
const vec3 OBSERVER[16] = vec3[](
    vec3(4.87714e-18, 1.33852e-10, 0.00935944),
    vec3(4.04226e-15, 3.54276e-08, 0.110556),
    vec3(1.76659e-12, 4.10333e-06, 0.379969),
    vec3(4.07096e-10, 0.000207975, 0.379969),
    vec3(4.94665e-08, 0.00461281, 0.110556),
    vec3(3.16939e-06, 0.0447712, 0.00935944),
    vec3(0.000107076, 0.190156, 0.000230543),
    vec3(0.00190748, 0.353428, 1.65229e-06),
    vec3(0.0179176, 0.287456, 3.44554e-09),
    vec3(0.0887465, 0.10231, 2.09055e-12),
    vec3(0.231779, 0.0159348, 3.69062e-16),
    vec3(0.319189, 0.00108606, 1.8957e-20),
    vec3(0.231779, 3.23921e-05, 2.8332e-25),
    vec3(0.0887465, 4.2277e-07, 1.23201e-30),
    vec3(0.0179176, 2.41461e-09, 1.5588e-36),
    vec3(0.00190748, 6.0349e-12, 5.74532e-43));

struct Pigment {
    vec4 latent;    // blue, magenta, yellow, black; white = 1 - their sum
    vec3 residual;  // display values that the pigments cannot reach
};

// One bilinear sample inside tile `tile` at red and green steps `redGreen` (0 to 63).
vec4 pigmentTableTile(float tile, vec2 redGreen) {
    vec2 origin = vec2(mod(tile, PIGMENT_TABLE_TILES), floor(tile / PIGMENT_TABLE_TILES)) * PIGMENT_TABLE_STEPS;
    return textureLod(m_colorBlend, (origin + redGreen + 0.5) / PIGMENT_TABLE_SIZE, 0.0);
}

// The pigment concentrations of a display colour: two bilinear samples, blended along blue. The table holds square
// roots, which keep the faint tints near white precise in 8 bits.
vec4 pigmentLatent(vec3 rgb) {
    vec3 steps = clamp(rgb, 0.0, 1.0) * (PIGMENT_TABLE_STEPS - 1.0);
    float lower = min(floor(steps.b), PIGMENT_TABLE_STEPS - 2.0);
    vec4 roots = mix(pigmentTableTile(lower, steps.rg), pigmentTableTile(lower + 1.0, steps.rg), steps.b - lower);
    vec4 latent = roots * roots;
    return latent / max(1.0, dot(latent, vec4(1.0)));
}

// The sRGB transfer function (IEC 61966-2-1, 1999).
vec3 pigmentEncodeSrgb(vec3 linear) {
    linear = clamp(linear, 0.0, 1.0);
    return mix(12.92 * linear, 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), linear));
}

// R = 1 + K/S - sqrt((K/S)^2 + 2 K/S): an opaque layer's reflectance (Kubelka and Munk 1931).
float pigmentReflectance(float absorption, float scattering) {
    float ratio = max(absorption / scattering, 0.0);
    return 1.0 + ratio - sqrt(ratio * ratio + 2.0 * ratio);
}

// The display colour of a mixture, without residual. K and S mix by concentration (Duncan 1940).
vec3 pigmentLatentToRgb(vec4 latent) {
    float white = 1.0 - dot(latent, vec4(1.0));
    vec3 linear = vec3(0.0);
    for (int i = 0; i < 16; ++i) {
        float absorption = dot(latent, PIGMENT_K[i]) + white * WHITE_KS[i].x;
        float scattering = dot(latent, PIGMENT_S[i]) + white * WHITE_KS[i].y;
        linear += pigmentReflectance(absorption, scattering) * OBSERVER[i];
    }
    return pigmentEncodeSrgb(linear);
}

vec3 pigmentToRgb(vec4 latent, vec3 residual) { return clamp(pigmentLatentToRgb(latent) + residual, 0.0, 1.0); }
vec3 pigmentToRgb(Pigment pigment) { return pigmentToRgb(pigment.latent, pigment.residual); }

Pigment pigmentOf(vec3 rgb) {
    vec4 latent = pigmentLatent(rgb);
    return Pigment(latent, rgb - pigmentLatentToRgb(latent));
}

// t of b into a: 0 gives a, 1 gives b.
Pigment mixPigments(Pigment a, Pigment b, float t) {
    return Pigment(mix(a.latent, b.latent, t), mix(a.residual, b.residual, t));
}

vec3 mixPigment(vec3 a, vec3 b, float t) { return pigmentToRgb(mixPigments(pigmentOf(a), pigmentOf(b), t)); }

// Paint amounts as weights, e.g. alphas: a blank pixel (weight 0) adds no colour, so no pale or dark fringe.
// With both weights 0 it gives a.
vec3 mixPigmentWeighted(vec3 a, float weightA, vec3 b, float weightB) {
    float total = weightA + weightB;
    return total > 0.0 ? mixPigment(a, b, weightB / total) : a;
}
