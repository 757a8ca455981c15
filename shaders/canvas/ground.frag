// Bakes the ground's height field at canvas resolution, once per canvas and ground, into r (g, b copy it).
#include "canvas/ground.glsl"

uniform int u_groundKind;
uniform float u_groundScale;  // ground pixels per canvas pixel
uniform vec2 u_canvasSize;

in vec2 v_uv;
out vec4 fragment;

void main() {
    float height = groundHeight(v_uv * u_canvasSize * u_groundScale, u_groundKind);
    fragment = vec4(vec3(height), 1.0);
}
