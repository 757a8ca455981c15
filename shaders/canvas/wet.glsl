// How wet paint mixes: the brush taking up the colour under it, a dab laid into wet colour. With the colour blend
// table bound ("u_pigmentMixing" 1) colours mix as pigment; without it, by a per-channel Kubelka-Munk of their own.
#include "canvas/common.glsl"
#include "include/pigment.glsl"

// 1 when m_colorBlend holds the colour blend table. The dab programs compile each value on its own.
#ifndef u_pigmentMixing
uniform int u_pigmentMixing;
#endif

// Without the table: each channel taken as one band of the pigment curve, K/S = (1 - R)^2 / 2R mixed in proportion.
// The floor keeps black finite; the round trip is exact above it, so a colour mixed with itself stays what it was.
vec3 channelAbsorption(vec3 linearColor) {
    vec3 r = clamp(linearColor, 0.002, 1.0);
    return (1.0 - r) * (1.0 - r) / (2.0 * r);
}
vec3 channelReflectance(vec3 ks) { return 1.0 + ks - sqrt(ks * ks + 2.0 * ks); }

// Wet paint in the form in which it mixes: pigment concentrations and residual with the table, each channel's K/S
// without it. Mixing is linear in this form, so paint that mixes many times (dab after dab) stays in it and is
// turned into a colour once; a colour turned into it and back comes out as it went in.
struct WetPaint {
    vec4 pigment;  // the pigment latent; without the table, rgb is each channel's K/S
    vec3 rest;     // the pigment residual; 0 without the table
};

WetPaint wetPaintOf(vec3 rgb) {
    if (u_pigmentMixing != 0) {
        Pigment p = pigmentOf(rgb);
        return WetPaint(p.latent, p.residual);
    }
    return WetPaint(vec4(channelAbsorption(toLinear(rgb)), 0.0), vec3(0.0));
}

vec3 wetPaintColor(WetPaint p) {
    if (u_pigmentMixing != 0) return pigmentToRgb(p.pigment, p.rest);
    return toDisplay(channelReflectance(p.pigment.rgb));
}

// t of b into a: 0 gives a, 1 gives b.
WetPaint mixWetPaint(WetPaint a, WetPaint b, float t) {
    return WetPaint(mix(a.pigment, b.pigment, t), mix(a.rest, b.rest, t));
}

// By paint amounts (alphas): with both 0 it gives a.
WetPaint mixWetPaintWeighted(WetPaint a, float weightA, WetPaint b, float weightB) {
    float total = weightA + weightB;
    return mixWetPaint(a, b, total > 0.0 ? weightB / total : 0.0);
}

// Mixes wet paint b into wet paint a: t = 0 is a, 1 is b. Both in sRGB.
vec3 mixWet(vec3 a, vec3 b, float t) {
    return wetPaintColor(mixWetPaint(wetPaintOf(a), wetPaintOf(b), clamp(t, 0.0, 1.0)));
}
