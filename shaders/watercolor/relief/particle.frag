// The relief particles, lit as the canvas is: a GGX highlight (Walter et al. 2007) with the paper material's gloss
// and metal, soft occlusion toward the rim of each bead, and the scene's ambient light.
#pragma vertex watercolor/relief/particle.vert
#include "common/scene.glsl"
#include "canvas/common.glsl"

uniform float _CanvasSmoothness, _CanvasMetallic, _CanvasOcclusion, _CanvasAmbient;

in vec3 v_position;
in vec3 v_normal;
in vec3 v_color;
in float v_metal;  // the paint's own metal; the canvas's value only scales it, so oil is never metallic
out vec4 fragment;

const float Pi = 3.14159265;

float ggx(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (Pi * d * d);
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 v = toward(u_eye, v_position);
    if (dot(n, v) < 0.0) n = -n;
    float roughness = clamp(1.0 - 0.85 * _CanvasSmoothness, 0.12, 1.0);
    float a = roughness * roughness;
    vec3 albedo = v_color;
    float metal = clamp(v_metal * _CanvasMetallic, 0.0, 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    // The bead's flank, seen edge on, lies in the shadow of its neighbours.
    float occlusion = mix(1.0, 0.55 + 0.45 * max(dot(n, v), 0.0), clamp(_CanvasOcclusion, 0.0, 1.0));
    vec3 colour = albedo * u_ambientLight * _CanvasAmbient * occlusion;
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l = toward(u_lightPosition[i], v_position);
        vec3 h = normalize(l + v);
        float nl = max(dot(n, l), 0.0);
        vec3 specular = f0 * ggx(max(dot(n, h), 0.0), a) * 0.25;
        vec3 diffuse = albedo * (1.0 - metal) / Pi;
        colour += (diffuse * Pi * 0.85 + specular) * u_lightColor[i].rgb * nl * lightReach(i, v_position) * occlusion;
    }
    fragment = vec4(toDisplay(colour), 1.0);
}
