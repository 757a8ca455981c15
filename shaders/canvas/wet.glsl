// How wet paint mixes: the brush taking up the colour under it, a dab laid into wet colour. With the colour blend
// table bound ("u_pigmentMixing" 1) colours mix as pigment; without it, by a per-channel Kubelka-Munk of their own.
#include "canvas/common.glsl"
#include "include/pigment.glsl"

uniform int u_pigmentMixing;  // 1 when m_colorBlend holds the colour blend table

// Without the table: each channel taken as one band of the pigment curve, K/S = (1 - R)^2 / 2R mixed in proportion.
// The floor keeps black finite; the round trip is exact above it, so a colour mixed with itself stays what it was.
vec3 channelAbsorption(vec3 linearColor) {
    vec3 r = clamp(linearColor, 0.002, 1.0);
    return (1.0 - r) * (1.0 - r) / (2.0 * r);
}
vec3 channelReflectance(vec3 ks) { return 1.0 + ks - sqrt(ks * ks + 2.0 * ks); }
vec3 mixChannels(vec3 a, vec3 b, float t) {
    vec3 ks = mix(channelAbsorption(toLinear(a)), channelAbsorption(toLinear(b)), t);
    return toDisplay(channelReflectance(ks));
}

// Mixes wet paint b into wet paint a: t = 0 is a, 1 is b. Both in sRGB.
vec3 mixWet(vec3 a, vec3 b, float t) {
    t = clamp(t, 0.0, 1.0);
    return u_pigmentMixing != 0 ? mixPigment(a, b, t) : mixChannels(a, b, t);
}

// Mixes by paint amounts (alphas): a blank pixel adds no colour; both blank gives a.
vec3 mixWetWeighted(vec3 a, float weightA, vec3 b, float weightB) {
    float total = weightA + weightB;
    return total > 0.0 ? mixWet(a, b, weightB / total) : a;
}

// Lays wet paint `top` into wet paint `bottom`, both straight alpha: cover as `over`, colour mixed as paint.
// Without the table, as `over`.
vec4 overWet(vec4 bottom, vec4 top) {
    if (u_pigmentMixing == 0) return over(bottom, top);
    float a = top.a + bottom.a * (1.0 - top.a);
    if (a <= 0.0) return BlankColor;
    return vec4(mixWetWeighted(bottom.rgb, bottom.a * (1.0 - top.a), top.rgb, top.a), a);
}
