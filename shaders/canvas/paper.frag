// The canvas as the user sees it: the composite colour on its ground, lit as relief by the scene light.
#pragma vertex common/mesh.vert
#include "common/scene.glsl"
#include "canvas/common.glsl"
#include "include/relief.glsl"

uniform sampler2D _Texture2D;  // composite colour
uniform sampler2D _tex;        // composite height
uniform sampler2D _paint;      // composite paper information
uniform vec4 _paper_color;
uniform float _paper_uv_x, _paper_uv_y, _paper_offset_x, _paper_offset_y;
uniform float _ambient_occlusion, _paper_grain_scale, _map_scale, _paper_ambient, _smoothess, _metallic;
uniform sampler2D heightMapPaper;  // the ground's height, baked at canvas resolution
uniform vec2 u_canvasSize;         // pixels

in vec2 v_uv;
in vec3 v_position;
out vec4 fragment;

const float Pi = 3.14159265;

// Relief in canvas pixels of height: paint thickness 1 stands this many pixels high.
const float PaintRelief = 32.0;
// The ground's grain stands this high at a grain scale of 1.
const float GroundRelief = 0.9;

// The paint's height between texels. The two bytes of a height are unpacked before they are blended: a filter
// that blends each byte on its own may round the high byte to eight bits and so put a step of 1/256 of the range
// wherever the low byte wraps, a seam the relief lighting shows plainly.
float paintHeight(vec2 uv) {
    // The four texels around uv: x (0, 1), y (1, 1), z (1, 0), w (0, 0).
    vec4 h = (textureGather(_tex, uv, 0) * 255.0 * 256.0 + textureGather(_tex, uv, 1) * 255.0) / 65535.0;
    vec2 f = fract(uv * vec2(textureSize(_tex, 0)) - 0.5);
    return mix(mix(h.w, h.z, f.x), mix(h.x, h.y, f.x), f.y);
}

float surfaceHeight(vec2 uv) {
    float paint = paintHeight(uv);
    float ground = texture(heightMapPaper, uv).r;
    // Paint fills the weave: the grain fades under thick paint.
    float filled = 1.0 - smoothstep(0.0, 0.06, paint);
    // At first start the view gives a map scale of about 0.05; zoomed in it reaches about 0.25.
    float relief = clamp(_map_scale * 20.0, 0.1, 5.0);
    return (paint * PaintRelief + ground * GroundRelief * (0.4 + _paper_grain_scale * 2.0) * filled) * relief;
}

// GGX distribution and Smith visibility (Walter et al. 2007; Heitz 2014, height-correlated form).
float distributionGgx(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (Pi * d * d);
}
float visibilitySmith(float nv, float nl, float a) {
    float a2 = a * a;
    float v = nl * sqrt(nv * nv * (1.0 - a2) + a2);
    float l = nv * sqrt(nl * nl * (1.0 - a2) + a2);
    return 0.5 / max(v + l, 1e-5);
}

// A simple studio seen from the canvas: a wall behind the camera, a dark floor, and a large soft box where the
// light is, bright at its heart and glowing far around it, so reflections sweep as the light turns even on flat metal.
vec3 studio(vec3 direction, vec3 toLight) {
    float up = direction.y;
    vec3 wall = mix(vec3(0.5, 0.47, 0.43), vec3(0.85, 0.83, 0.8), smoothstep(-0.3, 0.6, up));
    vec3 room = mix(vec3(0.08, 0.07, 0.06), wall, smoothstep(-0.5, 0.0, up));
    float facing = max(dot(direction, toLight), 0.0);
    float box = smoothstep(0.86, 0.97, facing) * 3.0 + pow(facing, 4.0) * 3.0;
    return room + box;
}

