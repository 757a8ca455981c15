// Light on the gallery's matte surfaces: every light of the scene as it reaches the point, and the ambient light.
#include "common/scene.glsl"

vec3 matteLight(vec3 point, vec3 normal, float direct) {
    vec3 sum = u_ambientLight * 0.35;
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l = toward(u_lightPosition[i], point);
        sum += u_lightColor[i].rgb * lightReach(i, point) * max(dot(normal, l), 0.0) * direct;
    }
    return sum;
}

// A small value noise, for the grain of plaster and linen.
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

vec3 toScreen(vec3 linear) { return pow(clamp(linear, 0.0, 1.0), vec3(1.0 / 2.2)); }
