// The gallery wall: warm plaster with a faint grain, lit by the spot, with the canvas's soft shadow on it.
#pragma vertex common/mesh.vert
#include "presentation/gallery.glsl"

uniform vec4 u_shadow;    // the canvas's outline on the wall, seen from the key light: xy low corner, zw high corner
uniform float u_softness;  // the width of the penumbra, world units

in vec3 v_position;
in vec2 v_uv;
out vec4 fragment;

void main() {
    vec2 p = (inverse(u_model) * vec4(v_position, 1.0)).xy;
    vec2 centre = (u_shadow.xy + u_shadow.zw) * 0.5, half_size = (u_shadow.zw - u_shadow.xy) * 0.5;
    vec2 outside = abs(p - centre) - half_size + u_softness * 0.5;
    float distance = length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0);
    float shadow = 1.0 - 0.8 * (1.0 - smoothstep(-u_softness * 0.5, u_softness * 1.5, distance));
    float grain = noise(v_uv * 90.0) * 0.5 + noise(v_uv * 23.0) * 0.5;
    vec3 plaster = vec3(0.74, 0.71, 0.66) * (0.96 + 0.06 * grain);
    fragment = vec4(toScreen(plaster * matteLight(v_position, vec3(0.0, 0.0, -1.0), shadow)), 1.0);
}
