// Pigment mixing of our own, after Kubelka and Munk (1931): a thick layer's reflectance R and its ratio of
// absorption to scattering K/S = (1 - R)^2 / (2R) convert both ways, and K/S mixes linearly by concentration.
// Colours are spread over six overlapping bands (violet to red) so that mixtures such as blue and yellow find the
// band where both reflect; the band reflectances map back to RGB by the least-squares inverse of the spread, and
// each colour's residual of that round trip is carried along, so a colour mixed with itself is itself.

// A black pigment still reflects a little; at zero reflectance K/S would be infinite.
const float MinReflectance = 0.002;

vec3 toLinear(vec3 srgb) { return mix(srgb / 12.92, pow((srgb + 0.055) / 1.055, vec3(2.4)), step(0.04045, srgb)); }
vec3 toSrgb(vec3 linear) {
    linear = clamp(linear, 0.0, 1.0);
    return mix(linear * 12.92, 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, linear));
}

// Band reflectances (violet, blue, cyan | green, yellow, red) of a linear RGB colour.
void spread(vec3 rgb, out vec3 shortBands, out vec3 longBands) {
    shortBands = vec3(rgb.b, rgb.b, 0.5 * (rgb.g + rgb.b));
    longBands = vec3(rgb.g, 0.5 * (rgb.r + rgb.g), rgb.r);
}
// The least-squares inverse of spread().
vec3 gather(vec3 s, vec3 l) {
    return vec3(dot(vec3(0.015625, 0.015625, -0.0625), s) + dot(vec3(-0.140625, 0.34375, 0.828125), l),
                dot(vec3(-0.078125, -0.078125, 0.3125), s) + dot(vec3(0.703125, 0.28125, -0.140625), l),
                dot(vec3(0.453125, 0.453125, 0.1875), s) + dot(vec3(-0.078125, -0.03125, 0.015625), l));
}
vec3 absorptionOf(vec3 reflectance) {
    vec3 r = clamp(reflectance, MinReflectance, 1.0);
    return (1.0 - r) * (1.0 - r) / (2.0 * r);
}
// R = 1 + K/S - sqrt((K/S)^2 + 2 K/S), written as its reciprocal form, which keeps its digits when K/S is large.
vec3 reflectanceOf(vec3 ks) { return 1.0 / (1.0 + ks + sqrt(ks * ks + 2.0 * ks)); }

// A running mixture: K/S per band weighted by amount, and the carried residual.
struct Mixture {
    vec3 shortKs, longKs, residual;
    float amount;
};

Mixture emptyMixture() { return Mixture(vec3(0.0), vec3(0.0), vec3(0.0), 0.0); }

void addPigment(inout Mixture m, vec3 srgb, float amount) {
    if (!(amount > 0.0)) return;
    vec3 rgb = toLinear(clamp(srgb, 0.0, 1.0));
    vec3 s, l;
    spread(rgb, s, l);
    vec3 sKs = absorptionOf(s), lKs = absorptionOf(l);
    m.shortKs += amount * sKs;
    m.longKs += amount * lKs;
    m.residual += amount * (rgb - gather(reflectanceOf(sKs), reflectanceOf(lKs)));
    m.amount += amount;
}

vec3 colorOf(Mixture m) {
    if (!(m.amount > 0.0)) return vec3(0.0);
    vec3 rgb = gather(reflectanceOf(m.shortKs / m.amount), reflectanceOf(m.longKs / m.amount)) + m.residual / m.amount;
    return toSrgb(rgb);
}

// Two pigments in the given amounts.
vec3 mixPigments(vec3 a, float amountA, vec3 b, float amountB) {
    Mixture m = emptyMixture();
    addPigment(m, a, amountA);
    addPigment(m, b, amountB);
    return m.amount > 0.0 ? colorOf(m) : a;
}
