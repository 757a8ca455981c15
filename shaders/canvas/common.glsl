// What the canvas textures hold, and the colour maths every canvas program shares.
//
// Colour textures ("layer", "texture", the stroke scratch): rgb the paint colour in sRGB, straight alpha; a = how much
//   paint covers the pixel. Blank is (1, 1, 1, 0), so colours are always weighted by alpha when they meet.
// Height textures ("data", "tex_t"): r and g the paint thickness in 16 bits (r the high byte), 0 to 1 of the relief
//   range; b the wetness, 0 dry to 1 wet; a unused. Blank is (0, 0, 0, 0).
// Paper information ("info", "m_paperInfo"): r roughness (1 matt as bare ground), g how deep grooves shade
//   (ambient occlusion), b metal; a 1. Blank is (1, 1, 0, 1).

const vec4 BlankColor = vec4(1.0, 1.0, 1.0, 0.0);
const vec4 BlankInfo = vec4(1.0, 1.0, 0.0, 1.0);

// sRGB transfer functions (IEC 61966-2-1).
vec3 toLinear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }
vec3 toDisplay(vec3 c) {
    c = max(c, 0.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// Lays paint `top` over `bottom`, both straight alpha; the colour is weighted by how much each covers.
vec4 over(vec4 bottom, vec4 top) {
    float a = top.a + bottom.a * (1.0 - top.a);
    if (a <= 0.0) return BlankColor;
    vec3 rgb = (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a;
    return vec4(rgb, a);
}

float unpackHeight(vec4 data) { return (data.r * 255.0 * 256.0 + data.g * 255.0) / 65535.0; }
vec2 packHeight(float height) {
    float whole = floor(clamp(height, 0.0, 1.0) * 65535.0 + 0.5);
    float high = floor(whole / 256.0);
    return vec2(high, whole - high * 256.0) / 255.0;
}
vec4 heightData(float height, float wetness) { return vec4(packHeight(height), clamp(wetness, 0.0, 1.0), 0.0); }

// A small integer hash (after Jarzynski and Olano, "Hash Functions for GPU Rendering", 2020: pcg).
uint pcg(uint v) {
    uint state = v * 747796405u + 2891336453u;
    uint word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
    return (word >> 22u) ^ word;
}
float hash1(ivec2 p) { return float(pcg(uint(p.x) + pcg(uint(p.y)))) / 4294967295.0; }

// Value noise with a smooth (quintic) fade.
float valueNoise(vec2 p) {
    ivec2 i = ivec2(floor(p));
    vec2 f = fract(p);
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float a = hash1(i), b = hash1(i + ivec2(1, 0)), c = hash1(i + ivec2(0, 1)), d = hash1(i + ivec2(1, 1));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