void main() {
    vec2 texel = 1.0 / u_canvasSize;
    float h = surfaceHeight(v_uv);
    float east = surfaceHeight(v_uv + vec2(texel.x, 0.0)), west = surfaceHeight(v_uv - vec2(texel.x, 0.0));
    float north = surfaceHeight(v_uv + vec2(0.0, texel.y)), south = surfaceHeight(v_uv - vec2(0.0, texel.y));
    // The canvas faces the camera along -z; its x and y are the world's.
    vec3 n = normalize(vec3(-(east - west) * 0.5, -(north - south) * 0.5, -1.0));
    vec3 flat_n = vec3(0.0, 0.0, -1.0);

    vec4 info = texture(_paint, v_uv);
    vec3 albedo = toLinear(texture(_Texture2D, v_uv).rgb);
    float metal = clamp(info.b * _metallic, 0.0, 1.0);
    float wet = texture(_tex, v_uv).b;
    float roughness = clamp(mix(info.r, info.r * 0.6, wet) * mix(1.0, 0.55, _smoothess) + 0.08, 0.08, 1.0);

    // Soft occlusion in the grooves: how far this point lies below its neighbours on both sides. A groove has
    // paint on both; the foot of a stroke's edge has it on one only and takes no shade, or every stroke would wear
    // a dark outline.
    float groove = max(min(east, west), min(north, south)) - h;
    float cavity = clamp(groove * 0.15, 0.0, 0.22);
    float occlusion = 1.0 - cavity * info.g * _ambient_occlusion;

    vec3 v = toward(u_eye, v_position);
    // What the paint shows by diffuse light, and the light its relief and gloss add on top: a slope turned to the
    // light, a highlight, the studio in metal.
    vec3 base = vec3(0.0), added = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l = toward(u_lightPosition[i], v_position);
        vec3 radiance = u_lightColor[i].rgb * lightReach(i, v_position);
        // Shading is measured against a flat canvas, so flat paint shows its own colour and relief adds light
        // and shade to it.
        float flatLight = max(dot(flat_n, l), 0.25);
        // A slope turned from the light still takes the room's light: a furrow's far wall shades, never blackens.
        float facing = min(max(dot(n, l), 0.0) / flatLight, 1.6);
        float diffuse = mix(1.0, facing, facing < 1.0 ? 0.6 : 0.65);
        vec3 hv = normalize(l + v);
        float a = roughness * roughness;
        float nl = max(dot(n, l), 0.0), nv = max(dot(n, v), 1e-4), nh = max(dot(n, hv), 0.0);
        vec3 f0 = mix(vec3(0.04), albedo, metal);
        // Clamped: where the light stands behind the eye, rounding may carry the cosine past 1, and pow of a
        // negative base is undefined (it drew a black dot at the heart of the highlight).
        vec3 fresnel = f0 + (1.0 - f0) * pow(clamp(1.0 - dot(v, hv), 0.0, 1.0), 5.0);
        float flatNl = max(dot(flat_n, l), 0.0), flatNh = max(dot(flat_n, hv), 0.0);
        float specular = distributionGgx(nh, a) * visibilitySmith(nv, nl, a) * nl;
        float flatSpecular = distributionGgx(flatNh, a) * visibilitySmith(1.0, flatNl, a) * flatNl;
        vec3 body = albedo * (1.0 - metal);
        base += radiance * body * min(diffuse, 1.0);
        // A slope turned to the light brightens as paint does, toward its own colour's light, not toward white.
        added += radiance * body * (1.0 - body) * max(diffuse - 1.0, 0.0) * 1.5;
        // Paint shines where its relief meets the light; metal shines on the flat too.
        float shine = mix(max(specular - flatSpecular * 0.9, 0.0) * 0.6, specular * 0.5, metal);
        added += radiance * fresnel * shine;
    }
    if (u_lightCount == 0) base = albedo;
    // Metal reflects the studio, tinted by its own colour, and sweeps as the light (and so the studio) turns. Its
    // flakes and bristle marks tilt the mirror far more than they raise the paint, so the reflection reads a steeper
    // relief than the diffuse light does: streaks of glint and dark that move with the light.
    vec3 flakes = normalize(vec3(-(east - west) * 4.0, -(north - south) * 4.0, -1.0));
    vec3 r = reflect(-v, flakes);
    vec3 toLight = u_lightCount > 0 ? toward(u_lightPosition[0], v_position) : vec3(-0.6, 0.7, -0.35);
    vec3 reflection = studio(r, toLight) * albedo * metal * mix(1.0, 0.4, roughness);
    base += min(reflection, vec3(0.7));
    added += max(reflection - 0.7, 0.0);

    float shade = occlusion * mix(0.85, 1.05, _paper_ambient);
    vec3 color = reliefUnderWhite(base * shade, added * shade);
    fragment = vec4(toDisplay(color), 1.0);
}
