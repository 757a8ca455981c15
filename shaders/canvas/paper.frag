// The canvas as the user sees it: the composite colour on its ground, lit as relief by the scene light.
#pragma vertex common/mesh.vert
#include "common/scene.glsl"
#include "canvas/common.glsl"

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

float surfaceHeight(vec2 uv) {
    float paint = unpackHeight(texture(_tex, uv));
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

// A simple studio: a broad soft box above left, a warm wall, a dark floor.
vec3 studio(vec3 direction) {
    float up = direction.y;
    vec3 sky = mix(vec3(0.35, 0.33, 0.3), vec3(1.0, 0.98, 0.95), smoothstep(-0.2, 0.8, up));
    float box = smoothstep(0.75, 0.95, dot(direction, normalize(vec3(-0.5, 0.7, -0.5))));
    return mix(vec3(0.06, 0.055, 0.05), sky, smoothstep(-0.4, 0.1, up)) + box * 2.5;
}

void main() {
    vec2 texel = 1.0 / u_canvasSize;
    float h = surfaceHeight(v_uv);
    float hx = surfaceHeight(v_uv + vec2(texel.x, 0.0)) - surfaceHeight(v_uv - vec2(texel.x, 0.0));
    float hy = surfaceHeight(v_uv + vec2(0.0, texel.y)) - surfaceHeight(v_uv - vec2(0.0, texel.y));
    // The canvas faces the camera along -z; its x and y are the world's.
    vec3 n = normalize(vec3(-hx * 0.5, -hy * 0.5, -1.0));
    vec3 flat_n = vec3(0.0, 0.0, -1.0);

    vec4 info = texture(_paint, v_uv);
    vec3 albedo = toLinear(texture(_Texture2D, v_uv).rgb);
    float metal = clamp(info.b * _metallic, 0.0, 1.0);
    float wet = texture(_tex, v_uv).b;
    float roughness = clamp(mix(info.r, info.r * 0.6, wet) * mix(1.0, 0.55, _smoothess) + 0.08, 0.08, 1.0);

    // Soft occlusion in the grooves: how far this point lies below its surroundings.
    float ring = 0.0;
    for (int i = 0; i < 6; ++i) {
        float angle = float(i) * Pi / 3.0;
        ring += surfaceHeight(v_uv + vec2(cos(angle), sin(angle)) * texel * 3.0);
    }
    float cavity = clamp((ring / 6.0 - h) * 0.12, 0.0, 0.6);
    float occlusion = 1.0 - cavity * info.g * _ambient_occlusion;

    vec3 v = toward(u_eye, v_position);
    vec3 color = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l = toward(u_lightPosition[i], v_position);
        vec3 radiance = u_lightColor[i].rgb * lightReach(i, v_position);
        // Shading is measured against a flat canvas, so flat paint shows its own colour and relief adds light
        // and shade to it.
        float flatLight = max(dot(flat_n, l), 0.25);
        float diffuse = max(dot(n, l), 0.0) / flatLight;
        vec3 hv = normalize(l + v);
        float a = roughness * roughness;
        float nl = max(dot(n, l), 0.0), nv = max(dot(n, v), 1e-4), nh = max(dot(n, hv), 0.0);
        vec3 f0 = mix(vec3(0.04), albedo, metal);
        vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(v, hv), 0.0), 5.0);
        float flatNl = max(dot(flat_n, l), 0.0), flatNh = max(dot(flat_n, hv), 0.0);
        float specular = distributionGgx(nh, a) * visibilitySmith(nv, nl, a) * nl;
        float flatSpecular = distributionGgx(flatNh, a) * visibilitySmith(1.0, flatNl, a) * flatNl;
        vec3 lit = albedo * (1.0 - metal) * mix(1.0, diffuse, 0.85);
        color += radiance * (lit + fresnel * max(specular - flatSpecular * 0.9, 0.0) * 0.6);
    }
    if (u_lightCount == 0) color = albedo;
    // Metal reflects the studio, tinted by its own colour, and sweeps as the light (and so the studio) turns.
    vec3 r = reflect(-v, n);
    vec3 lightTurn = u_lightCount > 0 ? toward(u_lightPosition[0], v_position) : vec3(-0.6, 0.7, -0.35);
    vec3 reflection = studio(normalize(r + (lightTurn - vec3(-0.59, 0.73, -0.35)))) * albedo;
    color += reflection * metal * mix(1.0, 0.4, roughness);

    color *= occlusion * mix(0.85, 1.05, _paper_ambient);
    fragment = vec4(toDisplay(color), 1.0);
}
